// SPDX-License-Identifier: GPL-3.0-or-later
// The window's font on systems without the face it is designed with. Each case builds the
// real window in a child process that sees only a chosen set of fonts (a private
// fontconfig setup in a temporary folder) and reads back which face the window got and
// whether the year field shows its whole year.
#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdio>
#include <fontconfig/fontconfig.h>
#include <memory>

#include "app/tapplication.hpp"
#include "calendar_window/unit1.hpp"
#include "month_grid/calendar_arith.hpp"
#include "month_grid/today.hpp"
#include "year_field/tspinbutton.hpp"
#include "year_field/tspinedit.hpp"

namespace {

const char* const kReportArgument = "--report-window-font";

// The span of columns, first to last, that hold a pixel other than the background.
int inkWidth(const QImage& image, const QRect& area, QRgb background) {
    int first = -1;
    int last = -1;
    for (int x = area.left(); x <= area.right(); ++x)
        for (int y = area.top(); y <= area.bottom(); ++y)
            if (image.pixel(x, y) != background) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    return first < 0 ? 0 : last - first + 1;
}

// The year field's text as drawn in the field, and as drawn whole on a wide image.
void reportYearField(TSpinEdit& field) {
    const QImage shown = field.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb base = field.palette().color(QPalette::Active, QPalette::Base).rgb();
    // The text area: inside the border, left of the shadow line before the button pair.
    const QRect textArea(QPoint(TSpinEdit::kBorder, TSpinEdit::kBorder),
                         QPoint(field.button()->geometry().left() - 2, field.height() - TSpinEdit::kBorder - 1));

    const QFontMetrics metrics(field.font());
    QImage whole(metrics.horizontalAdvance(field.text()) + 20, metrics.height() + 10, QImage::Format_RGB32);
    whole.fill(base);
    {
        QPainter p(&whole);
        p.setFont(field.font());
        p.setPen(field.palette().color(QPalette::Active, QPalette::Text));
        p.drawText(10, 5 + metrics.ascent(), field.text());
    }
    std::printf("yearText=%s\n", qPrintable(field.text()));
    std::printf("yearInkShown=%d\n", inkWidth(shown, textArea, base));
    std::printf("yearInkWhole=%d\n", inkWidth(whole, whole.rect(), base));
}

// Runs in the child: the window as the program builds it, at 96 dpi, in June 2025.
int reportWindowFont(int argc, char** argv) {
    QApplication qapp(argc, argv);
    month_grid::setTodayProvider([] { return month_grid::encodeUnchecked(2025, 6, 15); });
    auto application = std::make_unique<TApplication>(QStringLiteral("/usr/bin/yearcal"));
    application->screenDpi = [] { return 96; };
    TForm1* form = application->CreateForm();
    form->show();
    QCoreApplication::processEvents();
    // Read without the selection and the caret the focus gives: the text keeps its
    // scroll position, with the caret at its end.
    form->SpinEdit1->deselect();
    form->SpinEdit1->clearFocus();
    QCoreApplication::processEvents();

    const QFontInfo info(form->font());
    std::printf("family=%s\n", qPrintable(info.family()));
    std::printf("fixedPitch=%d\n", info.fixedPitch() ? 1 : 0);
    std::printf("textHeight=%d\n", QFontMetrics(form->font()).height());
    reportYearField(*form->SpinEdit1);
    std::fflush(stdout);
    return 0;
}

// A face the system's fontconfig knows, by family and width: what the tests below give
// a private setup. Found through fontconfig, so that the tests hold wherever a release
// keeps its font files.
struct Face {
    const char* family;
    int width = FC_WIDTH_NORMAL;
};

// The file of the upright regular face in the given fontconfig setup, or an empty string
// when none is installed. Where a face comes as several files, an OpenType or TrueType
// one is taken before Type 1.
QString faceFile(FcConfig* fonts, const Face& face) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(face.family));
    FcPatternAddInteger(pattern, FC_WIDTH, face.width);
    FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_FONTFORMAT, nullptr);
    FcFontSet* found = FcFontList(fonts, pattern, objects);
    QString best;
    for (int i = 0; found && i < found->nfont; ++i) {
        FcChar8* file = nullptr;
        FcChar8* format = nullptr;
        if (FcPatternGetString(found->fonts[i], FC_FILE, 0, &file) != FcResultMatch)
            continue;
        const bool outline = FcPatternGetString(found->fonts[i], FC_FONTFORMAT, 0, &format) == FcResultMatch &&
                             (qstrcmp(reinterpret_cast<const char*>(format), "TrueType") == 0 ||
                              qstrcmp(reinterpret_cast<const char*>(format), "CFF") == 0);
        const QString path = QString::fromUtf8(reinterpret_cast<const char*>(file));
        if (outline) {
            best = path;
            break;
        }
        if (best.isEmpty())
            best = path;
    }
    if (found)
        FcFontSetDestroy(found);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return best;
}

