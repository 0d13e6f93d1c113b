// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The year field for screen readers: through Qt's accessibility framework it is a spin
// box whose value, range and step are told as numbers, named by the caption at its
// left ("Год:"), with the text of a line edit.
class TSpinEdit;

namespace year_field {

// Registers the field's accessible interface with Qt (once) and makes it the one the
// field has; called from the field's constructor.
void installYearFieldAccessibility(TSpinEdit* field);

}  // namespace year_field
