// SPDX-License-Identifier: GPL-3.0-or-later
// Applies a window's stored description through the meta-object system, as Qt's form
// loader applies a .ui file: settings are the classes' own properties found by name,
// events are their signals found by name, connected to the window's slots found by name.
#include "calendar_window/description_applier.hpp"

#include <QFile>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QRect>
#include <QWidget>
#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "foundation/exceptions.hpp"

namespace calendar_window {
namespace {

// One stored setting as it is read, to name it in a failure.
struct Setting {
    const Object& object;
    const Property& property;

    [[noreturn]] void fail(const std::string& why) const {
        throw EReadError("Error reading " + object.name + "." + property.name + ": " + why
                         + " (line " + std::to_string(property.line) + ")");
    }
    [[noreturn]] void invalid() const { fail("Invalid property value " + describe(property.value)); }
    [[noreturn]] void missing() const { fail("Property " + property.name + " does not exist"); }
};

// An event's signal and the handler slot it is connected to once the window is read.
struct Connection {
    QObject* sender;
    QMetaMethod signal;
    QMetaMethod slot;
};

// What applying one object needs besides the object.
struct Context {
    const Vocabulary& vocabulary;
    QObject* handlers;   // the window, whose slots are the handlers; null: none
    std::vector<Connection>& connections;
};

// A setting is a writable, designable property the object's own class declares: not one
// Qt's classes give every widget, nor one Qt Designer would not show either.
QMetaProperty ownProperty(const QObject& object, const std::string& name) {
    const QMetaObject* meta = object.metaObject();
    const int index = meta->indexOfProperty(name.c_str());
    if (index < meta->propertyOffset())
        return {};
    const QMetaProperty property = meta->property(index);
    return property.isWritable() && property.isDesignable() ? property : QMetaProperty();
}

// An event is a signal the object's own class declares, of the event's name.
QMetaMethod ownSignal(const QObject& object, const std::string& name) {
    const QMetaObject* meta = object.metaObject();
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() == QMetaMethod::Signal && method.name() == name.c_str())
            return method;
    }
    return {};
}

void checkRules(const QMetaProperty& property, const QVariant& value, const Setting& s, const Vocabulary& v) {
    for (const ValueRule& rule : v.rules) {
        if (property.enclosingMetaObject() != rule.owner || std::strcmp(property.name(), rule.property) != 0
            || rule.accepts(value))
            continue;
        if (rule.why)
            s.fail(rule.why);
        s.invalid();
    }
}

// An enumerated or set value: its key or keys in the property's enumeration.
QVariant enumeration(const QMetaProperty& property, const Setting& s) {
    const QMetaEnum e = property.enumerator();
    std::string keys;
    if (const auto* id = std::get_if<Identifier>(&s.property.value); id && !e.isFlag())
        keys = id->name;
    else if (const auto* set = std::get_if<Set>(&s.property.value); set && e.isFlag())
        for (const std::string& item : set->items)
            keys += (keys.empty() ? "" : "|") + item;
    else
        s.invalid();
    bool ok = keys.empty();
    int value = keys.empty() ? 0 : (e.isFlag() ? e.keysToValue(keys.c_str(), &ok) : e.keyToValue(keys.c_str(), &ok));
    if (!ok || property.metaType().sizeOf() != sizeof value)
        s.invalid();
    return QVariant(property.metaType(), &value);
}

// The stored value in the property's type.
QVariant converted(const QMetaProperty& property, const Setting& s) {
    const Value& v = s.property.value;
    if (property.isEnumType())
        return enumeration(property, s);
    switch (property.metaType().id()) {
    case QMetaType::Int:
        if (const auto* n = std::get_if<long long>(&v))
            return int(*n);
        break;
    case QMetaType::Bool:
        if (const auto* id = std::get_if<Identifier>(&v); id && (id->name == "True" || id->name == "False"))
            return id->name == "True";
        break;
    case QMetaType::QString:
        if (const auto* text = std::get_if<std::string>(&v))
            return QString::fromStdString(*text);
        break;
    default:
        s.missing();   // not a value a description can give
    }
    s.invalid();
}

// Left, Top, Width and Height are parts of a rectangle, as Qt Designer shows a widget's
// geometry: a control's place in the client area, or the window's stored outer frame.
constexpr const char* kBoundsParts[] = {"Left", "Top", "Width", "Height"};

bool isBoundsPart(const std::string& name) {
    return std::find(std::begin(kBoundsParts), std::end(kBoundsParts), name) != std::end(kBoundsParts);
}

// Sets the part a setting names; false for any other setting.
bool setBoundsPart(QRect& bounds, const Setting& s) {
    const auto part = std::find(std::begin(kBoundsParts), std::end(kBoundsParts), s.property.name);
    if (part == std::end(kBoundsParts))
        return false;
    const auto* n = std::get_if<long long>(&s.property.value);
    if (!n)
        s.invalid();
    const int v = int(*n);
    switch (part - std::begin(kBoundsParts)) {
    case 0: bounds.moveLeft(v); break;
    case 1: bounds.moveTop(v); break;
    case 2: bounds.setWidth(std::max(0, v)); break;
    default: bounds.setHeight(std::max(0, v)); break;
    }
    return true;
}

