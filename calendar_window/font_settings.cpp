// SPDX-License-Identifier: GPL-3.0-or-later
// FontSettings: the window's font settings applied to its font as they are read.
#include "calendar_window/font_settings.hpp"

#include "calendar_window/window_font.hpp"

namespace calendar_window {

FontSettings::FontSettings(QWidget* owner) : QObject(owner), owner_(owner) {}

void FontSettings::setFont(const QFont& font) {
    if (owner_)
        owner_->setFont(font);
    else
        font_ = font;
}

void FontSettings::setColor(calendar_window::Color color) {
    color_ = color;
    if (owner_) {
        QPalette p = owner_->palette();
        p.setColor(QPalette::WindowText, p.color(calendar_window::paletteRole(color)));
        owner_->setPalette(p);
    }
}

void FontSettings::setHeight(int height) {
    if (height == 0)
        return;
    height_ = height;
    QFont f = font();
    f.setPixelSize(height < 0 ? -height : height);
    setFont(f);
}

void FontSettings::setName(const QString& name) {
    if (name.isEmpty())
        return;
    name_ = name;
    QFont f = font();
    // Ask for the face that stands in for the stored name straight away: a family that
    // is not installed costs several fallback searches at start-up.
    const calendar_window::Face face = calendar_window::faceFor(name);
    f.setFamilies({face.family});
    if (face.stretch != QFont::Unstretched)
        f.setStretch(face.stretch);
    setFont(f);
}

void FontSettings::setStyle(FontStyles style) {
    style_ = style;
    QFont f = font();
    f.setBold(style & fsBold);
    f.setItalic(style & fsItalic);
    f.setUnderline(style & fsUnderline);
    f.setStrikeOut(style & fsStrikeOut);
    setFont(f);
}

}  // namespace calendar_window
