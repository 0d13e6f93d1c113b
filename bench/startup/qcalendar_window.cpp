// SPDX-License-Identifier: GPL-3.0-or-later
// Reference: the year window as a Qt developer would build it, from twelve
// QCalendarWidgets and a QSpinBox at the year calendar's positions and sizes, with the
// same year-change handler (every calendar to month i of the new year).
#include <QApplication>
#include <QCalendarWidget>
#include <QDate>
#include <QLabel>
#include <QSpinBox>
#include <QWidget>
#include <array>

#include "bench_support.hpp"

namespace {

// Position in window pixels and a UTF-8 caption, which the constructor decodes with fromUtf8.
struct Place { int left, top; const char* caption; };

// Labels in month order, then the year field's label.
constexpr Place kLabels[] = {
    {63, 54, "Январь"},   {202, 54, "Февраль"}, {356, 54, "Март"},     {487, 54, "Апрель"},
    {71, 166, "Май"},     {211, 166, "Июнь"},   {355, 166, "Июль"},    {489, 166, "Август"},
    {57, 278, "Сентябрь"}, {204, 278, "Октябрь"}, {351, 278, "Ноябрь"}, {482, 278, "Декабрь"},
    {22, 10, "Год:"},
};

class YearWindow : public QWidget {
public:
    // Child widgets are placed by hand, without a layout. The font is set on the window first, so
    // that the labels inherit it and adjustSize() measures each caption in it.
    YearWindow() {
        setWindowTitle(QStringLiteral("Form1"));
        setGeometry(689, 341, 648, 456);
        QFont font(QStringLiteral("DejaVu Sans Condensed"));
        font.setPixelSize(11);
        setFont(font);
        for (const Place& p : kLabels) {
            auto* label = new QLabel(QString::fromUtf8(p.caption), this);
            label->move(p.left, p.top);
            label->adjustSize();
        }
        year_ = new QSpinBox(this);
        year_->setRange(1, 9999);
        year_->setGeometry(50, 6, 49, 22);
        constexpr int lefts[] = {16, 160, 304, 448};
        constexpr int tops[] = {72, 184, 296};
        for (int i = 0; i < 12; ++i) {
            auto* c = new QCalendarWidget(this);
            // Four columns by three rows: i = 6 (July) gives column 2, row 1, so 304, 184.
            // December alone leaves its column, at 456 instead of 448.
            c->setGeometry(i == 11 ? 456 : lefts[i % 4], tops[i / 4], 129, 89);
            months_[std::size_t(i)] = c;
        }
        // Connected after months_ is filled, since the handler uses all twelve pointers, and
        // before setValue() below, so that the first year reaches the calendars by the same
        // handler. Months count from 1 in setCurrentPage(), hence i + 1.
        connect(year_, &QSpinBox::valueChanged, this, [this](int y) {
            for (int i = 0; i < 12; ++i)
                months_[std::size_t(i)]->setCurrentPage(y, i + 1);
        });
        year_->setValue(QDate::currentDate().year());
    }

    QSpinBox* year() const { return year_; }

private:
    // The window owns the spin box and the calendars as their Qt parent; these pointers only refer
    // to them.
    QSpinBox* year_;
    std::array<QCalendarWidget*, 12> months_{};
};

}  // namespace

int main(int argc, char** argv) {
    const bench::Options options = bench::parseOptions(argc, argv);
    // Qt reads this while the application object is built, so it must be set before that.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    // QApplication keeps a reference to this count, so it has to live as long as qapp does.
    int qtArgc = 1;
    QApplication qapp(qtArgc, argv);
    YearWindow window;
    if (options.mode != bench::Options::Mode::YearChange) {
        // The helper gets the window before show(), ahead of the first paint it is to act on.
        if (options.mode == bench::Options::Mode::Grab)
            bench::grabAfterFirstPaint(&window, options.grabFile);
        else
            bench::quitAfterFirstPaint(&window);
        window.show();
        window.year()->setFocus();
        return QApplication::exec();
    }
    // Each change goes through the spin box and so through its valueChanged handler. Setting the
    // year it already holds emits no signal and leaves the calendars alone.
    bench::timeYearChanges(&window, options.runs, [&window](int y) { window.year()->setValue(y); });
    return 0;
}