using Faces = QList<Face>;

}  // namespace

Q_DECLARE_METATYPE(Faces)

class TestWindowFont : public QObject {
    Q_OBJECT

    // Writes a fontconfig setup that knows only the given font files (and the system's
    // rules, so the aliases and spacing rules of a real desktop apply), in dir.
    static QString privateFontSetup(const QTemporaryDir& dir, const QStringList& files) {
        QDir fonts(dir.filePath(QStringLiteral("fonts")));
        fonts.mkpath(QStringLiteral("."));
        for (const QString& file : files)
            QFile::link(file, fonts.filePath(QFileInfo(file).fileName()));
        const QString config = dir.filePath(QStringLiteral("fonts.conf"));
        QFile out(config);
        if (!out.open(QIODevice::WriteOnly))
            return {};
        out.write(QStringLiteral("<?xml version=\"1.0\"?>\n"
                                 "<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                                 "<fontconfig>\n"
                                 "  <dir>%1</dir>\n"
                                 "  <cachedir>%2</cachedir>\n"
                                 "  <include ignore_missing=\"yes\">/etc/fonts/conf.d</include>\n"
                                 "</fontconfig>\n")
                      .arg(fonts.absolutePath(), dir.filePath(QStringLiteral("cache")))
                      .toUtf8());
        return config;
    }

    static QMap<QString, QString> runChild(const QString& fontsConf) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("FONTCONFIG_FILE"), fontsConf);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kReportArgument)});
        QMap<QString, QString> report;
        if (!child.waitForFinished(60000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
            return report;
        for (const QString& line : QString::fromUtf8(child.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts))
            report.insert(line.section(u'=', 0, 0), line.section(u'=', 1));
        return report;
    }

    // The system's fontconfig setup, loaded for the test and released after it (the
    // process-wide default would stay until exit).
    FcConfig* systemFonts_ = nullptr;

private slots:
    void initTestCase() {
        systemFonts_ = FcInitLoadConfigAndFonts();
        QVERIFY(systemFonts_);
    }
    void cleanupTestCase() { FcConfigDestroy(systemFonts_); }

    void standInFace_data() {
        QTest::addColumn<Faces>("faces");
        QTest::addColumn<QString>("family");
        QTest::addColumn<bool>("wholeYear");
        QTest::newRow("designed face")
            << Faces{{"DejaVu Sans Condensed", FC_WIDTH_SEMICONDENSED}, {"DejaVu Sans"}, {"DejaVu Sans Mono"}}
            << "DejaVu Sans Condensed" << true;
        QTest::newRow("fonts-dejavu-core only")
            << Faces{{"DejaVu Sans"}, {"DejaVu Sans Mono"}, {"DejaVu Serif"}} << "DejaVu Sans" << true;
        QTest::newRow("Liberation only")
            << Faces{{"Liberation Sans"}, {"Liberation Mono"}, {"Liberation Serif"}} << "Liberation Sans" << true;
        QTest::newRow("Noto only") << Faces{{"Noto Sans"}, {"Noto Serif"}} << "Noto Sans" << true;
        QTest::newRow("URW only") << Faces{{"Nimbus Sans"}, {"Nimbus Mono PS"}, {"Nimbus Roman"}} << "Nimbus Sans"
                                  << true;
        // None of the listed faces: fontconfig's proportional choice, a serif before a
        // monospace. Its width is not adjusted, so the year field may cut a digit here.
        QTest::newRow("monospace and serif only")
            << Faces{{"Liberation Mono"}, {"Liberation Serif"}} << "Liberation Serif" << false;
    }

    void standInFace() {
        QFETCH(Faces, faces);
        QFETCH(QString, family);
        QFETCH(bool, wholeYear);
        QStringList files;
        for (const Face& face : faces) {
            files << faceFile(systemFonts_, face);
            if (files.last().isEmpty())
                QFAIL(qPrintable(QString::fromUtf8(face.family) +
                                 " is not installed: install the font packages of scripts/packages"));
        }
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString config = privateFontSetup(dir, files);
        QVERIFY(!config.isEmpty());

        const QMap<QString, QString> report = runChild(config);
        QVERIFY2(!report.isEmpty(), "the window could not be built");
        QCOMPARE(report.value("fixedPitch"), QStringLiteral("0"));
        QCOMPARE(report.value("family"), family);
        // All four digits drawn whole: as wide in the field as on a free image.
        QCOMPARE(report.value("yearText"), QStringLiteral("2025"));
        QVERIFY(report.value("yearInkWhole").toInt() > 0);
        if (wholeYear)
            QCOMPARE(report.value("yearInkShown"), report.value("yearInkWhole"));
    }
};

int main(int argc, char** argv) {
    if (argc > 1 && qstrcmp(argv[1], kReportArgument) == 0)
        return reportWindowFont(1, argv);
    QCoreApplication app(argc, argv);
    TestWindowFont test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_window_font.moc"
