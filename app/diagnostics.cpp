// SPDX-License-Identifier: GPL-3.0-or-later
// The program's logging category.
#include "app/diagnostics.hpp"

Q_LOGGING_CATEGORY(lcYearcal, "yearcal")
