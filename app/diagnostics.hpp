// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The logging category of the program's own diagnostics, "yearcal": Qt's message handler
// prints them, and QT_LOGGING_RULES selects them as it does Qt's own ("yearcal.debug=true").
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcYearcal)
