// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The process environment as Qt and the libraries under it will read it: settings that
// would override the program's own pixel rules are taken out, and no session bus is
// started where none exists, nor any directory made. Applied before the QApplication
// is made.
#include <QByteArray>

class QString;

namespace app {

// Positions and sizes are real pixels; the window scales by its own text-height rule.
// Qt's device-pixel scaling settings are therefore switched off or removed, and a font
// density setting is held within the range the text-height rule takes.
void neutraliseQtScaling();

// With no session bus address, libdbus looks for the user's bus in the runtime
// directory and, failing that, starts a bus of its own (dbus-launch) that outlives the
// program and writes below HOME. Where no bus exists the address is set to one that
// cannot be reached, so nothing is started; an existing bus is used as before.
void keepToExistingSessionBus();

// Without XDG_RUNTIME_DIR, Qt makes a runtime directory of its own in the temporary
// directory (and warns) whenever it is asked for the runtime location; some Qt versions
// ask while the QApplication is made, only to look for a sandbox's marker file. The
// program keeps no runtime or temporary files, so where XDG_RUNTIME_DIR is missing both
// it and TMPDIR name the process's own descriptor directory for the whole run: it
// always exists, holds no such file and cannot be written to, so Qt finds nothing and
// makes nothing. Called before the QApplication is made, while no other thread reads
// the environment; it is not changed back.
void standInForMissingRuntimeDirectory();

// Whether a message of Qt's is about the stand-in: it names the stand-in's directory.
bool isAboutRuntimeDirectoryStandIn(const QString& message);

}  // namespace app
