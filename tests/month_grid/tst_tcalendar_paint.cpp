// SPDX-License-Identifier: GPL-3.0-or-later
// The month grid's pixels at its stored size of 129 x 89: lines, fills, header edges,
// text placement, the focus rectangle and the frame; and which areas get repainted.
#include <QPainter>
#include <QScopeGuard>
#include <QTest>

#include "grid_fixture.hpp"

using namespace gridtest;

// Renders the month grid into images and compares single pixels or whole images with colours and
// pictures worked out from its geometry. The _data slots supply rows, and the slot of the same
// name runs once per row, building a new grid or window for it. Two kinds of coordinates are in
// play: widget coordinates count from the outer corner of the frame, client coordinates from
// inside it, 2 pixels further right and down. Weekday names and the application palette outlive a
// single row, so init() resets the former and a scope guard the latter. The later tests compare
// the cached paint with the plain one and record which regions get paint events.
class TCalendarPaintTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void lines_data();
    void lines();
    void cellFillsAndHeaderEdges_data();
    void cellFillsAndHeaderEdges();
    void frame_data();
    void frame();
    void textPlacement_data();
    void textPlacement();
    void fontChangeLaysOutTextsAnew();
    void paletteChangeRepaintsInNewColours_data();
    void paletteChangeRepaintsInNewColours();
    void focusRectangle_data();
    void focusRectangle();
    void repaintedArea_data();
    void repaintedArea();
    void cachedPaintMatchesPlainPaint_data();
    void cachedPaintMatchesPlainPaint();
};

namespace {

// A grid on its own (no window focus) holding 15 March 2025: day 1 in column 6.
std::unique_ptr<TCalendar> marchGrid(const QColor& window = kWindow, int day = 15) {
    // Palette, font and size are all set here, so the expected pixels do not depend on the
    // desktop's theme or default font. The grid has no parent, and the returned pointer owns it.
    auto g = std::make_unique<TCalendar>();
    g->setPalette(fixedPalette(window));
    g->setFont(gridFont());
    g->resize(129, 89);
    setDate(g->model(), 2025, 3, day);
    return g;
}

}  // namespace

// Runs once, before the first test. Whatever uses a default-constructed QLocale then gives the
// same texts on every machine.
void TCalendarPaintTest::initTestCase() { QLocale::setDefault(QLocale::c()); }

// Qt Test calls this before every data row, not just once per slot. The weekday names are shared
// by all grids, so names set in one row would otherwise show up in the headers of the next.
void TCalendarPaintTest::init() { month_grid::setShortDayNames(month_grid::defaultShortDayNames()); }