// An event setting: the handler's slot on the window, connected once the window is read.
void bindEvent(QObject& target, const QMetaMethod& signal, const Setting& s, const Context& c) {
    const auto* id = std::get_if<Identifier>(&s.property.value);
    if (!id)
        s.invalid();
    const QMetaMethod slot = c.handlers ? handlerSlot(*c.handlers, id->name) : QMetaMethod();
    if (!slot.isValid() || !QMetaObject::checkConnectArgs(signal, slot))
        s.fail("Invalid handler name " + id->name);
    // An event set twice is bound to its last handler, as any setting keeps its last value.
    std::erase_if(c.connections, [&](const Connection& k) { return k.sender == &target && k.signal == signal; });
    c.connections.push_back({&target, signal, slot});
}

// One setting: a dotted name ("Font.Height") is a setting of the object a property holds.
void applySetting(QObject& target, const Setting& s, const std::string& name, const Context& c) {
    if (const auto dot = name.find('.'); dot != std::string::npos) {
        const QMetaProperty holder = target.metaObject()->property(
            target.metaObject()->indexOfProperty(name.substr(0, dot).c_str()));
        QObject* nested = holder.isValid() && (holder.metaType().flags() & QMetaType::PointerToQObject)
                              ? holder.read(&target).value<QObject*>() : nullptr;
        if (!nested)
            s.missing();
        return applySetting(*nested, s, name.substr(dot + 1), c);
    }
    if (const QMetaMethod signal = ownSignal(target, name); signal.isValid())
        return bindEvent(target, signal, s, c);
    const QMetaProperty property = ownProperty(target, name);
    if (!property.isValid())
        s.missing();
    const QVariant value = converted(property, s);
    checkRules(property, value, s, c.vocabulary);
    property.write(&target, value);
}

void applySettings(QObject& target, const char* boundsProperty, const Object& object, const Context& c) {
    // A run of bounds parts is one read and one write of the rectangle, made before the
    // next other setting: settings still take effect in stored order.
    std::optional<QRect> bounds;
    const QMetaProperty boundsHolder = target.metaObject()->property(target.metaObject()->indexOfProperty(boundsProperty));
    auto writeBounds = [&] {
        if (bounds)
            boundsHolder.write(&target, *std::exchange(bounds, std::nullopt));
    };
    for (const Property& p : object.properties) {
        const Setting s{object, p};
        if (isBoundsPart(p.name)) {
            if (!bounds)
                bounds = boundsHolder.read(&target).toRect();
            setBoundsPart(*bounds, s);
            continue;
        }
        writeBounds();
        applySetting(target, s, p.name, c);
    }
    writeBounds();
}

// The window's reference to a control of that name, if it has one; the kind must match.
void setReference(QObject& window, QWidget* control) {
    const QMetaProperty reference = ownProperty(window, control->objectName().toStdString());
    if (!reference.isValid() || !(reference.metaType().flags() & QMetaType::PointerToQObject))
        return;
    if (!control->metaObject()->inherits(reference.metaType().metaObject()))
        throw EReadError("Invalid kind for " + control->objectName().toStdString());
    reference.write(&window, QVariant::fromValue(static_cast<QObject*>(control)));
}

}  // namespace

QByteArray findResource(const QString& name) {
    QFile file(QStringLiteral(":/") + name);
    if (!file.open(QIODevice::ReadOnly))
        throw EResNotFound("Resource " + name.toStdString() + " not found");
    return file.readAll();
}

Object parseDescription(const QByteArray& text) {
    return parse(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
}

Object readDescription(const QString& name) { return parseDescription(findResource(name)); }

void applyDescription(QWidget& window, QWidget& controlParent, const Object& root,
                      const Vocabulary& vocabulary) {
    if (root.kind != vocabulary.kind)
        throw EReadError("Line " + std::to_string(root.line) + ": the description is of " + root.kind
                         + ", not of " + vocabulary.kind);
    window.setObjectName(QString::fromStdString(root.name));
    std::vector<Connection> connections;
    const Context context{vocabulary, &window, connections};
    applySettings(window, vocabulary.boundsProperty, root, context);

    for (const Object& child : root.children) {
        QWidget* control = vocabulary.createControl(child.kind, &controlParent);
        if (!control)
            throw EReadError("Class " + child.kind + " not found (line " + std::to_string(child.line) + ")");
        if (!child.children.empty())
            throw EReadError("Line " + std::to_string(child.children.front().line) + ": " + child.name
                             + " cannot hold other controls");
        control->setObjectName(QString::fromStdString(child.name));
        setReference(window, control);
        applySettings(*control, "geometry", child, context);
    }

    for (const Connection& c : connections)
        QObject::connect(c.sender, c.signal, &window, c.slot);
}

void applyHeldSettings(QObject& target, const Object& object, const std::string& holder,
                       const Vocabulary& vocabulary) {
    std::vector<Connection> none;
    const Context context{vocabulary, nullptr, none};
    const std::string prefix = holder + ".";
    for (const Property& p : object.properties)
        if (p.name.rfind(prefix, 0) == 0)
            applySetting(target, Setting{object, p}, p.name.substr(prefix.size()), context);
}

QRect storedBounds(const Object& object) {
    QRect bounds;
    for (const Property& p : object.properties)
        setBoundsPart(bounds, Setting{object, p});
    return bounds;
}

QMetaMethod handlerSlot(const QObject& receiver, const std::string& name) {
    const QMetaObject* meta = receiver.metaObject();
    const QByteArray signature = QMetaObject::normalizedSignature((name + "(QObject*)").c_str());
    const int index = meta->indexOfSlot(signature.constData());
    return index < 0 ? QMetaMethod() : meta->method(index);
}

}  // namespace calendar_window
