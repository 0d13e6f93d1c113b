#pragma once
// The year calendar window: the year field over twelve month grids. The window is built
// from its stored description (resource "TFORM1"); this class holds the references to
// its controls and its two handlers.
#include <QRect>
#include <QWidget>
#include <array>
#include <functional>

class QScrollArea;
class TCalendar;
class TLabel;
class TSpinEdit;

class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // Controls, resolved by name when the description is applied.
    TLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr,
           *Label5 = nullptr, *Label6 = nullptr, *Label7 = nullptr, *Label8 = nullptr,
           *Label9 = nullptr, *Label10 = nullptr, *Label11 = nullptr, *Label12 = nullptr,
           *Label13 = nullptr;
    TSpinEdit* SpinEdit1 = nullptr;
    TCalendar *Cal1 = nullptr, *Cal2 = nullptr, *Cal3 = nullptr, *Cal4 = nullptr,
              *Cal5 = nullptr, *Cal6 = nullptr, *Cal7 = nullptr, *Cal8 = nullptr,
              *Cal9 = nullptr, *Cal10 = nullptr, *Cal11 = nullptr, *Cal12 = nullptr;

    // Handlers, bound by name from the description.
    void FormCreate(QObject* Sender);
    void OnChange(QObject* Sender);

    // The window's creation event (bound to FormCreate by the description).
    std::function<void(QObject*)> OnCreate;

    // Where the controls live: scrolls when the window is smaller than their extent.
    QWidget* clientArea() const { return client_; }
    // Makes the scrollable extent cover every control (after loading and scaling).
    void updateScrollExtent();

    // Stored outer frame of the window, in screen pixels.
    QRect designedFrame() const { return designedFrame_; }
    void setDesignedFrame(const QRect& frame);

    int PixelsPerInch = 96;
    int TextHeight = 13;

    std::array<TCalendar*, 12> grids() const;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fitOuterFrame();

    QScrollArea* scroll_ = nullptr;
    QWidget* client_ = nullptr;
    QRect designedFrame_;
    bool frameFitted_ = false;
};

// Form1: the main window, once created.
extern TForm1* Form1;
