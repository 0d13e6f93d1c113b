// SPDX-License-Identifier: GPL-3.0-or-later
// TSpinEdit: the year field's keys, pastes, focus, mouse hand-over, painting and geometry.
#include "year_field/tspinedit.hpp"

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <limits>

#include "foundation/error_report.hpp"
#include "foundation/handler_error.hpp"
#include "qt_support/kept_picture.hpp"
#include "qt_support/win_bevels.hpp"
#include "year_field/edit_menu.hpp"
#include "year_field/tspinbutton.hpp"
#include "year_field/line_quarter.hpp"
#include "year_field/pasted_text.hpp"
#include "year_field/tspinedit_accessible.hpp"
#include "year_field/typed_characters.hpp"
#include "year_field/year_edit_box.hpp"

namespace {
constexpr int kThinBorder = 1;
}  // namespace

TSpinEdit::TSpinEdit(QWidget* parent) : QWidget(parent) {
    // What a line edit is to the window: focused by Tab and click, an I-beam over it
    // (the button pair too), typed characters arriving together.
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_KeyCompression);
    setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed, QSizePolicy::LineEdit));
    setBackgroundRole(QPalette::Base);
#ifndef QT_NO_CURSOR
    setCursor(Qt::IBeamCursor);
#endif

    box_ = new year_field::YearEditBox(this);
    button_ = new TSpinButton(this);
    beep = [] { QApplication::beep(); };
    Beep = [this] { soundBeep(); };

    button_->FocusControl = this;
    button_->OnUpClick = [this] { StepUp(); };
    button_->OnDownClick = [this] { StepDown(); };

    box_->setText(QStringLiteral("0"));
    connect(box_, &QLineEdit::textChanged, this, [this] {
        if (storingText_)
            return;
        foundation::guarded([&] { SpinValue::changed(); });
    });

    applyFontHeight();
    placeButton();
    year_field::installYearFieldAccessibility(this);
}

const QLineEdit* TSpinEdit::lineEdit() const {
    return box_;
}

std::string TSpinEdit::valueText() const {
    return box_->text().toStdString();
}

QString TSpinEdit::text() const {
    return box_->text();
}

void TSpinEdit::selectAll() {
    box_->selectAll();
}

void TSpinEdit::deselect() {
    box_->deselect();
}

void TSpinEdit::textChanged() {
    foundation::raiseEvent([this] { emit OnChange(this); });
}

void TSpinEdit::storeText(const std::string& text) {
    // A write of Value emits OnChange itself, once, after the text is in place.
    takeOverEditBoxLimit();
    storingText_ = true;
    box_->setText(QString::fromStdString(text));
    storingText_ = false;
}

int TSpinEdit::MaxLength() const {
    const int boxLimit = box_->maxLength();
    return boxLimit != year_field::YearEditBox::kNoLimit ? std::max(0, boxLimit) : maxLength_;
}

void TSpinEdit::setMaxLength(int length) {
    if (box_->maxLength() != year_field::YearEditBox::kNoLimit)
        box_->setMaxLength(year_field::YearEditBox::kNoLimit);
    maxLength_ = std::max(0, length);
}

void TSpinEdit::takeOverEditBoxLimit() {
    if (box_->maxLength() != year_field::YearEditBox::kNoLimit)
        setMaxLength(box_->maxLength());
}

bool TSpinEdit::isReadOnly() const {
    return box_->isReadOnly();
}

void TSpinEdit::setReadOnly(bool readOnly) {
    if (isReadOnly() == readOnly)
        return;
    box_->setReadOnly(readOnly);   // the box tells editBoxReadOnlyChanged()
}

void TSpinEdit::editBoxReadOnlyChanged() {
#ifndef QT_NO_CURSOR
    setCursor(box_->cursor());
#endif
#if QT_CONFIG(accessibility)
    QAccessible::State changed;
    changed.readOnly = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
#endif
}

void TSpinEdit::soundBeep() {
    if (beep)
        beep();
}

bool TSpinEdit::acceptsTyped(QChar c) const {
    return year_field::acceptsTypedCharacter(c, EditorEnabled, year_field::decimalSeparator());
}

int TSpinEdit::room() const {
    const int limit = MaxLength();
    if (limit == 0)
        return std::numeric_limits<int>::max();
    const int kept = box_->text().size() - box_->selectedText().size();
    return std::max(0, limit - kept);
}

// Reading the clipboard waits for its owner, another program, which may never answer:
// it is asked only once for what it offers and, where that is text, once for the text.
QString TSpinEdit::clipboardText(QClipboard::Mode mode) {
    const QMimeData* offered = QGuiApplication::clipboard()->mimeData(mode);
    if (!offered)
        return {};
    const QStringList formats = offered->formats();
    for (const QString& format : {QStringLiteral("text/plain;charset=utf-8"), QStringLiteral("text/plain")})
        if (formats.contains(format))
            return QString::fromUtf8(offered->data(format));
    return {};
}