void TCalendarPaintTest::lines_data() {
    QTest::addColumn<QColor>("window");
    QTest::addColumn<QPoint>("at");   // client coordinates
    QTest::addColumn<QColor>("expected");

    // Columns are 17 wide and rows 11 high, each followed by a one-pixel line. Column c starts at
    // x = 18c with its line at 18c + 17, row r at y = 12r with its line at 12r + 11. So the line
    // after column 5 is x = 107, and the one under row 6 is y = 83.
    QTest::newRow("header line after column 0, top") << kWindow << QPoint(17, 0) << kBlack;
    QTest::newRow("header line after column 0, on the header's line") << kWindow << QPoint(17, 11) << kBlack;
    QTest::newRow("header line after column 5") << kWindow << QPoint(107, 5) << kBlack;
    QTest::newRow("line under the header, left end") << kWindow << QPoint(0, 11) << kBlack;
    QTest::newRow("line under the header, last client pixel") << kWindow << QPoint(124, 11) << kBlack;
    // Together with the row for (17, 11) this pins where the colour changes: the vertical line is
    // black down to y = 11 and silver from y = 12.
    QTest::newRow("body line after column 0, first body pixel") << kWindow << QPoint(17, 12) << kSilver;
    QTest::newRow("body line after column 5, last line row") << kWindow << QPoint(107, 83) << kSilver;
    QTest::newRow("line under row 1") << kWindow << QPoint(0, 23) << kSilver;
    QTest::newRow("line under row 6, last client pixel") << kWindow << QPoint(124, 83) << kSilver;
    // The text of 15 is 13 high and starts one pixel above its cell, so unclipped it would cover y
    // 35 to 47, which includes the lines at 35 and 47. x = 115 lies within the text's width.
    QTest::newRow("line above the text of 15 is not overdrawn") << kWindow << QPoint(115, 35) << kSilver;
    QTest::newRow("line below the text of 15 is not overdrawn") << kWindow << QPoint(115, 47) << kSilver;
    // Column 6 covers x 108 to 124 and the client is 125 wide, so no line follows the last column.
    QTest::newRow("column 6 ends on the last client pixel") << kWindow << QPoint(124, 50) << kWindow;
    // Seven rows of 12 pixels use up y 0 to 83 of the 85 client rows. The leftover row y = 84
    // belongs to no cell and shows the window colour, even below a vertical line.
    QTest::newRow("bottom row, left") << kWindow << QPoint(0, 84) << kWindow;
    QTest::newRow("bottom row, right") << kWindow << QPoint(124, 84) << kWindow;
    QTest::newRow("bottom row, under a line") << kWindow << QPoint(17, 84) << kWindow;

    // Silver lines would vanish on a body of the same silver, so there the body lines turn gray.
    // The black header lines are not affected.
    const QColor silverWindow(192, 192, 192);
    QTest::newRow("silver window: body lines gray") << silverWindow << QPoint(17, 50) << kGray;
    QTest::newRow("silver window: line under row 6 gray") << silverWindow << QPoint(60, 83) << kGray;
    QTest::newRow("silver window: header lines stay black") << silverWindow << QPoint(17, 5) << kBlack;
    QTest::newRow("silver window: bottom row in the window colour") << silverWindow << QPoint(60, 84) << silverWindow;
    // One step of blue away from silver is enough to keep the silver lines: the switch to gray
    // needs the exact colour, not a similar one.
    const QColor nearSilver(192, 192, 193);
    QTest::newRow("window near silver: lines stay silver") << nearSilver << QPoint(17, 50) << kSilver;
}

void TCalendarPaintTest::lines() {
    QFETCH(QColor, window);
    QFETCH(QPoint, at);
    QFETCH(QColor, expected);
    auto g = marchGrid(window);
    QCOMPARE(clientPixel(render(*g), at.x(), at.y()), expected);
}

void TCalendarPaintTest::cellFillsAndHeaderEdges_data() {
    QTest::addColumn<QPoint>("at");   // client coordinates
    QTest::addColumn<QColor>("expected");

    // Header cell of column 0 is x 0..16, y 0..10; its one-letter name leaves x 0..4 bare.
    QTest::newRow("header face") << QPoint(2, 5) << kBtnFace;
    QTest::newRow("header edge, left") << QPoint(0, 5) << kBtnHighlight;
    QTest::newRow("header edge, top") << QPoint(3, 0) << kBtnHighlight;
    QTest::newRow("header edge, right") << QPoint(16, 5) << kBtnShadow;
    QTest::newRow("header edge, bottom") << QPoint(3, 10) << kBtnShadow;
    QTest::newRow("header edge, top-right corner: top drawn last") << QPoint(16, 0) << kBtnHighlight;
    QTest::newRow("header edge, bottom-left corner: left drawn last") << QPoint(0, 10) << kBtnHighlight;
    QTest::newRow("header edge, bottom-right corner") << QPoint(16, 10) << kBtnShadow;
    QTest::newRow("header edge of column 6, left") << QPoint(108, 5) << kBtnHighlight;
    QTest::newRow("header edge of column 6, right = last client pixel") << QPoint(124, 5) << kBtnShadow;
    // 1 March 2025 is a Saturday, so columns 0 to 5 of row 1 hold no day. This point is in column
    // 0, row 1 (y 12 to 22).
    QTest::newRow("empty body cell") << QPoint(8, 17) << kWindow;
    QTest::newRow("empty body cell, corner") << QPoint(16, 22) << kWindow;
    // 15 March: column 6, row 3 = x 108..124, y 36..46; its text leaves x 108..109 bare.
    QTest::newRow("selected cell, top-left") << QPoint(108, 36) << kHighlight;
    QTest::newRow("selected cell, beside the text") << QPoint(109, 41) << kHighlight;
    QTest::newRow("selected cell, bottom-right") << QPoint(124, 46) << kHighlight;
}

