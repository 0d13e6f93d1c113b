// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Builds a TForm1 from its stored description through the meta-object system: the
// window's settings, then each control in stored order, created with its kind's defaults
// and given its settings in stored order. A setting is the property of its name on the
// window or control (Font.Height: Height on the window's Font), a control's reference
// is the window's property of the control's name, and a handler is the window's slot of
// its name, bound once every setting is in place.
#include <QByteArray>
#include <QString>
#include <functional>

#include "calendar_window/window_description.hpp"
#include "month_grid/locale_day_names.hpp"

class QFont;
class TForm1;

namespace builder {

// The stored description of a window class ("TFORM1"); raises EResNotFound when absent.
QByteArray findResource(const QString& name);

// The parsed description of a window class: findResource, then desc::parse.
desc::Object readDescription(const QString& name);

// Applies a description to a freshly constructed window. A malformed description, an
// unknown control kind, setting or handler raises EReadError naming what and where.
void applyDescription(TForm1& form, const QByteArray& text);
void applyDescription(TForm1& form, const desc::Object& root);

// Scales the window's font and controls to the text height the screen gives: dpi is the
// screen's logical density (held within 48..480), measureTextHeight the height of "0"
// in a font.
void scaleToTextHeight(TForm1& form, int dpi, const std::function<int(const QFont&)>& measureTextHeight);

// Tells every control that loading has finished (labels size themselves to their text),
// sets the tab order, makes each caption label its control's buddy and sets the
// scrollable extent.
void finishLoading(TForm1& form);

// The header cell of the description's first grid at its stored size, in the window's
// stored font: what the weekday names are fitted to before the window exists.
cal::HeaderCell designHeaderCell(const desc::Object& root);

// The narrowest header cell of the window's grids as they are now (scaled), in their font.
cal::HeaderCell headerCellOf(const TForm1& form);

}  // namespace builder
