// SPDX-License-Identifier: GPL-3.0-or-later
// Applies a window's stored description through the meta-object system, as Qt's form
// loader applies a .ui file: settings are the classes' own properties found by name,
// handlers are the window's slots found by name, and each control's reference is the
// window's property of the control's name.
#include "calendar_window/window_builder.hpp"

#include <QFile>
#include <QFont>
#include <QMetaProperty>
#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "foundation/exceptions.hpp"
#include "calendar_window/caption_buddies.hpp"
#include "calendar_window/handler_call.hpp"
#include "calendar_window/text_scaling.hpp"
#include "calendar_window/font_settings.hpp"
#include "calendar_window/tlabel.hpp"
#include "calendar_window/unit1.hpp"
#include "calendar_window/window_description.hpp"
#include "month_grid/tcalendar.hpp"
#include "year_field/tspinedit.hpp"

namespace builder {
namespace {

// One stored setting as it is read, to name it in a failure.
struct Setting {
    const desc::Object& object;
    const desc::Property& property;

    [[noreturn]] void fail(const std::string& why) const {
        throw EReadError("Error reading " + object.name + "." + property.name + ": " + why
                         + " (line " + std::to_string(property.line) + ")");
    }
    [[noreturn]] void invalid() const { fail("Invalid property value " + desc::describe(property.value)); }
    [[noreturn]] void missing() const { fail("Property " + property.name + " does not exist"); }
};

// An event bound to a handler slot, installed once every setting is in place so that no
// handler runs while the window is being read.
struct Binding {
    QObject* holder;
    QMetaProperty event;
    QMetaMethod slot;
};

using Notification = std::function<void()>;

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

// A property of the object's class by name, looked up once per class and name: a look-up
// by name walks every property of the class and its bases. Invalid where there is none.
QMetaProperty classProperty(const QObject& object, const char* name) {
    struct Known {
        const QMetaObject* meta;
        const char* name;
        int index;
    };
    // A few classes and names in a run.
    static std::vector<Known> known;
    const QMetaObject* meta = object.metaObject();
    auto it = std::find_if(known.begin(), known.end(),
                           [&](const Known& k) { return k.meta == meta && std::strcmp(k.name, name) == 0; });
    if (it == known.end())
        it = known.insert(known.end(), {meta, name, meta->indexOfProperty(name)});
    return it->index < 0 ? QMetaProperty() : meta->property(it->index);
}

// The rule a class gives for a setting's values (Q_CLASSINFO under the setting's name).
void checkRule(const QObject& object, const char* name, const QVariant& value, const Setting& s) {
    const QMetaObject* meta = object.metaObject();
    const int index = meta->indexOfClassInfo(name);
    if (index < 0)
        return;
    const QByteArray rule = meta->classInfo(index).value();
    if (rule == "positive" ? value.toInt() <= 0
        : rule == "nonzero" ? value.toInt() == 0
        : rule == "nonempty" ? value.toString().isEmpty()
        : false)
        s.invalid();
    if (const qsizetype dots = rule.indexOf(".."); dots > 0) {
        const int v = value.toInt();
        if (v < rule.left(dots).toInt() || v > rule.mid(dots + 2).toInt())
            s.invalid();
    }
    if (rule.startsWith("False: ") && value.toBool())
        s.fail(rule.mid(7).toStdString());
}

// An enumerated or set value: its key or keys in the property's enumeration.
QVariant enumeration(const QMetaProperty& property, const Setting& s) {
    const QMetaEnum e = property.enumerator();
    std::string keys;
    if (const auto* id = std::get_if<desc::Identifier>(&s.property.value); id && !e.isFlag())
        keys = id->name;
    else if (const auto* set = std::get_if<desc::Set>(&s.property.value); set && e.isFlag())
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
    const desc::Value& v = s.property.value;
    if (property.isEnumType())
        return enumeration(property, s);
    switch (property.metaType().id()) {
    case QMetaType::Int:
        if (const auto* n = std::get_if<long long>(&v))
            return int(*n);
        break;
    case QMetaType::Bool:
        if (const auto* id = std::get_if<desc::Identifier>(&v); id && (id->name == "True" || id->name == "False"))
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

// One setting: a dotted name ("Font.Height") is a setting of the object a property holds.
void applySetting(QObject& target, const Setting& s, const std::string& name, QObject* handlers,
                  std::vector<Binding>& bindings) {
    if (const auto dot = name.find('.'); dot != std::string::npos) {
        const QMetaProperty holder = target.metaObject()->property(
            target.metaObject()->indexOfProperty(name.substr(0, dot).c_str()));
        QObject* nested = holder.isValid() && (holder.metaType().flags() & QMetaType::PointerToQObject)
                              ? holder.read(&target).value<QObject*>() : nullptr;
        if (!nested)
            s.missing();
        return applySetting(*nested, s, name.substr(dot + 1), handlers, bindings);
    }
    const QMetaProperty property = ownProperty(target, name);
    if (!property.isValid())
        s.missing();
    if (property.metaType() == QMetaType::fromType<Notification>()) {
        const auto* id = std::get_if<desc::Identifier>(&s.property.value);
        if (!id)
            s.invalid();
        const QMetaMethod slot = handlers ? window::handlerSlot(*handlers, id->name) : QMetaMethod();
        if (!slot.isValid())
            s.fail("Invalid handler name " + id->name);
        bindings.push_back({&target, property, slot});
        return;
    }
    const QVariant value = converted(property, s);
    checkRule(target, property.name(), value, s);
    property.write(&target, value);
}

void applySettings(QObject& target, const char* boundsProperty, const desc::Object& object, QObject* handlers,
                   std::vector<Binding>& bindings) {
    // A run of bounds parts is one read and one write of the rectangle, made before the
    // next other setting: settings still take effect in stored order.
    std::optional<QRect> bounds;
    const QMetaProperty boundsHolder = classProperty(target, boundsProperty);
    auto writeBounds = [&] {
        if (bounds)
            boundsHolder.write(&target, *std::exchange(bounds, std::nullopt));
    };
    for (const desc::Property& p : object.properties) {
        const Setting s{object, p};
        if (isBoundsPart(p.name)) {
            if (!bounds)
                bounds = boundsHolder.read(&target).toRect();
            setBoundsPart(*bounds, s);
            continue;
        }
        writeBounds();
        applySetting(target, s, p.name, handlers, bindings);
    }
    writeBounds();
}

// A control of a kind the description names, like QUiLoader::createWidget.
QWidget* createControl(const std::string& kind, QWidget* parent) {
    if (kind == "TLabel")
        return new TLabel(parent);
    if (kind == "TSpinEdit")
        return new TSpinEdit(parent);
    if (kind == "TCalendar")
        return new TCalendar(parent);
    return nullptr;
}

// The window's reference to a control of that name, if it has one; the kind must match.
void setReference(TForm1& form, QWidget* control) {
    const QMetaProperty reference = ownProperty(form, control->objectName().toStdString());
    if (!reference.isValid() || !(reference.metaType().flags() & QMetaType::PointerToQObject))
        return;
    if (!control->metaObject()->inherits(reference.metaType().metaObject()))
        throw EReadError("Invalid kind for " + control->objectName().toStdString());
    reference.write(&form, QVariant::fromValue(static_cast<QObject*>(control)));
}

// Every control takes the window's font and so follows its changes.
QList<QWidget*> controls(const TForm1& form) {
    return form.clientArea()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
}

desc::Object parsed(const QByteArray& text) {
    return desc::parse(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
}

}  // namespace

QByteArray findResource(const QString& name) {
    QFile file(QStringLiteral(":/") + name);
    if (!file.open(QIODevice::ReadOnly))
        throw EResNotFound("Resource " + name.toStdString() + " not found");
    return file.readAll();
}

desc::Object readDescription(const QString& name) { return parsed(findResource(name)); }

void applyDescription(TForm1& form, const QByteArray& text) { applyDescription(form, parsed(text)); }

void applyDescription(TForm1& form, const desc::Object& root) {
    if (root.kind != "TForm1")
        throw EReadError("Line " + std::to_string(root.line) + ": the description is of " + root.kind
                         + ", not of TForm1");
    form.setObjectName(QString::fromStdString(root.name));
    std::vector<Binding> bindings;
    applySettings(form, "designedFrame", root, &form, bindings);

    for (const desc::Object& child : root.children) {
        QWidget* control = createControl(child.kind, form.clientArea());
        if (!control)
            throw EReadError("Class " + child.kind + " not found (line " + std::to_string(child.line) + ")");
        if (!child.children.empty())
            throw EReadError("Line " + std::to_string(child.children.front().line) + ": " + child.name
                             + " cannot hold other controls");
        control->setObjectName(QString::fromStdString(child.name));
        setReference(form, control);
        applySettings(*control, "geometry", child, &form, bindings);
    }

    for (const Binding& b : bindings) {
        QObject* const holder = b.holder;
        const QMetaMethod slot = b.slot;
        TForm1* const receiver = &form;
        b.event.write(holder, QVariant::fromValue(Notification([receiver, slot, holder] {
            window::callHandler(receiver, slot, holder);
        })));
    }
}

void scaleToTextHeight(TForm1& form, int dpi, const std::function<int(const QFont&)>& measureTextHeight) {
    const int fontHeight = scaling::fontHeightAt(scaling::usableDensity(dpi));
    if (fontHeight != scaling::kDesignFontHeight) {
        QFont f = form.font();
        f.setPixelSize(-fontHeight);
        form.setFont(f);
    }
    const int n = measureTextHeight(form.font());
    if (n == form.TextHeight || n <= 0)
        return;
    for (QWidget* w : controls(form)) {
        const QRect g = w->geometry();
        const scaling::Bounds b = scaling::scaleBounds({g.x(), g.y(), g.width(), g.height()}, n);
        // The year field's height follows its font.
        const int height = qobject_cast<TSpinEdit*>(w) ? g.height() : b.height;
        w->setGeometry(b.left, b.top, b.width, height);
    }
}

void finishLoading(TForm1& form) {
    std::vector<std::pair<int, QWidget*>> order;
    for (QWidget* w : controls(form)) {
        if (auto* label = qobject_cast<TLabel*>(w))
            label->autoSize();
        const QMetaProperty tabOrder = classProperty(*w, "TabOrder");
        if (!tabOrder.isValid())
            continue;
        const int tab = tabOrder.read(w).toInt();
        if (tab >= 0)
            order.emplace_back(tab, w);
    }
    std::stable_sort(order.begin(), order.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1].second, order[i].second);
    window::setCaptionBuddies(*form.clientArea());
    form.updateScrollExtent();
}

cal::HeaderCell designHeaderCell(const desc::Object& root) {
    // The window's font as its Font settings make it, before the window exists.
    FontSettings font;
    std::vector<Binding> none;
    for (const desc::Property& p : root.properties)
        if (p.name.rfind("Font.", 0) == 0)
            applySetting(font, Setting{root, p}, p.name.substr(5), nullptr, none);
    QFont designed = font.font();
    if (font.Height() == 0)
        designed.setPixelSize(scaling::kDesignFontHeight);
    for (const desc::Object& child : root.children) {
        if (child.kind != "TCalendar")
            continue;
        QRect bounds;
        for (const desc::Property& p : child.properties)
            setBoundsPart(bounds, Setting{child, p});
        return {designed, TCalendar::headerCellSize(bounds.size())};
    }
    return {designed, QSize()};
}

cal::HeaderCell headerCellOf(const TForm1& form) {
    cal::HeaderCell smallest;
    for (const TCalendar* grid : form.clientArea()->findChildren<TCalendar*>()) {
        const cal::HeaderCell cell = grid->headerCell();
        if (smallest.size.isEmpty() || cell.size.width() < smallest.size.width()
            || (cell.size.width() == smallest.size.width() && cell.size.height() < smallest.size.height()))
            smallest = cell;
    }
    return smallest;
}

}  // namespace builder