void TCalendarPaintTest::cellFillsAndHeaderEdges() {
    QFETCH(QPoint, at);
    QFETCH(QColor, expected);
    // One-letter names keep the sampled header pixels free of text; longer ones could cover the
    // points on the face and the edges. init() puts the default names back before the next row.
    month_grid::setShortDayNames({"S", "M", "T", "W", "T", "F", "S"});
    auto g = marchGrid();
    QCOMPARE(clientPixel(render(*g), at.x(), at.y()), expected);
}

void TCalendarPaintTest::frame_data() {
    QTest::addColumn<QPoint>("at");   // widget coordinates, 129 x 89
    QTest::addColumn<QColor>("expected");

    QTest::newRow("outer top") << QPoint(60, 0) << kBtnShadow;
    QTest::newRow("outer left") << QPoint(0, 40) << kBtnShadow;
    QTest::newRow("outer top-left") << QPoint(0, 0) << kBtnShadow;
    QTest::newRow("outer bottom") << QPoint(60, 88) << kBtnHighlight;
    QTest::newRow("outer right") << QPoint(128, 40) << kBtnHighlight;
    // The top-right and bottom-left corners are shared by a dark and a light edge. In both rings
    // of the frame they take the colour of the bottom and right edges.
    QTest::newRow("outer top-right") << QPoint(128, 0) << kBtnHighlight;
    QTest::newRow("outer bottom-left") << QPoint(0, 88) << kBtnHighlight;
    QTest::newRow("inner top") << QPoint(60, 1) << k3DDkShadow;
    QTest::newRow("inner left") << QPoint(1, 40) << k3DDkShadow;
    QTest::newRow("inner bottom") << QPoint(60, 87) << k3DLight;
    QTest::newRow("inner right") << QPoint(127, 40) << k3DLight;
    QTest::newRow("inner bottom-right") << QPoint(127, 87) << k3DLight;
    QTest::newRow("inner top-left") << QPoint(1, 1) << k3DDkShadow;
    QTest::newRow("inner top-right") << QPoint(127, 1) << k3DLight;
    QTest::newRow("inner bottom-left") << QPoint(1, 87) << k3DLight;
    QTest::newRow("client starts inside the frame") << QPoint(2, 20) << kWindow;
}

void TCalendarPaintTest::frame() {
    QFETCH(QPoint, at);
    QFETCH(QColor, expected);
    auto g = marchGrid();
    // The frame takes 2 pixels on each side: 129 - 4 = 125 and 89 - 4 = 85. If this fails, client
    // coordinates throughout these tests are off as well.
    QCOMPARE(g->clientRect(), QRect(2, 2, 125, 85));
    QCOMPARE(render(*g).pixelColor(at), expected);
}

void TCalendarPaintTest::textPlacement_data() {
    QTest::addColumn<int>("heldDay");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("foreground");

    // With day 1 held, 15 stays in the same cell but is drawn unselected, so both rows compare the
    // same place in different colours.
    QTest::newRow("15 unselected") << 1 << kWindow << kWindowText;
    QTest::newRow("15 selected") << 15 << kHighlight << kHighlightText;
}

// The text "15" (12 to 13 pixels wide, 13 high) is drawn from 2 pixels right of the
// cell's left edge and 1 pixel above its top, clipped to the 17 x 11 cell.
void TCalendarPaintTest::textPlacement() {
    QFETCH(int, heldDay);
    QFETCH(QColor, background);
    QFETCH(QColor, foreground);
    auto g = marchGrid(kWindow, heldDay);
    const QRect cell(108, 36, 17, 11);   // column 6, row 3 in client coordinates
    // The rendered image includes the frame, so the client rectangle is moved by 2, 2 before the
    // cell is cut out.
    const QImage actual = render(*g).copy(cell.translated(2, 2));
    QCOMPARE(g->cellRect({6, 3}), cell.translated(2, 2));

    // The placement below is worked out for a text of this size. A font with other metrics fails
    // here with a clear number instead of as an unexplained pixel difference.
    const QFontMetrics fm(gridFont());
    QCOMPARE(fm.height(), 13);
    QVERIFY(fm.horizontalAdvance("15") >= 12 && fm.horizontalAdvance("15") <= 13);

    // The picture is just as large as the cell, so its borders clip the text as the cell should.
    // The format matters too, since QImage counts images of different formats as unequal.
    QImage expected(cell.size(), QImage::Format_ARGB32);
    expected.fill(background);
    {
        // The inner block ends the painter before the image is compared.
        QPainter p(&expected);
        p.setFont(gridFont());
        p.setPen(foreground);
        // drawText takes the baseline, not the top, so the ascent is added to the wanted top of
        // -1. With an ascent of 11, for example, the baseline would be at y = 10.
        p.drawText(QPoint(2, -1 + fm.ascent()), "15");
    }
    QCOMPARE(actual, expected);
}

