// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Applies a stored window description through the meta-object system, as Qt's form
// loader applies a .ui file: the window's settings, then each control in stored order,
// created with its kind's defaults and given its settings in stored order. A setting is
// the property of its name on the window or control (Font.Height: Height on the
// object the window's Font property holds), a control's reference is the window's
// property of the control's name, and an event setting ("OnChange = OnChange") connects
// the signal of the event's name to the window's slot of the handler's name, once every
// setting is in place, so that no handler runs while the window is being read.
#include <QByteArray>
#include <QString>
#include <functional>
#include <span>
#include <string>

#include "calendar_window/window_description.hpp"

class QMetaMethod;
class QMetaObject;
class QObject;
class QRect;
class QVariant;
class QWidget;

namespace calendar_window {

// The stored description of a window class ("TFORM1"); raises EResNotFound when absent.
QByteArray findResource(const QString& name);

// The parsed description of a window class: findResource, then parse.
Object readDescription(const QString& name);
Object parseDescription(const QByteArray& text);

// A value that a property would take but a description must not give: the class that
// declares the property, its name, the test and, where "Invalid property value" does
// not say it, the failure's words.
struct ValueRule {
    const QMetaObject* owner;
    const char* property;
    bool (*accepts)(const QVariant& value);
    const char* why = nullptr;
};

// What a window brings to its description.
struct Vocabulary {
    // The window's kind, as the description names it.
    std::string kind;
    // The window's property that Left, Top, Width and Height of its own settings set.
    const char* boundsProperty;
    // A control of a kind the description names, in parent (like QUiLoader::createWidget);
    // nullptr for a kind the window does not know.
    std::function<QWidget*(const std::string& kind, QWidget* parent)> createControl;
    std::span<const ValueRule> rules;
};

// Applies a description to a freshly constructed window, its controls made in
// controlParent. A malformed description, an unknown control kind, setting or handler
// raises EReadError naming what and where.
void applyDescription(QWidget& window, QWidget& controlParent, const Object& root,
                      const Vocabulary& vocabulary);

// Applies an object's settings under one holder ("Font.Height" under "Font") to target:
// what the settings make of a holder before the window exists.
void applyHeldSettings(QObject& target, const Object& object, const std::string& holder,
                       const Vocabulary& vocabulary);

// The rectangle an object's Left, Top, Width and Height settings make.
QRect storedBounds(const Object& object);

// The receiver's handler slot of that name, taking the sender; invalid when it has none.
QMetaMethod handlerSlot(const QObject& receiver, const std::string& name);

}  // namespace calendar_window
