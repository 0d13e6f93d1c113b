// SPDX-License-Identifier: GPL-3.0-or-later
// TForm1's vocabulary for its description, and the steps after the description is read.
#include "calendar_window/form_setup.hpp"

#include <QFont>
#include <QRect>
#include <QVariant>

#include "calendar_window/caption_buddies.hpp"
#include "calendar_window/control_layout.hpp"
#include "calendar_window/description_applier.hpp"
#include "calendar_window/font_settings.hpp"
#include "calendar_window/text_scaling.hpp"
#include "calendar_window/tlabel.hpp"
#include "calendar_window/unit1.hpp"
#include "month_grid/header_cell.hpp"
#include "month_grid/tcalendar.hpp"
#include "year_field/tspinedit.hpp"

namespace calendar_window {
namespace {

bool positive(const QVariant& v) { return v.toInt() > 0; }
bool nonzero(const QVariant& v) { return v.toInt() != 0; }
bool nonempty(const QVariant& v) { return !v.toString().isEmpty(); }
bool isFalse(const QVariant& v) { return !v.toBool(); }
bool weekday(const QVariant& v) { return v.toInt() >= 0 && v.toInt() <= 6; }

// Values the properties would take (or ignore) that a stored window must not give.
const ValueRule kRules[] = {
    {&TForm1::staticMetaObject, "OldCreateOrder", isFalse,
     "only the creation handler after construction is supported"},
    {&TForm1::staticMetaObject, "PixelsPerInch", positive},
    {&TForm1::staticMetaObject, "TextHeight", positive},
    {&FontSettings::staticMetaObject, "Height", nonzero},
    {&FontSettings::staticMetaObject, "Name", nonempty},
    {&TCalendar::staticMetaObject, "StartOfWeek", weekday},
};

// The kinds of control the window holds, like QUiLoader::createWidget.
QWidget* createControl(const std::string& kind, QWidget* parent) {
    if (kind == "TLabel")
        return new TLabel(parent);
    if (kind == "TSpinEdit")
        return new TSpinEdit(parent);
    if (kind == "TCalendar")
        return new TCalendar(parent);
    return nullptr;
}

Vocabulary vocabulary() {
    return {"TForm1", "designedFrame", createControl, kRules};
}

// Every control takes the window's font and so follows its changes.
QList<QWidget*> controls(const TForm1& form) {
    return form.clientArea()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
}

}  // namespace

void applyFormDescription(TForm1& form, const Object& root) {
    applyDescription(form, *form.clientArea(), root, vocabulary());
}

void applyFormDescription(TForm1& form, const QByteArray& text) {
    applyFormDescription(form, parseDescription(text));
}

void scaleForm(TForm1& form, int dpi, const std::function<int(const QFont&)>& measureTextHeight) {
    scaleToTextHeight(form, controls(form), form.TextHeight, dpi, measureTextHeight);
}

void finishLoading(TForm1& form) {
    const QList<QWidget*> all = controls(form);
    for (QWidget* w : all)
        if (auto* label = qobject_cast<TLabel*>(w))
            label->autoSize();
    setTabOrder(all);
    setCaptionBuddies(*form.clientArea());
    form.updateScrollExtent();
}

month_grid::HeaderCell designHeaderCell(const Object& root) {
    // The window's font as its Font settings make it, before the window exists.
    FontSettings font;
    applyHeldSettings(font, root, "Font", vocabulary());
    QFont designed = font.font();
    if (font.Height() == 0)
        designed.setPixelSize(kDesignFontHeight);
    for (const Object& child : root.children)
        if (child.kind == "TCalendar")
            return {designed, TCalendar::headerCellSize(storedBounds(child).size())};
    return {designed, QSize()};
}

month_grid::HeaderCell headerCellOf(const TForm1& form) {
    return month_grid::narrowestHeaderCell(form.clientArea()->findChildren<TCalendar*>());
}

}  // namespace calendar_window
