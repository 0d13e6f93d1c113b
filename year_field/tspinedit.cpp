#include "year_field/tspinedit.hpp"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <algorithm>
#include <limits>
#include <qdrawutil.h>

#include "foundation/error_report.hpp"
#include "year_field/tspinbutton.hpp"
#include "year_field/tspinedit_accessible.hpp"
#include "year_field/typed_characters.hpp"

namespace {
constexpr int kThinBorder = 1;

// Finds an action of QLineEdit's standard context menu: by object name where Qt gives
// one, else by its translated caption (the shortcut after the tab left aside).
bool isStandardAction(const QAction* action, QLatin1String objectName, const char* caption) {
    if (action->objectName() == objectName)
        return true;
    return action->text().section(u'\t', 0, 0) == QCoreApplication::translate("QLineEdit", caption);
}
}  // namespace

TSpinEdit::TSpinEdit(QWidget* parent)
    : QLineEdit(parent), button_(new TSpinButton(this)) {
    spin::installYearFieldAccessibility(this);
    beep = [] { QApplication::beep(); };
    Beep = [this] { soundBeep(); };

    button_->FocusControl = this;
    button_->OnUpClick = [this] { StepUp(); };
    button_->OnDownClick = [this] { StepDown(); };

    // The border, the text area and the frame around the pair are drawn here, not by the style.
    setFrame(false);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Every character must pass the key filter: no input method, no drops.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setAcceptDrops(false);

    QLineEdit::setText(QStringLiteral("0"));
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (storingText_)
            return;
        foundation::guarded([&] { SpinValue::changed(); });
    });

    applyFontHeight();
    placeButton();
}

std::string TSpinEdit::valueText() const {
    return text().toStdString();
}

void TSpinEdit::storeText(const std::string& text) {
    // A write of Value raises OnChange itself, once, after the text is in place.
    storingText_ = true;
    QLineEdit::setText(QString::fromStdString(text));
    storingText_ = false;
}

void TSpinEdit::setMaxLength(int length) {
    maxLength_ = std::max(0, length);
}

void TSpinEdit::setReadOnly(bool readOnly) {
    ReadOnly = readOnly;
    if (isReadOnly() == readOnly)
        return;
    QLineEdit::setReadOnly(readOnly);
    setAttribute(Qt::WA_InputMethodEnabled, false);   // QLineEdit turns it back on
}

void TSpinEdit::soundBeep() {
    if (beep)
        beep();
}

bool TSpinEdit::acceptsTyped(QChar c) const {
    return spin::acceptsTypedCharacter(c, EditorEnabled, spin::decimalSeparator());
}

int TSpinEdit::room() const {
    if (maxLength_ == 0)
        return std::numeric_limits<int>::max();
    const int kept = text().size() - selectedText().size();
    return std::max(0, maxLength_ - kept);
}

void TSpinEdit::pasteFrom(QClipboard::Mode mode) {
    QString clip = QGuiApplication::clipboard()->text(mode);
    // The field holds one line: of several pasted lines the first is kept.
    const auto lineEnd = std::find_if(clip.begin(), clip.end(), [](QChar c) { return c == u'\n' || c == u'\r'; });
    clip.truncate(lineEnd - clip.begin());
    // A paste longer than the room left is cut short.
    clip.truncate(std::min<qsizetype>(clip.size(), room()));
    if (clip.isEmpty())
        return;
    insert(clip);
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

        const QString typed = spin::typedCharacters(*event);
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
                cut();
            return;
        }
        QLineEdit::keyPressEvent(event);
        // The arrow keys belong to the field; they do not travel on to the window.
        if (key == Qt::Key_Up || key == Qt::Key_Down)
            event->accept();
    });
}

void TSpinEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // Coming back from a popup or a window switch is not entering the field.
    if (entered_ || event->reason() == Qt::PopupFocusReason)
        return;
    entered_ = true;
    foundation::guarded([&] {
        // On a left press on the text, the edit box's own press handler runs next and
        // puts the caret at the press, which drops this selection again.
        if (AutoSelect)
            selectAll();
        if (OnEnter)
            OnEnter(this);
    });
}

void TSpinEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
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

void TSpinEdit::mouseReleaseEvent(QMouseEvent* event) {
    // The middle button pastes the selection where the platform has one: same rules as a paste.
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        event->accept();
        foundation::guarded([&] {
            if (editAllowed()) {
                deselect();
                pasteFrom(QClipboard::Selection);
            }
        });
        return;
    }
    foundation::guarded([&] { QLineEdit::mouseReleaseEvent(event); });
}

void TSpinEdit::contextMenuEvent(QContextMenuEvent* event) {
    foundation::guarded([&] {
        QMenu* menu = createStandardContextMenu();
        if (!menu)
            return;
        menu->setAttribute(Qt::WA_DeleteOnClose);
        for (QAction* action : menu->actions()) {
            if (isStandardAction(action, QLatin1String("edit-paste"), "&Paste")) {
                disconnect(action, &QAction::triggered, this, nullptr);
                connect(action, &QAction::triggered, this, [this] {
                    foundation::guarded([&] {
                        if (editAllowed())
                            pasteFrom(QClipboard::Clipboard);
                    });
                });
                action->setEnabled(action->isEnabled() && editAllowed());
            } else if (isStandardAction(action, QLatin1String("edit-cut"), "Cu&t")) {
                action->setEnabled(action->isEnabled() && editAllowed());
            }
        }
        menu->popup(event->globalPos());
    });
}

void TSpinEdit::paintEvent(QPaintEvent* event) {
    {
        QPainter painter(this);
        painter.fillRect(clientRect(), palette().base());
    }
    QLineEdit::paintEvent(event);

    QPainter painter(this);
    qDrawWinPanel(&painter, rect(), palette(), true);

    // The frame around the pair: shadow above and left, highlight right and below. Only
    // what falls inside the client area shows.
    painter.setClipRect(clientRect());
    const QRect pair = button_->geometry();
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(pair.left() - 1, pair.top() - 1, pair.right(), pair.top() - 1);
    painter.drawLine(pair.left() - 1, pair.top() - 1, pair.left() - 1, pair.bottom());
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(pair.right() + 1, pair.top() - 1, pair.right() + 1, pair.bottom() + 1);
    painter.drawLine(pair.left(), pair.bottom() + 1, pair.right() + 1, pair.bottom() + 1);
}

void TSpinEdit::placeButton() {
    // Placed in client coordinates but worked out from the outer size, which leaves a
    // one-pixel rim inside the client area for the highlight lines.
    const int pairWidth = button_->width();
    button_->setGeometry(kBorder + width() - pairWidth - 5, kBorder, pairWidth, height() - 5);

    // The text area ends one column short of the pair (the shadow line) and one row below
    // the client area; margins are measured from the outer edges.
    const int textRight = clientRect().width() - pairWidth - 2;
    const int textBottom = clientRect().height() + 1;
    setTextMargins(kBorder, kBorder, width() - kBorder - textRight, height() - kBorder - textBottom);
}

void TSpinEdit::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    placeButton();
}

int TSpinEdit::minimumFieldHeight() const {
    const int fieldLine = QFontMetrics(font()).height();
    const int systemLine = QFontMetrics(QFontDatabase::systemFont(QFontDatabase::GeneralFont)).height();
    return fieldLine + std::min(fieldLine, systemLine) / 4 + 4 * kThinBorder + 2;
}

int TSpinEdit::automaticHeight() const {
    return QFontMetrics(font()).height() + 8 * kThinBorder;
}

QSize TSpinEdit::sizeHint() const {
    return {QLineEdit::sizeHint().width(), std::max(automaticHeight(), minimumFieldHeight())};
}

void TSpinEdit::applyFontHeight() {
    // The minimum makes Qt spring any lower height back, the automatic height follows the font.
    setMinimumHeight(minimumFieldHeight());
    resize(width(), std::max(automaticHeight(), minimumFieldHeight()));
}

void TSpinEdit::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        applyFontHeight();
}
