// SPDX-License-Identifier: GPL-3.0-or-later
// TApplication: title, icon, the main window, the run loop and the error box.
#include "app/tapplication.hpp"

#include <QApplication>
#include <QFontMetrics>
#include <QPixmap>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <cxxabi.h>
#include <cstdio>
#include <optional>
#include <typeinfo>
#include <utility>

#include "app/application_font.hpp"
#include "app/code_address.hpp"
#include "app/diagnostics.hpp"
#include "foundation/error_report.hpp"
#include "foundation/handler_error.hpp"
#include "foundation/mouse_mode.hpp"
#include "app/error_text.hpp"
#include "foundation/exceptions.hpp"
#include "calendar_window/unit1.hpp"
#include "calendar_window/description_applier.hpp"
#include "calendar_window/form_setup.hpp"
#include "month_grid/locale_day_names.hpp"
#include "year_field/palette_bmp.hpp"
#include "year_field/tspinedit.hpp"

namespace {

QString demangle(const char* name) {
    int status = 0;
    char* readable = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    QString result = QString::fromLatin1(status == 0 && readable ? readable : name);
    std::free(readable);
    return result;
}

// Kind name and message of any error, and whether it is one of ours (an Exception).
struct ErrorDescription {
    QString kind;
    QString message;
    bool isException = false;
};

ErrorDescription describe(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const Exception& e) {
        return {QString::fromLatin1(e.kindName()), QString::fromStdString(e.what()), true};
    } catch (const std::exception& e) {
        return {demangle(typeid(e).name()), QString::fromLocal8Bit(e.what())};
    } catch (...) {
        const std::type_info* type = abi::__cxa_current_exception_type();
        return {type ? demangle(type->name()) : QStringLiteral("Exception"), QString()};
    }
}

// The failing code is not known once the error has been caught; the code that
// reports it stands for it.
std::uintptr_t codeAddress() {
    return app::moduleOffset(reinterpret_cast<const void*>(&codeAddress));
}

}  // namespace

TApplication::TApplication(const QString& executablePath)
    : title_(QString::fromStdString(app::applicationTitle(executablePath.toStdString()))),
      module_(executablePath.section(QLatin1Char('/'), -1)) {
    // The icon's magenta background is its transparent colour.
    if (const QImage icon = year_field::readPaletteBmp(QStringLiteral(":/MAINICON")); !icon.isNull())
        icon_ = QIcon(QPixmap::fromImage(year_field::withTransparentColour(icon, qRgb(255, 0, 255))));
    // The title names the program to the window manager (window class, taskbar entry);
    // it is not a display name, so Qt adds nothing to the window's own caption.
    QCoreApplication::setApplicationName(title_);
    QApplication::setWindowIcon(icon_);
    screenDpi = [] {
        const QScreen* screen = QGuiApplication::primaryScreen();
        return screen ? qRound(screen->logicalDotsPerInchY()) : 96;
    };
    textHeight = [](const QFont& font) { return QFontMetrics(font).height(); };
    foundation::setErrorReporter([this](std::exception_ptr e) { ShowException(e); });
}

TApplication::~TApplication() {
    foundation::setErrorReporter(&TApplication::logError);
    delete mainForm_;
}

void TApplication::readDescriptionAhead() {
    if (designCell_)
        return;
    // A description that cannot be read fails the window's creation, which reads it again
    // and reports it; not here, before there is anything to report to.
    try {
        calendar_window::Object description = calendar_window::readDescription(QStringLiteral("TFORM1"));
        designCell_ = calendar_window::designHeaderCell(description);
        description_ = std::move(description);
    } catch (const Exception&) {
        designCell_ = month_grid::HeaderCell{};
    }
}

void TApplication::loadLocaleSettings() {
    readDescriptionAhead();
    month_grid::loadShortDayNames(*designCell_);
}

TForm1* TApplication::CreateForm() {
    readDescriptionAhead();
    if (!designCell_->size.isEmpty())
        app::useWindowFontAsApplicationFont(designCell_->font);
    std::optional<calendar_window::Object> description = std::exchange(description_, std::nullopt);
    auto* form = new TForm1;
    try {
        if (!description)
            description = calendar_window::readDescription(QStringLiteral("TFORM1"));
        calendar_window::applyFormDescription(*form, *description);
        calendar_window::scaleForm(*form, screenDpi(), textHeight);
        // The names fit the header cells as scaled; no grid has painted yet.
        month_grid::fitDayNamesTo(calendar_window::headerCellOf(*form), *designCell_);
        calendar_window::finishLoading(*form);
    } catch (...) {
        delete form;
        throw;
    }
    // The creation handler's error is shown and start-up goes on.
    foundation::guarded([&] { foundation::raiseEvent([&] { emit form->OnCreate(form); }); });
    if (!mainForm_)
        mainForm_ = form;
    return form;
}

int TApplication::Run() {
    if (!mainForm_)
        return 0;
    QWidget* form = mainForm_;
    form->setAttribute(Qt::WA_QuitOnClose);
    form->show();
    form->activateWindow();
    // The first control in tab order takes the focus; the year field selects its text.
    if (mainForm_->SpinEdit1 && !form->focusWidget())
        mainForm_->SpinEdit1->setFocus(Qt::TabFocusReason);
    return QApplication::exec();
}

void TApplication::ShowException(std::exception_ptr error) {
    foundation::cancelMouseMode();
    const ErrorDescription description = describe(error);
    Box box;
    if (description.isException) {
        box.caption = title_;
        box.text = QString::fromStdString(app::withFullStop(description.message.toStdString()));
    } else {
        box.caption = QStringLiteral("Application Error");
        box.text = startupFailure(error, module_);
        box.startupFailureForm = true;
    }
    if (showBox)
        showBox(box);
    else
        defaultShowBox(box);
}

void TApplication::defaultShowBox(const Box& box) {
    // Owned by the active window so it is shown over it and adds no taskbar entry;
    // application-modal, so no window of the program takes input while it is open.
    QWidget* owner = QApplication::activeWindow();
    if (!owner && mainForm_ && mainForm_->isVisible())
        owner = mainForm_;
    QMessageBox msg(QMessageBox::Critical, box.caption, box.text, QMessageBox::Ok, owner);
    msg.setWindowModality(Qt::ApplicationModal);
    msg.setTextFormat(Qt::PlainText);
    msg.exec();
}

QString TApplication::startupFailure(std::exception_ptr error, const QString& module) {
    const ErrorDescription d = describe(error);
    return QString::fromStdString(app::startupFailureText(d.kind.toStdString(), module.toStdString(),
                                                          codeAddress(), d.message.toStdString()));
}

void TApplication::logError(std::exception_ptr error) {
    const ErrorDescription d = describe(error);
    qCCritical(lcYearcal).noquote() << d.kind + QStringLiteral(": ") + d.message;
}
