#include "calendar_window/window_builder.hpp"

#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <algorithm>
#include <map>
#include <vector>

#include "foundation/exceptions.hpp"
#include "calendar_window/caption_buddies.hpp"
#include "calendar_window/text_scaling.hpp"
#include "calendar_window/tlabel.hpp"
#include "calendar_window/unit1.hpp"
#include "calendar_window/window_description.hpp"
#include "calendar_window/window_font.hpp"
#include "month_grid/tcalendar.hpp"
#include "year_field/tspinedit.hpp"

namespace builder {
namespace {

struct Context {
    TForm1& form;
    const desc::Object& object;
    const desc::Property& property;

    [[noreturn]] void fail(const std::string& why) const {
        throw EReadError("Error reading " + object.name + "." + property.name + ": " + why
                         + " (line " + std::to_string(property.line) + ")");
    }
    [[noreturn]] void invalid() const {
        fail("Invalid property value " + desc::describe(property.value));
    }

    int integer() const {
        if (auto* v = std::get_if<long long>(&property.value))
            return static_cast<int>(*v);
        invalid();
    }
    bool boolean() const {
        if (auto* id = std::get_if<desc::Identifier>(&property.value)) {
            if (id->name == "True") return true;
            if (id->name == "False") return false;
        }
        invalid();
    }
    QString string() const {
        if (auto* s = std::get_if<std::string>(&property.value))
            return QString::fromStdString(*s);
        invalid();
    }
    std::string identifier() const {
        if (auto* id = std::get_if<desc::Identifier>(&property.value))
            return id->name;
        invalid();
    }
    const desc::Set& set() const {
        if (auto* s = std::get_if<desc::Set>(&property.value))
            return *s;
        invalid();
    }
};

using Setter = std::function<void(QWidget*, const Context&)>;
using Setters = std::map<std::string, Setter>;

// Colour names resolve to palette roles, so they follow the user's colours.
QPalette::ColorRole colorRole(const Context& c) {
    static const std::map<std::string, QPalette::ColorRole> roles = {
        {"clBtnFace", QPalette::Button},        {"clWindow", QPalette::Base},
        {"clWindowText", QPalette::Text},       {"clHighlight", QPalette::Highlight},
        {"clHighlightText", QPalette::HighlightedText}, {"clBtnShadow", QPalette::Dark},
        {"clBtnHighlight", QPalette::Light},    {"clBtnText", QPalette::ButtonText},
    };
    const auto it = roles.find(c.identifier());
    if (it == roles.end())
        c.invalid();
    return it->second;
}

void setLeft(QWidget* w, const Context& c) { w->move(c.integer(), w->y()); }
void setTop(QWidget* w, const Context& c) { w->move(w->x(), c.integer()); }
void setWidth(QWidget* w, const Context& c) { w->resize(std::max(0, c.integer()), w->height()); }
void setHeight(QWidget* w, const Context& c) { w->resize(w->width(), std::max(0, c.integer())); }
void setTabOrder(QWidget* w, const Context& c) { w->setProperty("TabOrder", c.integer()); }
void ignoreBoolean(QWidget*, const Context& c) { (void)c.boolean(); }   // no hints are shown

Setters controlGeometry() {
    return {{"Left", setLeft}, {"Top", setTop}, {"Width", setWidth}, {"Height", setHeight}};
}

template <class T>
T* as(QWidget* w) { return static_cast<T*>(w); }

const Setters& labelSetters() {
    static const Setters s = [] {
        Setters m = controlGeometry();
        m["Caption"] = [](QWidget* w, const Context& c) { as<TLabel>(w)->setCaption(c.string()); };
        return m;
    }();
    return s;
}

const Setters& spinEditSetters() {
    static const Setters s = [] {
        Setters m = controlGeometry();
        m["TabOrder"] = setTabOrder;
        m["ShowHint"] = ignoreBoolean;
        m["ParentShowHint"] = ignoreBoolean;
        m["MaxLength"] = [](QWidget* w, const Context& c) { as<TSpinEdit>(w)->setMaxLength(c.integer()); };
        m["MaxValue"] = [](QWidget* w, const Context& c) { as<TSpinEdit>(w)->MaxValue = c.integer(); };
        m["MinValue"] = [](QWidget* w, const Context& c) { as<TSpinEdit>(w)->MinValue = c.integer(); };
        m["Increment"] = [](QWidget* w, const Context& c) { as<TSpinEdit>(w)->Increment = c.integer(); };
        m["Value"] = [](QWidget* w, const Context& c) { as<TSpinEdit>(w)->setValue(c.integer()); };
        m["OnChange"] = [](QWidget* w, const Context& c) {
            const std::string handler = c.identifier();
            if (handler != "OnChange")
                c.fail("Invalid handler name " + handler);
            auto* field = as<TSpinEdit>(w);
            TForm1* form = &c.form;
            field->OnChange = [form, field] { form->OnChange(field); };
        };
        return m;
    }();
    return s;
}

const Setters& calendarSetters() {
    static const Setters s = [] {
        Setters m = controlGeometry();
        m["TabOrder"] = setTabOrder;
        m["StartOfWeek"] = [](QWidget* w, const Context& c) {
            const int day = c.integer();
            if (day < 0 || day > 6)
                c.invalid();
            as<TCalendar>(w)->model().setStartOfWeek(day);
        };
        m["UseCurrentDate"] = [](QWidget* w, const Context& c) { as<TCalendar>(w)->model().setUseCurrentDate(c.boolean()); };
        m["ReadOnly"] = [](QWidget* w, const Context& c) { as<TCalendar>(w)->model().setReadOnly(c.boolean()); };
        return m;
    }();
    return s;
}

struct Kind {
    std::function<QWidget*(QWidget* parent)> create;
    const Setters& (*setters)();
};

const std::map<std::string, Kind>& kinds() {
    static const std::map<std::string, Kind> k = {
        {"TLabel", {[](QWidget* p) -> QWidget* { return new TLabel(p); }, labelSetters}},
        {"TSpinEdit", {[](QWidget* p) -> QWidget* { return new TSpinEdit(p); }, spinEditSetters}},
        {"TCalendar", {[](QWidget* p) -> QWidget* { return new TCalendar(p); }, calendarSetters}},
    };
    return k;
}

// Where each named control's reference goes; the kind must match.
template <class T>
std::function<void(TForm1&, QWidget*)> field(T* TForm1::*member) {
    return [member](TForm1& f, QWidget* w) {
        T* typed = qobject_cast<T*>(w);
        if (!typed)
            throw EReadError("Invalid kind for " + w->objectName().toStdString());
        f.*member = typed;
    };
}

const std::map<std::string, std::function<void(TForm1&, QWidget*)>>& fields() {
    static const std::map<std::string, std::function<void(TForm1&, QWidget*)>> f = {
        {"Label1", field(&TForm1::Label1)},   {"Label2", field(&TForm1::Label2)},
        {"Label3", field(&TForm1::Label3)},   {"Label4", field(&TForm1::Label4)},
        {"Label5", field(&TForm1::Label5)},   {"Label6", field(&TForm1::Label6)},
        {"Label7", field(&TForm1::Label7)},   {"Label8", field(&TForm1::Label8)},
        {"Label9", field(&TForm1::Label9)},   {"Label10", field(&TForm1::Label10)},
        {"Label11", field(&TForm1::Label11)}, {"Label12", field(&TForm1::Label12)},
        {"Label13", field(&TForm1::Label13)}, {"SpinEdit1", field(&TForm1::SpinEdit1)},
        {"Cal1", field(&TForm1::Cal1)},       {"Cal2", field(&TForm1::Cal2)},
        {"Cal3", field(&TForm1::Cal3)},       {"Cal4", field(&TForm1::Cal4)},
        {"Cal5", field(&TForm1::Cal5)},       {"Cal6", field(&TForm1::Cal6)},
        {"Cal7", field(&TForm1::Cal7)},       {"Cal8", field(&TForm1::Cal8)},
        {"Cal9", field(&TForm1::Cal9)},       {"Cal10", field(&TForm1::Cal10)},
        {"Cal11", field(&TForm1::Cal11)},     {"Cal12", field(&TForm1::Cal12)},
    };
    return f;
}

const Setters& formSetters() {
    static const Setters s = [] {
        Setters m;
        auto frame = [](QWidget* w, const Context& c, int part) {
            auto* form = static_cast<TForm1*>(w);
            QRect r = form->designedFrame();
            const int v = c.integer();
            switch (part) {
            case 0: r.moveLeft(v); break;
            case 1: r.moveTop(v); break;
            case 2: r.setWidth(std::max(0, v)); break;
            default: r.setHeight(std::max(0, v)); break;
            }
            form->setDesignedFrame(r);
        };
        m["Left"] = [frame](QWidget* w, const Context& c) { frame(w, c, 0); };
        m["Top"] = [frame](QWidget* w, const Context& c) { frame(w, c, 1); };
        m["Width"] = [frame](QWidget* w, const Context& c) { frame(w, c, 2); };
        m["Height"] = [frame](QWidget* w, const Context& c) { frame(w, c, 3); };
        m["Caption"] = [](QWidget* w, const Context& c) { w->setWindowTitle(c.string()); };
        m["Color"] = [](QWidget* w, const Context& c) {
            const QPalette::ColorRole role = colorRole(c);
            w->setBackgroundRole(role);
            static_cast<TForm1*>(w)->clientArea()->setBackgroundRole(role);
        };
        m["Font.Charset"] = [](QWidget*, const Context& c) {
            if (c.identifier() != "DEFAULT_CHARSET")
                c.invalid();
        };
        m["Font.Color"] = [](QWidget* w, const Context& c) {
            const QPalette::ColorRole role = colorRole(c);
            QPalette p = w->palette();
            p.setColor(QPalette::WindowText, p.color(role));
            w->setPalette(p);
        };
        m["Font.Height"] = [](QWidget* w, const Context& c) {
            const int h = c.integer();
            if (h == 0)
                c.invalid();
            QFont f = w->font();
            f.setPixelSize(h < 0 ? -h : h);
            w->setFont(f);
        };
        m["Font.Name"] = [](QWidget* w, const Context& c) {
            const QString name = c.string();
            if (name.isEmpty())
                c.invalid();
            QFont f = w->font();
            // Ask for the face that stands in for the stored name straight away: a
            // family that is not installed costs several fallback searches at start-up.
            const winfont::Face face = winfont::faceFor(name);
            f.setFamilies({face.family});
            if (face.stretch != QFont::Unstretched)
                f.setStretch(face.stretch);
            w->setFont(f);
        };
        m["Font.Style"] = [](QWidget* w, const Context& c) {
            QFont f = w->font();
            f.setBold(false);
            f.setItalic(false);
            f.setUnderline(false);
            f.setStrikeOut(false);
            for (const std::string& item : c.set().items) {
                if (item == "fsBold") f.setBold(true);
                else if (item == "fsItalic") f.setItalic(true);
                else if (item == "fsUnderline") f.setUnderline(true);
                else if (item == "fsStrikeOut") f.setStrikeOut(true);
                else c.invalid();
            }
            w->setFont(f);
        };
        m["OldCreateOrder"] = [](QWidget*, const Context& c) {
            if (c.boolean())
                c.fail("only the creation handler after construction is supported");
        };
        m["OnCreate"] = [](QWidget* w, const Context& c) {
            const std::string handler = c.identifier();
            if (handler != "FormCreate")
                c.fail("Invalid handler name " + handler);
            auto* form = static_cast<TForm1*>(w);
            form->OnCreate = [form](QObject* sender) { form->FormCreate(sender); };
        };
        m["PixelsPerInch"] = [](QWidget* w, const Context& c) {
            const int v = c.integer();
            if (v <= 0) c.invalid();
            static_cast<TForm1*>(w)->PixelsPerInch = v;
        };
        m["TextHeight"] = [](QWidget* w, const Context& c) {
            const int v = c.integer();
            if (v <= 0) c.invalid();
            static_cast<TForm1*>(w)->TextHeight = v;
        };
        return m;
    }();
    return s;
}

void applyProperties(TForm1& form, QWidget* target, const desc::Object& object, const Setters& setters) {
    for (const desc::Property& p : object.properties) {
        const Context c{form, object, p};
        const auto it = setters.find(p.name);
        if (it == setters.end())
            c.fail("Property " + p.name + " does not exist");
        it->second(target, c);
    }
}

// The header cell of a grid whose widget has the given size.
QSize headerCellSize(QSize gridSize) {
    cal::GridGeometry geometry;
    geometry.resize(gridSize.width() - 2 * TCalendar::kFrameWidth, gridSize.height() - 2 * TCalendar::kFrameWidth);
    const cal::CellRect cell = geometry.cellRect(0, 0);
    return {cell.width(), cell.height()};
}

// Every control takes the window's font and so follows its changes.
QList<QWidget*> controls(const TForm1& form) {
    return form.clientArea()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
}

}  // namespace

QByteArray findResource(const QString& name) {
    QFile file(QStringLiteral(":/") + name);
    if (!file.open(QIODevice::ReadOnly))
        throw EResNotFound("Resource " + name.toStdString() + " not found");
    return file.readAll();
}

void applyDescription(TForm1& form, const QByteArray& text) {
    const desc::Object root = desc::parse(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
    if (root.kind != "TForm1")
        throw EReadError("Line " + std::to_string(root.line) + ": the description is of " + root.kind
                         + ", not of TForm1");
    form.setObjectName(QString::fromStdString(root.name));
    applyProperties(form, &form, root, formSetters());

    for (const desc::Object& child : root.children) {
        const auto kind = kinds().find(child.kind);
        if (kind == kinds().end())
            throw EReadError("Class " + child.kind + " not found (line " + std::to_string(child.line) + ")");
        if (!child.children.empty())
            throw EReadError("Line " + std::to_string(child.children.front().line) + ": " + child.name
                             + " cannot hold other controls");
        QWidget* control = kind->second.create(form.clientArea());
        control->setObjectName(QString::fromStdString(child.name));
        if (const auto f = fields().find(child.name); f != fields().end())
            f->second(form, control);
        applyProperties(form, control, child, kind->second.setters());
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
        const QVariant tab = w->property("TabOrder");
        if (tab.isValid())
            order.emplace_back(tab.toInt(), w);
    }
    std::stable_sort(order.begin(), order.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1].second, order[i].second);
    window::setCaptionBuddies(*form.clientArea());
    form.updateScrollExtent();
}

cal::HeaderCell designHeaderCell(const QByteArray& text) {
    const desc::Object root = desc::parse(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
    auto integer = [](const desc::Object& object, const char* name, long long fallback) {
        for (const desc::Property& p : object.properties)
            if (auto* v = std::get_if<long long>(&p.value); v && p.name == name)
                return *v;
        return fallback;
    };
    // The window's font as the Font settings make it.
    QFont font;
    for (const desc::Property& p : root.properties) {
        if (auto* name = std::get_if<std::string>(&p.value); name && p.name == "Font.Name") {
            const winfont::Face face = winfont::faceFor(QString::fromStdString(*name));
            font.setFamilies({face.family});
            if (face.stretch != QFont::Unstretched)
                font.setStretch(face.stretch);
        }
    }
    const long long height = integer(root, "Font.Height", scaling::kDesignFontHeight);
    font.setPixelSize(static_cast<int>(height < 0 ? -height : height));
    for (const desc::Object& child : root.children) {
        if (child.kind == "TCalendar")
            return {font, headerCellSize(QSize(static_cast<int>(integer(child, "Width", 0)),
                                               static_cast<int>(integer(child, "Height", 0))))};
    }
    return {font, QSize()};
}

cal::HeaderCell headerCellOf(const TForm1& form) {
    cal::HeaderCell smallest;
    for (const TCalendar* grid : form.clientArea()->findChildren<TCalendar*>()) {
        const QSize cell = headerCellSize(grid->size());
        if (smallest.size.isEmpty() || cell.width() < smallest.size.width()
            || (cell.width() == smallest.size.width() && cell.height() < smallest.size.height()))
            smallest = {grid->font(), cell};
    }
    return smallest;
}

}  // namespace builder
