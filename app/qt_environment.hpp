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
// directory (and warns) while the QApplication is made, only to look for a sandbox's
// marker file in it. For that while, this object points both at the process's own
// descriptor directory, which always exists, holds no such file and cannot be written
// to: Qt finds nothing, makes nothing, and its two warnings about the stand-in are
// recognised by isWarningAboutIt(). Both variables are restored on destruction.
class RuntimeDirectoryStandIn {
public:
    RuntimeDirectoryStandIn();
    ~RuntimeDirectoryStandIn();
    RuntimeDirectoryStandIn(const RuntimeDirectoryStandIn&) = delete;
    RuntimeDirectoryStandIn& operator=(const RuntimeDirectoryStandIn&) = delete;

    static bool isWarningAboutIt(const QString& message);

private:
    bool active_ = false;
    bool hadTempDir_ = false;
    QByteArray tempDir_;
};

}  // namespace app
