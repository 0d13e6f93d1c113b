// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The application object: title and icon, the main window, the run loop and the error
// box. Exactly one per process, made after the QApplication.
#include <QIcon>
#include <QObject>
#include <QString>
#include <exception>
#include <functional>
#include <optional>

#include "calendar_window/window_description.hpp"
#include "month_grid/locale_day_names.hpp"

class QWidget;
class TForm1;

class TApplication : public QObject {
    Q_OBJECT
public:
    explicit TApplication(const QString& executablePath);
    ~TApplication() override;

    QString Title() const { return title_; }
    QIcon Icon() const { return icon_; }
    TForm1* MainForm() const { return mainForm_; }

    // Builds the main window from its stored description, scales it, runs FormCreate
    // (its errors go to the error box) and makes it the main window. Description
    // failures are thrown to the caller.
    TForm1* CreateForm();

    // Shows the main window with the focus in its first control and runs the loop until
    // the main window is closed. Returns the exit code.
    int Run();

    // The error box: cancels any mouse mode, then shows the error and waits for OK.
    void ShowException(std::exception_ptr error);

    // How boxes are shown; tests replace it to look at the text without a modal loop.
    struct Box {
        QString caption;
        QString text;
        bool startupFailureForm = false;
    };
    std::function<void(const Box&)> showBox;

    // The screen's logical density used for text-height scaling.
    std::function<int()> screenDpi;
    // The height of "0" in a font, in pixels.
    std::function<int(const QFont&)> textHeight;

    // Reads the weekday names from the user's locale, fitted to the header cell the
    // window is designed with (the window's creation fits them again to its scaled cell).
    void loadLocaleSettings();

    // The box of a failure that ends start-up (also written to standard error).
    static QString startupFailure(std::exception_ptr error, const QString& module);

    // Where errors go while no error box can be shown (before the application object
    // exists and after it is gone): a critical message in the program's logging category.
    static void logError(std::exception_ptr error);

private:
    void defaultShowBox(const Box& box);
    // Reads the window's description once, for its design header cell before the window
    // exists; the window's creation takes it.
    void readDescriptionAhead();

    QString title_;
    QString module_;
    QIcon icon_;
    TForm1* mainForm_ = nullptr;
    std::optional<calendar_window::Object> description_;
    // The first grid's header cell as the window is designed, in the window's font;
    // empty where the description cannot be read.
    std::optional<month_grid::HeaderCell> designCell_;
};
