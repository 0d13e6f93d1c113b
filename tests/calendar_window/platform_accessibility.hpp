// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Switches Qt's platform accessibility on or off for the process, as an assistive tool's
// bridge does when a screen reader starts. QAccessible::setActive() only tells observers;
// QAccessible::isActive() asks the platform integration's accessibility object, which
// the offscreen platform never activates. Qt's own accessibility tests switch that object
// directly; it is reached here through Qt's exported (private) symbols, declared with
// just the members used. Only for tests.
class QPlatformAccessibility {
public:
    void setActive(bool active);
};
class QPlatformIntegration {
public:
    QPlatformAccessibility* accessibility() const;
};
class QGuiApplicationPrivate {
public:
    static QPlatformIntegration* platform_integration;
};

inline void setPlatformAccessibilityActive(bool active) {
    if (QPlatformIntegration* integration = QGuiApplicationPrivate::platform_integration)
        if (QPlatformAccessibility* accessibility = integration->accessibility())
            accessibility->setActive(active);
}