void TSpinEdit::pasteFrom(QClipboard::Mode mode) {
    // Where nothing could go in, the clipboard is not asked at all.
    const int space = room();
    if (space == 0)
        return;
    // A paste longer than the room left is cut short.
    const QString clip = year_field::pastedText(clipboardText(mode), space);
    if (clip.isEmpty())
        return;
    box_->insert(clip);
}

void TSpinEdit::keyPressEvent(QKeyEvent* event) {
    foundation::guarded([&] {
        const int key = event->key();
        // Shift, Ctrl and the keyboard's own auto-repeat make no difference.
        if (key == Qt::Key_Up)
            StepUp();
        else if (key == Qt::Key_Down)
            StepDown();
        if (OnKeyDown)
            OnKeyDown(this, key, event->modifiers());

        const QString typed = year_field::typedCharacters(*event);
        if (!typed.isEmpty()) {
            if (!std::all_of(typed.begin(), typed.end(), [&](QChar c) { return acceptsTyped(c); })) {
                event->accept();
                soundBeep();
                return;
            }
            if (OnKeyPress)
                for (QChar c : typed)
                    OnKeyPress(this, c);
            const bool printable = std::all_of(typed.begin(), typed.end(), [](QChar c) { return c.unicode() >= 32; });
            if (printable && typed.size() > room()) {
                event->accept();
                return;
            }
        }

        if (event->matches(QKeySequence::Paste)) {
            event->accept();
            if (editAllowed())
                pasteFrom(QClipboard::Clipboard);
            return;
        }
        if (event->matches(QKeySequence::Cut)) {
            event->accept();
            if (editAllowed())
                box_->cut();
            return;
        }
        box_->editKey(event);
        // The arrow keys belong to the field; they do not travel on to the window.
        if (key == Qt::Key_Up || key == Qt::Key_Down)
            event->accept();
    });
}

void TSpinEdit::keyReleaseEvent(QKeyEvent* event) {
    box_->handOver(event);
}

bool TSpinEdit::event(QEvent* event) {
    // Before a shortcut takes a key, Qt asks the focus widget whether it wants the key
    // itself (Ctrl+C, Home, ...): the edit box answers for the field.
    if (event->type() == QEvent::ShortcutOverride)
        return box_->handOver(event);
    return QWidget::event(event);
}

void TSpinEdit::focusInEvent(QFocusEvent* event) {
    box_->handOver(event);
    // Coming back from a popup or a window switch is not entering the field.
    if (entered_ || event->reason() == Qt::PopupFocusReason)
        return;
    entered_ = true;
    foundation::guarded([&] {
        // On a left press on the text, the edit box's own press handler runs next and
        // puts the caret at the press, which drops this selection again.
        if (AutoSelect)
            box_->selectAll();
        if (OnEnter)
            OnEnter(this);
    });
}

void TSpinEdit::focusOutEvent(QFocusEvent* event) {
    box_->handOver(event);
    const Qt::FocusReason reason = event->reason();
    if (!entered_ || reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
        return;
    entered_ = false;
    foundation::guarded([&] {
        if (OnExit)
            OnExit(this);
        NormalizeValue();
    });
}

void TSpinEdit::handMouseToEditBox(QMouseEvent* event) {
    QMouseEvent moved(event->type(), event->position() - QPointF(box_->pos()), event->scenePosition(),
                      event->globalPosition(), event->button(), event->buttons(), event->modifiers(),
                      event->pointingDevice());
    moved.setTimestamp(event->timestamp());
    box_->handOver(&moved);
    event->setAccepted(moved.isAccepted());
}

void TSpinEdit::mousePressEvent(QMouseEvent* event) { handMouseToEditBox(event); }
void TSpinEdit::mouseMoveEvent(QMouseEvent* event) { handMouseToEditBox(event); }
void TSpinEdit::mouseReleaseEvent(QMouseEvent* event) { handMouseToEditBox(event); }
void TSpinEdit::mouseDoubleClickEvent(QMouseEvent* event) { handMouseToEditBox(event); }

bool TSpinEdit::middleButtonPaste(QMouseEvent* event) {
    // The middle button pastes the selection where the platform has one: same rules as a paste.
    if (event->button() != Qt::MiddleButton || !QGuiApplication::clipboard()->supportsSelection())
        return false;
    event->accept();
    foundation::guarded([&] {
        if (editAllowed()) {
            box_->deselect();
            pasteFrom(QClipboard::Selection);
        }
    });
    return true;
}

void TSpinEdit::contextMenuEvent(QContextMenuEvent* event) {
    showContextMenu(event);
}

// A line edit's menu, by the field's rules: what changes the text only where the field
// may be edited. The menu is the field's child, so no entry outlives the field.
void TSpinEdit::showContextMenu(QContextMenuEvent* event) {
    foundation::guarded([&] {
        const bool editable = !box_->isReadOnly();
        const bool selected = box_->hasSelectedText();
        const QString text = box_->text();
        std::vector<year_field::EditMenuEntry> entries;
        if (editable) {
            entries.push_back({"&Undo", QKeySequence::Undo, "edit-undo", editAllowed() && box_->isUndoAvailable(),
                               [this] { box_->undo(); }});
            entries.push_back({"&Redo", QKeySequence::Redo, "edit-redo", editAllowed() && box_->isRedoAvailable(),
                               [this] { box_->redo(); }});
            entries.push_back({});
            entries.push_back({"Cu&t", QKeySequence::Cut, "edit-cut", editAllowed() && selected,
                               [this] { if (editAllowed()) box_->cut(); }});
        }
        entries.push_back({"&Copy", QKeySequence::Copy, "edit-copy", selected, [this] { box_->copy(); }});
        if (editable) {
            entries.push_back({"&Paste", QKeySequence::Paste, "edit-paste",
                               editAllowed() && !clipboardText(QClipboard::Clipboard).isEmpty(),
                               [this] { if (editAllowed()) pasteFrom(QClipboard::Clipboard); }});
            entries.push_back({"Delete", QKeySequence::UnknownKey, "edit-delete", editAllowed() && selected,
                               [this] { if (editAllowed()) box_->del(); }});
        }
        entries.push_back({});
        entries.push_back({"Select All", QKeySequence::SelectAll, "edit-select-all",
                           !text.isEmpty() && box_->selectedText() != text, [this] { box_->selectAll(); }});
        year_field::makeEditMenu(this, entries)->popup(event->globalPos());
    });
}

// The field looks the same wherever it is, and the window repaints it on every year
// change: the picture of its last paint in the same look is drawn again.
void TSpinEdit::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    qt_support::paintKept(kept_, painter, size(), box_->palette(), button_->geometry(),
                         [this](QPainter& p) { paintFrames(p); });
}

