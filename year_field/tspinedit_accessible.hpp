#pragma once
// The year field for screen readers: through Qt's accessibility framework it is a spin
// box whose value, range and step are told as numbers, named by the caption at its
// left ("Год:"), with the text of a line edit.
namespace spin {

// Registers the field's accessible interface with Qt; cheap after the first call.
void installYearFieldAccessibility();

}  // namespace spin
