#pragma once
// The year field: a one-line edit box with the up and down button pair inside its
// right end. Its text is its only state (the value rules of SpinValue work on it);
// every change of the text raises OnChange exactly once.
#include <QClipboard>
#include <QLineEdit>
#include <functional>
#include <string>

#include "year_field/spin_value.hpp"

class TSpinButton;

class TSpinEdit : public QLineEdit, public spin::SpinValue {
    Q_OBJECT
public:
    // The sunken border drawn on the widget, on every side.
    static constexpr int kBorder = 2;

    explicit TSpinEdit(QWidget* parent = nullptr);

    // Most characters the user can type or paste; 0 means no limit. Writes of Value
    // are never cut short by it.
    int MaxLength() const { return maxLength_; }
    void setMaxLength(int length);

    // False refuses typed characters from 32 up and Backspace, and all pasting and cutting.
    bool EditorEnabled = true;
    // Select the whole text when the focus enters (unless by a left press on the text).
    bool AutoSelect = true;
    // Sets the value rule's ReadOnly and the edit box's read-only state together.
    void setReadOnly(bool readOnly);

    std::function<void(TSpinEdit*)> OnEnter;
    std::function<void(TSpinEdit*)> OnExit;
    std::function<void(TSpinEdit*, int key, Qt::KeyboardModifiers)> OnKeyDown;
    std::function<void(TSpinEdit*, QChar)> OnKeyPress;
    // Sounded for a refused character and for a step while ReadOnly.
    std::function<void()> beep;

    TSpinButton* button() const { return button_; }

    // The text as the value rules see it; text() gives it as a QString.
    std::string valueText() const override;

    // H_f + min(H_f, H_s) div 4 + 4 thin borders + 2: a lower height springs back.
    int minimumFieldHeight() const;
    // The height the field takes when it is created or its font changes (before the minimum).
    int automaticHeight() const;
    QSize sizeHint() const override;

protected:
    void storeText(const std::string& text) override;

    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool isReadOnlyNow() const { return ReadOnly || isReadOnly(); }
    bool editAllowed() const { return EditorEnabled && !isReadOnlyNow(); }
    bool acceptsTyped(QChar c) const;
    // Characters the user may still add in place of the selection (MaxLength set).
    int room() const;
    void pasteFrom(QClipboard::Mode mode);
    void soundBeep();
    void placeButton();
    void applyFontHeight();
    QRect clientRect() const { return rect().adjusted(kBorder, kBorder, -kBorder, -kBorder); }

    TSpinButton* button_;
    int maxLength_ = 0;
    bool storingText_ = false;
    // The field is the window's active control: entered and not yet left.
    bool entered_ = false;
};
