// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The year field: an edit box with the up and down button pair inside its right end.
// The field holds its edit box as Qt's own spin box does: it keeps the focus, hands
// its key and focus events to the box, and owns the box's settings. The text is the
// field's only state (the value rules of SpinValue work on it); every change of the
// text emits OnChange exactly once.
#include <QClipboard>
#include <QWidget>
#include <functional>
#include <string>

#include "qt_support/kept_picture.hpp"
#include "year_field/spin_value.hpp"

class QLineEdit;
class TSpinButton;
namespace year_field {
class YearEditBox;
class YearFieldAccessible;
}  // namespace year_field

class TSpinEdit : public QWidget, public year_field::SpinValue {
    Q_OBJECT
    // Qt's names for the field's state; no window description sets them.
    Q_PROPERTY(bool readOnly READ isReadOnly WRITE setReadOnly DESIGNABLE false)
    Q_PROPERTY(QString text READ text DESIGNABLE false)
    // The settings a window description gives the field, under its names.
    Q_PROPERTY(int MaxLength READ MaxLength WRITE setMaxLength)
    Q_PROPERTY(int MaxValue MEMBER MaxValue)
    Q_PROPERTY(int MinValue MEMBER MinValue)
    Q_PROPERTY(int Increment MEMBER Increment)
    Q_PROPERTY(int Value READ Value WRITE setValue)
    Q_PROPERTY(int TabOrder MEMBER TabOrder)
    Q_PROPERTY(bool ShowHint MEMBER ShowHint)
    Q_PROPERTY(bool ParentShowHint MEMBER ParentShowHint)

public:
    // The sunken border drawn on the widget, on every side.
    static constexpr int kBorder = 2;

    explicit TSpinEdit(QWidget* parent = nullptr);

    // Most characters the user can type or paste; 0 means no limit. Writes of Value
    // are never cut short by it. A limit set on the edit box itself counts as the
    // field's: the field takes it over before its next edit or write.
    int MaxLength() const;
    void setMaxLength(int length);

    // False refuses typed characters from 32 up and Backspace, and all pasting and cutting.
    bool EditorEnabled = true;
    // Select the whole text when the focus enters (unless by a left press on the text).
    bool AutoSelect = true;
    // The edit box's read-only state is the field's: the value rules, the keys, the
    // clipboard and the box all read it, however it was set.
    bool isReadOnly() const override;
    void setReadOnly(bool readOnly);

    // The field's place in its window's tab order, applied once the window is loaded.
    int TabOrder = -1;
    // Kept as stored: the field shows no hints.
    bool ShowHint = false;
    bool ParentShowHint = true;

    std::function<void(TSpinEdit*)> OnEnter;
    std::function<void(TSpinEdit*)> OnExit;
    std::function<void(TSpinEdit*, int key, Qt::KeyboardModifiers)> OnKeyDown;
    std::function<void(TSpinEdit*, QChar)> OnKeyPress;
    // Sounded for a refused character and for a step while read-only.
    std::function<void()> beep;

    TSpinButton* button() const { return button_; }
    // The edit box, to read its text, selection and caret; its settings are the field's.
    const QLineEdit* lineEdit() const;

    // The text as the value rules see it; text() gives it as a QString.
    std::string valueText() const override;
    QString text() const;
    // Select all of the text, or none of it.
    void selectAll();
    void deselect();

    // H_f + min(H_f, H_s) div 4 + 4 thin borders + 2: a lower height springs back.
    int minimumFieldHeight() const;
    // The height the field takes when it is created or its font changes (before the minimum).
    int automaticHeight() const;
    QSize sizeHint() const override;

signals:
    // The change event, under the name a window description binds a handler to
    // ("OnChange = OnChange"): emitted once after every change of the text. A slot's
    // error reaches whoever changed the text (foundation::runHandler keeps it).
    void OnChange(QObject* Sender);

protected:
    void storeText(const std::string& text) override;
    void textChanged() override;

    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    friend class year_field::YearEditBox;
    friend class year_field::YearFieldAccessible;

    bool editAllowed() const { return EditorEnabled && !isReadOnly(); }
    bool acceptsTyped(QChar c) const;
    // Characters the user may still add in place of the selection (MaxLength set).
    int room() const;
    // Moves a limit set on the edit box into the field, so that the box never cuts.
    void takeOverEditBoxLimit();
    void pasteFrom(QClipboard::Mode mode);
    static QString clipboardText(QClipboard::Mode mode);
    void soundBeep();
    void placeButton();
    void applyFontHeight();
    QRect clientRect() const { return rect().adjusted(kBorder, kBorder, -kBorder, -kBorder); }
    void paintFrames(QPainter& painter);
    // A mouse event on the field outside the edit box, handed to the box in its coordinates.
    void handMouseToEditBox(QMouseEvent* event);
    // From the edit box.
    // The middle button's release: true when it pasted (or would have, without the editor).
    bool middleButtonPaste(QMouseEvent* event);
    void showContextMenu(QContextMenuEvent* event);
    void editBoxReadOnlyChanged();

    year_field::YearEditBox* box_ = nullptr;
    TSpinButton* button_ = nullptr;
    int maxLength_ = 0;
    bool storingText_ = false;
    qt_support::KeptPicture<qt_support::WidgetLook<QRect>> kept_;   // by the pair's place
    // The field is the window's active control: entered and not yet left.
    bool entered_ = false;
};
