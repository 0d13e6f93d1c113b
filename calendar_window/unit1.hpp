// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The year calendar window: the year field over twelve month grids. The window is built
// from its stored description (resource "TFORM1") through the meta-object system: the
// settings are this class's properties, the controls' references too, and the two
// handlers are its slots, connected by name (year_change_chain.hpp).
#include <QRect>
#include <QWidget>
#include <array>

#include "calendar_window/client_area.hpp"
#include "calendar_window/system_color.hpp"
#include "calendar_window/font_settings.hpp"

class QScrollArea;
class TCalendar;
class TLabel;
class TSpinEdit;
Q_MOC_INCLUDE("calendar_window/tlabel.hpp")
Q_MOC_INCLUDE("month_grid/tcalendar.hpp")
Q_MOC_INCLUDE("year_field/tspinedit.hpp")

class TForm1 : public QWidget {
    Q_OBJECT
    // The window's stored settings, under the description's names. Left, Top, Width and
    // Height are its outer frame (designedFrame); the font settings nest under Font.
    Q_PROPERTY(QRect designedFrame READ designedFrame WRITE setDesignedFrame DESIGNABLE false)
    Q_PROPERTY(QString Caption READ windowTitle WRITE setWindowTitle)
    Q_PROPERTY(calendar_window::Color Color READ Color WRITE setColor)
    Q_PROPERTY(calendar_window::FontSettings* Font READ Font CONSTANT)
    Q_PROPERTY(bool OldCreateOrder MEMBER OldCreateOrder)
    Q_PROPERTY(int PixelsPerInch MEMBER PixelsPerInch)
    Q_PROPERTY(int TextHeight MEMBER TextHeight)
    // The controls, found by their object names when the description is applied.
    Q_PROPERTY(TLabel* Label1 MEMBER Label1)
    Q_PROPERTY(TLabel* Label2 MEMBER Label2)
    Q_PROPERTY(TLabel* Label3 MEMBER Label3)
    Q_PROPERTY(TLabel* Label4 MEMBER Label4)
    Q_PROPERTY(TLabel* Label5 MEMBER Label5)
    Q_PROPERTY(TLabel* Label6 MEMBER Label6)
    Q_PROPERTY(TLabel* Label7 MEMBER Label7)
    Q_PROPERTY(TLabel* Label8 MEMBER Label8)
    Q_PROPERTY(TLabel* Label9 MEMBER Label9)
    Q_PROPERTY(TLabel* Label10 MEMBER Label10)
    Q_PROPERTY(TLabel* Label11 MEMBER Label11)
    Q_PROPERTY(TLabel* Label12 MEMBER Label12)
    Q_PROPERTY(TLabel* Label13 MEMBER Label13)
    Q_PROPERTY(TSpinEdit* SpinEdit1 MEMBER SpinEdit1)
    Q_PROPERTY(TCalendar* Cal1 MEMBER Cal1)
    Q_PROPERTY(TCalendar* Cal2 MEMBER Cal2)
    Q_PROPERTY(TCalendar* Cal3 MEMBER Cal3)
    Q_PROPERTY(TCalendar* Cal4 MEMBER Cal4)
    Q_PROPERTY(TCalendar* Cal5 MEMBER Cal5)
    Q_PROPERTY(TCalendar* Cal6 MEMBER Cal6)
    Q_PROPERTY(TCalendar* Cal7 MEMBER Cal7)
    Q_PROPERTY(TCalendar* Cal8 MEMBER Cal8)
    Q_PROPERTY(TCalendar* Cal9 MEMBER Cal9)
    Q_PROPERTY(TCalendar* Cal10 MEMBER Cal10)
    Q_PROPERTY(TCalendar* Cal11 MEMBER Cal11)
    Q_PROPERTY(TCalendar* Cal12 MEMBER Cal12)

public:
    explicit TForm1(QWidget* parent = nullptr);

    TLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr,
           *Label5 = nullptr, *Label6 = nullptr, *Label7 = nullptr, *Label8 = nullptr,
           *Label9 = nullptr, *Label10 = nullptr, *Label11 = nullptr, *Label12 = nullptr,
           *Label13 = nullptr;
    TSpinEdit* SpinEdit1 = nullptr;
    TCalendar *Cal1 = nullptr, *Cal2 = nullptr, *Cal3 = nullptr, *Cal4 = nullptr,
              *Cal5 = nullptr, *Cal6 = nullptr, *Cal7 = nullptr, *Cal8 = nullptr,
              *Cal9 = nullptr, *Cal10 = nullptr, *Cal11 = nullptr, *Cal12 = nullptr;

    // The window's colour: its background and its client area's.
    calendar_window::Color Color() const { return color_; }
    void setColor(calendar_window::Color color);
    // The window's font settings.
    calendar_window::FontSettings* Font() const { return font_; }

    // Where the controls live: scrolls when the window is smaller than their extent.
    QWidget* clientArea() const { return client_; }
    // Makes the scrollable extent cover every control (after loading and scaling).
    void updateScrollExtent();

    // Stored outer frame of the window, in screen pixels.
    QRect designedFrame() const { return designedFrame_; }
    void setDesignedFrame(const QRect& frame);

    bool OldCreateOrder = false;
    int PixelsPerInch = 96;
    int TextHeight = 13;

    std::array<TCalendar*, 12> grids() const;

signals:
    // The window's creation event, emitted once it is loaded and scaled ("OnCreate =
    // FormCreate" connects it). A slot's error reaches the emitter (foundation::raiseEvent).
    void OnCreate(QObject* Sender);

public slots:
    // The handlers, connected by name from the description: the creation handler shows
    // today's year, the year field's change handler shows the year typed.
    void FormCreate(QObject* Sender);
    void OnChange(QObject* Sender);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fitOuterFrame();

    QScrollArea* scroll_ = nullptr;
    calendar_window::ClientArea* client_ = nullptr;
    calendar_window::FontSettings* font_ = nullptr;
    calendar_window::Color color_ = calendar_window::clBtnFace;
    QRect designedFrame_;
    bool frameFitted_ = false;
};
