// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A static caption: single line, left-aligned, sized to its text in its font, on the
// colour of the window behind it. "&" marks an accelerator ("&&" shows one "&").
// Paints its text from a layout kept between paints, or a picture of it.
#include <QLabel>
#include <QTextLayout>
#include <optional>

#include "qt_support/kept_picture.hpp"

class TLabel : public QLabel {
    Q_OBJECT
    // The setting a window description gives the label, under its name.
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)

public:
    explicit TLabel(QWidget* parent = nullptr);

    QString Caption() const { return caption_; }
    void setCaption(const QString& caption);

    // Sizes the label to its caption (done once the window is loaded, and on font changes).
    void autoSize();

    // The caption as shown: accelerator marks removed.
    static QString displayText(const QString& caption);

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    const QTextLayout& laidOut();
    std::optional<QColor> plainBackground() const;

    // What the caption's picture was painted from.
    struct Look {
        QString text;
        QFont font;
        QRgb pen = 0;
        QRgb background = 0;
        friend bool operator==(const Look&, const Look&) = default;
    };
    QString caption_;
    // The shown text laid out in the label's font, once per text and font: one shaping
    // gives both the label's width and the glyphs it paints.
    QTextLayout layout_;
    qt_support::KeptPicture<Look> picture_;
    bool loaded_ = false;
};
