// SPDX-License-Identifier: GPL-3.0-or-later
// Handlers bound by name and called through the meta-object: found by their slot's name,
// and their errors reach whoever raised the event, without unwinding through Qt.
#include <QtTest>
#include <stdexcept>

#include "calendar_window/handler_call.hpp"

namespace {

class Handlers : public QObject {
    Q_OBJECT
public:
    QStringList calls;
    QObject* lastSender = nullptr;

public slots:
    void Quiet(QObject* Sender) {
        window::runHandler([&] { calls << "Quiet"; lastSender = Sender; });
    }
    void Fails(QObject*) {
        window::runHandler([&] { calls << "Fails"; throw std::runtime_error("from Fails"); });
    }
    // Raises another bound event and lets its error pass on.
    void RaisesFails(QObject* Sender) {
        window::runHandler([&] {
            calls << "RaisesFails";
            window::callHandler(this, window::handlerSlot(*this, "Fails"), Sender);
            calls << "not reached";
        });
    }
    // Raises another bound event and handles its error itself.
    void CatchesFails(QObject* Sender) {
        window::runHandler([&] {
            try {
                window::callHandler(this, window::handlerSlot(*this, "Fails"), Sender);
            } catch (const std::runtime_error&) {
                calls << "caught";
            }
        });
    }
    void NoSender() {}
};

}  // namespace

class TestHandlerCall : public QObject {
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
        QCOMPARE(window::handlerSlot(h, name.toStdString()).isValid(), found);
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
        QObject sender;
        QString raised;
        try {
            window::callHandler(&h, window::handlerSlot(h, slot.toStdString()), &sender);
        } catch (const std::runtime_error& e) {
            raised = QString::fromLatin1(e.what());
        }
        QCOMPARE(raised, error);
        QCOMPARE(h.calls, calls);
        // Nothing is left over for the next call.
        h.calls.clear();
        window::callHandler(&h, window::handlerSlot(h, "Quiet"), &sender);
        QCOMPARE(h.lastSender, &sender);
    }

    void calledDirectlyTheErrorPasses() {
        Handlers h;
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, h.Fails(nullptr));
    }
};

QTEST_MAIN(TestHandlerCall)
#include "tst_handler_call.moc"