// Texts are kept laid out between paints; a new font must not reuse the old layouts.
void TCalendarPaintTest::fontChangeLaysOutTextsAnew() {
    QFont bigger = gridFont();
    bigger.setPixelSize(14);
    auto changed = marchGrid();
    // This paint, whose result is dropped, gets the texts laid out in the old font. Without it
    // there would be nothing stale to reuse, and the test would prove nothing.
    render(*changed);
    changed->setFont(bigger);
    auto fresh = marchGrid();
    fresh->setFont(bigger);
    QCOMPARE(render(*changed), render(*fresh));
}

void TCalendarPaintTest::paletteChangeRepaintsInNewColours_data() {
    QTest::addColumn<QString>("whose");
    QTest::newRow("the grid's own") << "grid";
    QTest::newRow("its window's") << "window";
    QTest::newRow("the application's") << "application";
}

// The cached paint keeps the palette's colours between paints; a new palette, set on the
// grid or inherited, is painted in at once, as the plain paint paints it.
void TCalendarPaintTest::paletteChangeRepaintsInNewColours() {
    QFETCH(QString, whose);
    const QPalette applicationPalette = QApplication::palette();
    // A failing QCOMPARE returns from the function at once, so the application's palette is
    // restored by a guard rather than at the end. Being declared before the window, the guard runs
    // after the window and its grid are gone.
    const auto restore = qScopeGuard([&] { QApplication::setPalette(applicationPalette); });
    QPalette changed = fixedPalette(kSilver);
    changed.setColor(QPalette::Button, QColor(200, 180, 160));
    changed.setColor(QPalette::Dark, QColor(90, 80, 70));
    changed.setColor(QPalette::Text, QColor(0, 0, 128));

    // A palette set closer to the grid overrides an inherited one. So the starting palette is set
    // just at the level under test; setting it on the grid as well would hide later changes to the
    // window or the application.
    if (whose == "application")
        QApplication::setPalette(fixedPalette());
    QWidget window;
    if (whose == "window")
        window.setPalette(fixedPalette());
    auto* grid = new TCalendar(&window);
    if (whose == "grid")
        grid->setPalette(fixedPalette());
    grid->setFont(gridFont());
    grid->resize(129, 89);
    setDate(grid->model(), 2025, 3, 15);
    // Fills the caches with the old colours and keeps the picture for the comparison below.
    const QImage before = render(*grid);

    if (whose == "grid")
        grid->setPalette(changed);
    else if (whose == "window")
        window.setPalette(changed);
    else
        QApplication::setPalette(changed);
    QCoreApplication::processEvents();   // widgets take up an application palette from the event loop
    const QImage cached = render(*grid);
    // Without this check, a grid that ignored the new palette in both ways of painting would still
    // pass the comparison that follows.
    QVERIFY(cached != before);
    grid->setPaintCaches(false);
    QCOMPARE(cached, render(*grid));
}

void TCalendarPaintTest::focusRectangle_data() {
    QTest::addColumn<QString>("focusOn");
    QTest::addColumn<bool>("deactivateWindow");
    QTest::addColumn<bool>("gridShowsFocus");

    QTest::newRow("grid is the active control") << "grid" << false << true;
    QTest::newRow("year field is the active control") << "field" << false << false;
    // A window that loses activation still remembers its focus widget, although hasFocus() turns
    // false for it. The grid is expected to keep its focus rectangle in that state.
    QTest::newRow("grid was the active control of a window now inactive") << "grid" << true << true;
}

