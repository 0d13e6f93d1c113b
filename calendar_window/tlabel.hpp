#pragma once
// A static caption: single line, left-aligned, sized to its text in its font, on the
// colour of the window behind it. "&" marks an accelerator ("&&" shows one "&").
#include <QLabel>

class TLabel : public QLabel {
    Q_OBJECT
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

private:
    QString caption_;
    bool loaded_ = false;
};
