// The helpers that answer modal boxes for the other suites: an answer lives no longer than its
// guard, its time limit is wall-clock time, and draining the event loop delivers what was queued.

#include "app/Application.h"
#include "platform/Dialogs.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QTest>
#include <QThread>

using namespace corvane;
using namespace corvane::test;

class TstTestSupport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initApplication(); }

    void answerEndsWithItsGuard() {
        BoxSeen early;
        { const auto gone = answerBox(QStringLiteral("&Yes"), &early); }
        BoxSeen later;
        const auto answer = answerBox(QStringLiteral("&No"), &later);
        QVERIFY(!confirm(QStringLiteral("Which answer ?")));
        QVERIFY(later.shown);
        QVERIFY(answer.answered());
        QVERIFY(!early.shown);
    }

    // An answer armed from inside another lives as long as the outer guard, and no longer.
    void answerArmedInsideEndsWithTheOuterGuard() {
        BoxSeen inner;
        {
            auto held = std::make_shared<ModalAnswer>();
            const auto outer = whenModal([held, &inner](QWidget* modal) {
                *held = answerBox(QStringLiteral("&Yes"), &inner);
                pressBoxButton(qobject_cast<QMessageBox*>(modal), QStringLiteral("&No"));
            });
            QVERIFY(!confirm(QStringLiteral("Outer ?")));
            QVERIFY(outer.answered());
            held.reset(); // now only the outer answer's callback holds it
        }
        BoxSeen later;
        const auto answer = answerBox(QStringLiteral("&No"), &later);
        QVERIFY(!confirm(QStringLiteral("Inner ?")));
        QVERIFY(later.shown);
        QVERIFY(!inner.shown);
    }

    // The time limit counts time, not timer ticks: when the thread was busy past the limit, the
    // answer has expired by the time the box comes.
    void timeLimitIsWallClockTime() {
        BoxSeen expired;
        const auto brief = whenModal(
            [&expired](QWidget* modal) {
                auto* box = qobject_cast<QMessageBox*>(modal);
                expired = readBox(box);
                pressBoxButton(box, QStringLiteral("&Yes"));
            },
            100);
        QThread::msleep(300); // no events handled meanwhile
        BoxSeen fresh;
        const auto answer = answerBox(QStringLiteral("&No"), &fresh);
        QVERIFY(!confirm(QStringLiteral("Late ?")));
        QVERIFY(fresh.shown);
        QVERIFY(!expired.shown);
        QVERIFY(!brief.answered());
    }

    void drainingDeliversQueuedBoxes() {
        BoxSeen seen;
        const auto answer = answerBox(QStringLiteral("&No"), &seen);
        bool asked = false;
        QMetaObject::invokeMethod(
            qApp, [&asked] { asked = !confirm(QStringLiteral("Later ?")); }, Qt::QueuedConnection);
        drainEvents();
        QVERIFY(asked);
        QVERIFY(seen.shown);
        QVERIFY(!QApplication::activeModalWidget());
    }
};

QTEST_MAIN(TstTestSupport)
#include "tst_testsupport.moc"
