// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's stored font settings (Font.Name, Font.Height, …) as one object, the way
// the description nests them. Each setting changes the font of the widget it belongs to
// at once, as Qt's own font property would; without a widget it keeps a font of its own
// (the window's font as designed, before the window exists).
#include <QFont>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include "calendar_window/system_color.hpp"

namespace calendar_window {

class FontSettings : public QObject {
    Q_OBJECT
    Q_PROPERTY(CharacterSet Charset READ Charset WRITE setCharset)
    Q_PROPERTY(calendar_window::Color Color READ Color WRITE setColor)
    Q_PROPERTY(int Height READ Height WRITE setHeight)
    Q_PROPERTY(QString Name READ Name WRITE setName)
    Q_PROPERTY(FontStyles Style READ Style WRITE setStyle)

public:
    // Only the default character set: text is Unicode throughout.
    enum CharacterSet { DEFAULT_CHARSET };
    Q_ENUM(CharacterSet)
    enum FontStyle { fsBold = 0x1, fsItalic = 0x2, fsUnderline = 0x4, fsStrikeOut = 0x8 };
    Q_DECLARE_FLAGS(FontStyles, FontStyle)
    Q_FLAG(FontStyles)

    // The font of `owner` when given, else a font of its own.
    explicit FontSettings(QWidget* owner = nullptr);

    CharacterSet Charset() const { return DEFAULT_CHARSET; }
    void setCharset(CharacterSet) {}
    calendar_window::Color Color() const { return color_; }
    void setColor(calendar_window::Color color);
    // A negative height is the character height in pixels, a positive one the cell
    // height; both are taken as the pixel size. 0 is ignored.
    int Height() const { return height_; }
    void setHeight(int height);
    // The stored face name; the face drawn is its stand-in (window_font.hpp). An empty
    // name is ignored.
    QString Name() const { return name_; }
    void setName(const QString& name);
    FontStyles Style() const { return style_; }
    void setStyle(FontStyles style);

    // The font as the settings made it.
    QFont font() const { return owner_ ? owner_->font() : font_; }

private:
    void setFont(const QFont& font);

    QPointer<QWidget> owner_;
    QFont font_;
    calendar_window::Color color_ = calendar_window::clWindowText;
    int height_ = 0;
    QString name_;
    FontStyles style_;
};
Q_DECLARE_OPERATORS_FOR_FLAGS(FontSettings::FontStyles)

}  // namespace calendar_window