// Both grids select 15 March (column 6, row 3: x 108..124, y 36..46). Only the active
// control inverts every other pixel of the cell's outermost ring, from the top-left one.
void TCalendarPaintTest::focusRectangle() {
    QFETCH(QString, focusOn);
    QFETCH(bool, deactivateWindow);
    QFETCH(bool, gridShowsFocus);

    GridWindow w;
    setDate(w.grid->model(), 2025, 3, 15);
    setDate(w.other->model(), 2025, 3, 15);
    QVERIFY(w.show());
    // The row's string is used as an object name, so it must be one that GridWindow gives to a
    // child; findChild returns null for any other.
    w.window.findChild<QWidget*>(focusOn)->setFocus(Qt::TabFocusReason);
    // Declared outside the if so that it stays open while the grid is rendered. Closed earlier, it
    // could hand activation back to the first window.
    QWidget elsewhere;
    if (deactivateWindow) {
        elsewhere.show();
        elsewhere.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
        QVERIFY(!w.window.isActiveWindow());
    }

    // A ring pixel is inverted where its distances from the cell's left and top edges add up to an
    // even number: (110, 36) gives 2 + 0, so it is inverted, while (108, 37) gives 0 + 1, so it
    // keeps the highlight.
    const QColor ring = gridShowsFocus ? inverted(kHighlight) : kHighlight;
    const QImage img = render(*w.grid);
    QCOMPARE(clientPixel(img, 108, 36), ring);       // top-left
    QCOMPARE(clientPixel(img, 109, 36), kHighlight);
    QCOMPARE(clientPixel(img, 110, 36), ring);
    QCOMPARE(clientPixel(img, 108, 37), kHighlight);
    QCOMPARE(clientPixel(img, 108, 38), ring);
    QCOMPARE(clientPixel(img, 124, 46), ring);       // bottom-right: 16 + 10 is even
    QCOMPARE(clientPixel(img, 124, 45), kHighlight);
    QCOMPARE(clientPixel(img, 109, 41), kHighlight); // inside the ring

    // The other grid shows its selection, never the focus.
    const QImage otherImg = render(*w.other);
    QCOMPARE(clientPixel(otherImg, 108, 36), kHighlight);
    QCOMPARE(clientPixel(otherImg, 110, 36), kHighlight);
}

void TCalendarPaintTest::repaintedArea_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QRegion>("expected");   // widget coordinates

    // A cell with the grid lines after it, in widget coordinates.
    auto cellArea = [](int col, int row) { return QRegion(2 + 18 * col, 2 + 12 * row, 18, 12); };
    // cellArea(6, 3) covers x 110 to 127 and y 38 to 49, cellArea(2, 2) covers x 38 to 55 and y 26
    // to 37. Column 6 has no grid line after it, so its x = 127 is already the frame's inner right
    // edge, and the expected region includes it.
    QTest::newRow("selection move repaints two cells") << "move" << (cellArea(6, 3) + cellArea(2, 2));
    QTest::newRow("focus in repaints the selected cell") << "focus in" << cellArea(6, 3);
    QTest::newRow("focus out repaints the selected cell") << "focus out" << cellArea(6, 3);
    // The region is the whole widget with its frame, not just the client area.
    QTest::newRow("a month write repaints the grid") << "month" << QRegion(0, 0, 129, 89);
}

void TCalendarPaintTest::repaintedArea() {
    QFETCH(QString, action);
    QFETCH(QRegion, expected);

    GridWindow w;
    setDate(w.grid->model(), 2025, 3, 15);
    QVERIFY(w.show());
    // The focus is given before the pending paints are worked off below, so the repaint it causes
    // is not counted with the one for losing it.
    if (action == "focus out") {
        w.grid->setFocus(Qt::TabFocusReason);
        QVERIFY(w.grid->hasFocus());
    }
    // The first paint after showing covers the whole grid. It has to be over before the recorder
    // is installed, or the recorded area would be the full widget in every row.
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    QCoreApplication::processEvents();

    struct Recorder : QObject {
        QRegion painted;
        // Regions are added up, so it makes no difference whether two cells arrive in one paint
        // event or in two.
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint)
                painted += static_cast<QPaintEvent*>(e)->region();
            // Returning false passes the event on; otherwise the grid would no longer receive its
            // own events, paints included.
            return false;
        }
    } recorder;
    w.grid->installEventFilter(&recorder);

    if (action == "move")
        w.grid->model().moveSelection(2, 2);
    else if (action == "focus in")
        w.grid->setFocus(Qt::TabFocusReason);
    else if (action == "focus out")
        w.field->setFocus(Qt::TabFocusReason);
    else if (action == "month")
        w.grid->model().setMonth(4);
    QTRY_VERIFY(!recorder.painted.isEmpty());
    // The wait above ends with the first paint. This collects paints still queued, so that an area
    // too large is noticed too.
    QCoreApplication::processEvents();
    QCOMPARE(recorder.painted, expected);
}