void TSpinEdit::paintFrames(QPainter& painter) {
    // In the edit box's colours: the platform may give line edits a palette of their own.
    // Every line is a one-pixel fill: the same pixels as drawn lines, at a fraction of
    // the cost, and whole pixels at any scale.
    const QPalette& colours = box_->palette();
    const QRect client = clientRect();
    painter.fillRect(client, colours.base());
    qt_support::drawSunkenFrame(painter, rect(), colours);

    // The frame around the pair: shadow above and left, highlight right and below. Only
    // what falls inside the client area shows.
    const QRect pair = button_->geometry();
    auto line = [&](QPoint from, QPoint to, const QColor& colour) {
        const QRect shown = QRect(from, to).intersected(client);
        if (!shown.isEmpty())
            painter.fillRect(shown, colour);
    };
    const QColor shadow = colours.color(QPalette::Dark), light = colours.color(QPalette::Light);
    line({pair.left() - 1, pair.top() - 1}, {pair.right(), pair.top() - 1}, shadow);
    line({pair.left() - 1, pair.top() - 1}, {pair.left() - 1, pair.bottom()}, shadow);
    line({pair.right() + 1, pair.top() - 1}, {pair.right() + 1, pair.bottom() + 1}, light);
    line({pair.left(), pair.bottom() + 1}, {pair.right() + 1, pair.bottom() + 1}, light);
}

void TSpinEdit::placeButton() {
    // The pair's place is worked out from the field's outer size but applied in client
    // coordinates: it ends kPairInset - kBorder pixels before the outer right and bottom
    // edges, which leaves a one-pixel rim inside the client area for the highlight lines.
    constexpr int kPairInset = 5;
    // The column between the text and the pair holds the pair's shadow line.
    constexpr int kShadowLine = 1;
    const int pairWidth = button_->width();
    button_->setGeometry(kBorder + width() - pairWidth - kPairInset, kBorder, pairWidth, height() - kPairInset);

    // The edit box covers the client area up to the shadow line left of the pair.
    const QRect client = clientRect();
    const int pairLeftInClient = button_->x() - kBorder;
    box_->setGeometry(client.left(), client.top(), pairLeftInClient - kShadowLine, client.height());
}

void TSpinEdit::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeButton();
}

int TSpinEdit::minimumFieldHeight() const {
    const int fieldLine = QFontMetrics(font()).height();
    // Fonts given in points are sized at the primary screen's logical density.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int dpi = screen ? qRound(screen->logicalDotsPerInchY()) : 0;
    return fieldLine + year_field::shorterLineQuarter(fieldLine, QFontDatabase::systemFont(QFontDatabase::GeneralFont), dpi)
           + 4 * kThinBorder + 2;
}

int TSpinEdit::automaticHeight() const {
    return QFontMetrics(font()).height() + 8 * kThinBorder;
}

QSize TSpinEdit::sizeHint() const {
    // A line edit's width for its font, with the border and the pair around the box.
    const int width = box_->sizeHint().width() + this->width() - box_->width();
    return {width, std::max(automaticHeight(), minimumFieldHeight())};
}

void TSpinEdit::applyFontHeight() {
    // The minimum makes Qt spring any lower height back, the automatic height follows the font.
    setMinimumHeight(minimumFieldHeight());
    resize(width(), std::max(automaticHeight(), minimumFieldHeight()));
}

void TSpinEdit::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        applyFontHeight();
}
