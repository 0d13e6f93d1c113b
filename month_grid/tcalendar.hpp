// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// TCalendar: the painted month grid. A header row of weekday names over six week rows
// of day numbers in a sunken 2-pixel frame; the user picks a day with the mouse, the
// keyboard or the wheel. What it shows comes from its CalendarModel.
#include <QBasicTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <utility>

#include "foundation/mouse_mode.hpp"
#include "month_grid/calendar_model.hpp"
#include "month_grid/grid_colours.hpp"
#include "month_grid/grid_geometry.hpp"
#include "month_grid/grid_paint_cache.hpp"
#include "month_grid/grid_navigation.hpp"
#include "month_grid/locale_day_names.hpp"

class TCalendar : public QWidget,
                  public month_grid::GridView,
                  public month_grid::GridListener,
                  public foundation::MouseModeOwner {
    Q_OBJECT
    // The settings a window description gives the grid, under its names.
    Q_PROPERTY(int StartOfWeek READ StartOfWeek WRITE setStartOfWeek)
    Q_PROPERTY(bool UseCurrentDate READ UseCurrentDate WRITE setUseCurrentDate)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE setReadOnly)
    Q_PROPERTY(int TabOrder MEMBER TabOrder)

public:
    static constexpr int kFrameWidth = 2;   // the sunken client edge
    static constexpr int kAutoStepMs = 60;
    // A new grid's size, before the window gives it its stored one.
    static constexpr QSize kDefaultSize{129, 89};

    explicit TCalendar(QWidget* parent = nullptr);
    ~TCalendar() override;

    // The model's settings, as the grid's properties.
    int StartOfWeek() const { return model_.StartOfWeek(); }
    void setStartOfWeek(int day) { model_.setStartOfWeek(day); }
    bool UseCurrentDate() const { return model_.UseCurrentDate(); }
    void setUseCurrentDate(bool on) { model_.setUseCurrentDate(on); }
    bool ReadOnly() const { return model_.ReadOnly(); }
    void setReadOnly(bool on) { model_.setReadOnly(on); }
    // The grid's place in its window's tab order, applied once the window is loaded.
    int TabOrder = -1;

    // The header cell of a grid of the given widget size, and this grid's own (in its
    // font): what the weekday names are fitted to.
    static QSize headerCellSize(QSize gridSize);
    month_grid::HeaderCell headerCell() const { return {font(), headerCellSize(size())}; }

    month_grid::CalendarModel& model() { return model_; }
    const month_grid::CalendarModel& model() const { return model_; }
    const month_grid::GridGeometry& gridGeometry() const { return geometry_; }

    // The client area (inside the frame) and a cell's pixels in widget coordinates.
    QRect clientRect() const;
    QRect cellRect(month_grid::GridCell cell) const;

    // True while a left drag that started on a day is in progress.
    bool isSelecting() const { return selecting_; }
    // Whether this grid is its window's active control (it then shows the focus rectangle).
    bool isActiveControl() const;

    // Where the auto-step reads the pointer, in widget coordinates. Defaults to the cursor.
    void setPointerSource(std::function<QPoint()> source) { pointerSource_ = std::move(source); }

    QSize sizeHint() const override { return kDefaultSize; }

    // Whether painting may use the kept pictures (the default). Off, every pixel is drawn
    // anew on each paint: the same pixels, the slow way.
    bool paintCaches() const { return paintCaches_; }
    void setPaintCaches(bool on);

    // Focus move: a selection move (which may be refused), then the click.
    void focusMove(month_grid::GridCell cell);
    // OnClick, then the selected cell's day is written as Day.
    void click();

    // month_grid::GridView: repaints.
    void invalidateGrid() override;
    void invalidateCell(month_grid::GridCell cell) override;
    // month_grid::GridListener: tells screen readers.
    void layoutChanged() override;
    void selectionMoved(month_grid::GridCell from, month_grid::GridCell to) override;
    // foundation::MouseModeOwner: ends a drag without a click.
    void cancelMouseMode() override;

    std::function<void(TCalendar*)> OnClick;
    std::function<void(TCalendar*)> OnDblClick;
    std::function<void(TCalendar*)> OnEnter;
    std::function<void(TCalendar*)> OnExit;
    std::function<void(TCalendar*, int key, Qt::KeyboardModifiers)> OnKeyDown;
    std::function<void(TCalendar*, int key, Qt::KeyboardModifiers)> OnKeyUp;
    std::function<void(TCalendar*, QChar)> OnKeyPress;

signals:
    // The held date changed (the new layout is in place).
    void dateChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    bool event(QEvent* event) override;

private:
    QPoint toClient(QPointF widgetPos) const;
    bool pressAllowed() const;
    void beginSelecting(month_grid::GridCell cell);
    void endSelecting();
    void selectUnderPointer(QPoint clientPos);
    void autoStep();
    struct CellPaint;
    CellPaint cellPaint(const QRegion& region, bool focused) const;
    void paintCell(QPainter& p, const CellPaint& c, const QRect& cell, const QRect& area, int col, int row,
                   const std::string& text, bool selected) const;
    void paintPlain(QPainter& p, const QRegion& region, bool backdropOnly) const;
    void paintGrid(QPainter& p, const QRegion& region, bool backdropOnly) const;
    bool paintFromPictures(QPainter& p) const;
    const month_grid::GridColours& colours() const;

    month_grid::CalendarModel model_;
    month_grid::GridGeometry geometry_;
    month_grid::WheelRemainder wheel_;
    QBasicTimer autoStepTimer_;
    bool selecting_ = false;
    std::function<QPoint()> pointerSource_;
    mutable month_grid::GridPaintCache textCache_;         // a pure speed-up of painting
    mutable month_grid::GridPaintCache headerTextCache_;   // the same for the header's font
    mutable std::optional<month_grid::GridColours> colours_;   // reset on palette changes
    bool paintCaches_ = true;
};