void TCalendarPaintTest::cachedPaintMatchesPlainPaint_data() {
    QTest::addColumn<QString>("state");
    QTest::addColumn<int>("format");       // of the image rendered into
    QTest::addColumn<QPoint>("offset");    // where the grid lands in it

    // Eight states, four formats and two offsets make 64 rows.
    const struct { const char* name; QImage::Format format; } formats[] = {
        {"ARGB32", QImage::Format_ARGB32},
        {"RGB32", QImage::Format_RGB32},
        {"premultiplied", QImage::Format_ARGB32_Premultiplied},
        {"RGB888", QImage::Format_RGB888},
    };
    // The test compares these strings literally. "field focused" matches none of its branches, so
    // it paints the window just as show() leaves it.
    const char* states[] = {"field focused", "grid focused", "header cell selected", "long weekday names",
                            "silver body", "translucent body", "window inactive", "bigger font"};
    for (const char* state : states)
        for (const auto& f : formats)
            for (const QPoint offset : {QPoint(0, 0), QPoint(5, 7)})
                QTest::addRow("%s, %s at %d,%d", state, f.name, offset.x(), offset.y())
                    << QString::fromLatin1(state) << int(f.format) << offset;
}

// The cached paint (backdrop and day cells copied into the image) gives the very pixels
// that the plain paint draws, in every target format and at any offset.
void TCalendarPaintTest::cachedPaintMatchesPlainPaint() {
    QFETCH(QString, state);
    QFETCH(int, format);
    QFETCH(QPoint, offset);

    QColor body = kWindow;
    if (state == "silver body")
        body = kSilver;
    else if (state == "translucent body")
        body = QColor(255, 255, 255, 128);
    GridWindow w(body);
    setDate(w.grid->model(), 2025, 3, 15);
    if (state == "long weekday names")
        month_grid::setShortDayNames({"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"});
    if (state == "bigger font") {
        QFont f = gridFont();
        f.setPixelSize(14);
        w.grid->setFont(f);
    }
    QVERIFY(w.show());
    if (state == "grid focused" || state == "header cell selected" || state == "window inactive")
        w.grid->setFocus(Qt::TabFocusReason);
    // Row 0 is the header row, so this selects the weekday cell of column 3 instead of a day.
    if (state == "header cell selected")
        w.grid->model().moveSelection(3, 0);
    QWidget elsewhere;
    if (state == "window inactive") {
        elsewhere.show();
        elsewhere.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
    }

    auto paint = [&](bool caches) {
        w.grid->setPaintCaches(caches);
        // The image is 9 wider and 11 higher than the grid. At offset 5, 7 that leaves margins of
        // 5 and 4 pixels at the sides and 7 and 4 above and below, where a copy that strays
        // outside the grid would show.
        QImage img(w.grid->size() + QSize(9, 11), QImage::Format(format));
        // A new QImage has undefined contents. Filling it gives both paints the same known pixels
        // in the margins and beneath the translucent body.
        img.fill(Qt::magenta);
        w.grid->render(&img, offset);
        return img;
    };
    // The plain paint comes first and serves as the reference for both cached ones.
    const QImage plain = paint(false);
    QCOMPARE(paint(true), plain);
    QCOMPARE(paint(true), plain);   // from the caches filled by the first paint
}

// Supplies main() with a QApplication, which widgets need. The moc output is included below
// because a class with Q_OBJECT is defined in a source file here.
QTEST_MAIN(TCalendarPaintTest)
#include "tst_tcalendar_paint.moc"
