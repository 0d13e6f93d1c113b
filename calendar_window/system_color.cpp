// SPDX-License-Identifier: GPL-3.0-or-later
// The palette role behind each system colour.
#include "calendar_window/system_color.hpp"

namespace calendar_window {

QPalette::ColorRole paletteRole(Color color) {
    switch (color) {
    case clBtnFace: return QPalette::Button;
    case clWindow: return QPalette::Base;
    // Text, the role Qt pairs with Base, rather than WindowText; FontSettings::setColor copies its
    // colour into the owner's WindowText.
    case clWindowText: return QPalette::Text;
    case clHighlight: return QPalette::Highlight;
    case clHighlightText: return QPalette::HighlightedText;
    case clBtnShadow: return QPalette::Dark;
    case clBtnHighlight: return QPalette::Light;
    case clBtnText: return QPalette::ButtonText;
    }
    // Reached only for a value that matches no enumerator; without it such a call would end with
    // no result.
    return QPalette::Button;
}

}  // namespace calendar_window
