// SPDX-License-Identifier: GPL-3.0-or-later
// Handlers connected by name, as the window's description connects them: a signal to
// the slot its name gives, and the slot's errors reaching whoever emitted the signal,
// without unwinding through Qt.
#include <QMetaMethod>
#include <QtTest>
#include <stdexcept>

#include "calendar_window/description_applier.hpp"
#include "foundation/handler_error.hpp"

namespace {

// An event source: Fired is emitted as a control emits its event.
class Source : public QObject {
    Q_OBJECT
public:
    void raise() { foundation::raiseEvent([this] { emit Fired(this); }); }
signals:
    void Fired(QObject* Sender);
};

class Handlers : public QObject {
    Q_OBJECT
public:
    QStringList calls;
    QObject* lastSender = nullptr;
    Source inner;   // an event a handler raises in turn

    // Connects the source's event to the slot of that name, as the description does.
    void connectByName(Source& source, const char* slot) {
        const QMetaMethod signal = source.metaObject()->method(source.metaObject()->indexOfSignal("Fired(QObject*)"));
        QVERIFY(QObject::connect(&source, signal, this, calendar_window::handlerSlot(*this, slot)));
    }

public slots:
    void Quiet(QObject* Sender) {
        foundation::runHandler([&] { calls << "Quiet"; lastSender = Sender; });
    }
    void Fails(QObject*) {
        foundation::runHandler([&] { calls << "Fails"; throw std::runtime_error("from Fails"); });
    }
    // Raises another event and lets its error pass on.
    void RaisesFails(QObject*) {
        foundation::runHandler([&] {
            calls << "RaisesFails";
            inner.raise();
            calls << "not reached";
        });
    }
    // Raises another event and handles its error itself.
    void CatchesFails(QObject*) {
        foundation::runHandler([&] {
            try {
                inner.raise();
            } catch (const std::runtime_error&) {
                calls << "caught";
            }
        });
    }
    void NoSender() {}
};

}  // namespace

class TestHandlerConnection : public QObject {
    Q_OBJECT

private slots:
    void findsSlotsByName_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("found");
        QTest::newRow("slot") << "Quiet" << true;
        QTest::newRow("other case") << "quiet" << false;
        QTest::newRow("without a sender") << "NoSender" << false;
        QTest::newRow("none") << "Missing" << false;
        QTest::newRow("a signal") << "destroyed" << false;
    }
    void findsSlotsByName() {
        QFETCH(QString, name);
        QFETCH(bool, found);
        Handlers h;
        QCOMPARE(calendar_window::handlerSlot(h, name.toStdString()).isValid(), found);
    }

    void errorsReachTheRaiser_data() {
        QTest::addColumn<QString>("slot");
        QTest::addColumn<QString>("error");   // empty: none comes out
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("no error") << "Quiet" << "" << QStringList{"Quiet"};
        QTest::newRow("error") << "Fails" << "from Fails" << QStringList{"Fails"};
        QTest::newRow("error of a nested handler") << "RaisesFails" << "from Fails"
                                                   << QStringList{"RaisesFails", "Fails"};
        QTest::newRow("nested error handled") << "CatchesFails" << "" << QStringList{"Fails", "caught"};
    }
    void errorsReachTheRaiser() {
        QFETCH(QString, slot);
        QFETCH(QString, error);
        QFETCH(QStringList, calls);
        Handlers h;
        h.connectByName(h.inner, "Fails");
        Source source;
        h.connectByName(source, qPrintable(slot));
        QString raised;
        try {
            source.raise();
        } catch (const std::runtime_error& e) {
            raised = QString::fromLatin1(e.what());
        }
        QCOMPARE(raised, error);
        QCOMPARE(h.calls, calls);
        // Nothing is left over for the next event.
        Source quiet;
        h.connectByName(quiet, "Quiet");
        h.calls.clear();
        quiet.raise();
        QCOMPARE(h.calls, QStringList{"Quiet"});
        QCOMPARE(h.lastSender, &quiet);
    }

    // Every slot of one signal runs; the first error comes out.
    void everySlotRunsAndTheFirstErrorComesOut() {
        Handlers h;
        Source source;
        h.connectByName(source, "Fails");
        h.connectByName(source, "Quiet");
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, source.raise());
        QCOMPARE(h.calls, (QStringList{"Fails", "Quiet"}));
    }

    void calledDirectlyTheErrorPasses() {
        Handlers h;
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, h.Fails(nullptr));
    }
};

QTEST_MAIN(TestHandlerConnection)
#include "tst_handler_connection.moc"
