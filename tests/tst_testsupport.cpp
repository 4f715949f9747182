// The helpers that answer modal boxes for the other suites: an answer lives no longer than its
// guard, its time limit is wall-clock time, and draining the event loop delivers what was queued.
// And the skip of a check this machine cannot run, which fails instead where CI asks for it.

#include "app/Application.h"
#include "platform/widgets/Dialogs.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QProcess>
#include <QTest>
#include <QThread>

using namespace corvane;
using namespace corvane::test;

namespace {

const char* const skipOrFailMode = "--skip-or-fail";

} // namespace

// Run by skipOrFailFollowsTheSwitch as a program of its own (this one, with skipOrFailMode).
class SkipOrFailChild : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void needsATool() {
        SKIP_OR_FAIL(QStringLiteral("the tool is missing"));
        QFAIL("went on past the skip");
    }
};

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

    void skipOrFailFollowsTheSwitch_data() {
        QTest::addColumn<QString>("value"); // of CORVANE_SKIP_IS_FAILURE; "-": not set
        QTest::addColumn<bool>("fails");
        QTest::newRow("not set") << QStringLiteral("-") << false;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("0") << QStringLiteral("0") << false;
        QTest::newRow("1") << QStringLiteral("1") << true;
    }
    void skipOrFailFollowsTheSwitch() {
        QFETCH(QString, value);
        QFETCH(bool, fails);
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (value == QLatin1String("-"))
            env.remove(QStringLiteral("CORVANE_SKIP_IS_FAILURE"));
        else
            env.insert(QStringLiteral("CORVANE_SKIP_IS_FAILURE"), value);
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(skipOrFailMode)});
        QVERIFY(child.waitForFinished(60000));
        const QString said = QString::fromLocal8Bit(child.readAll());
        // Qt Test's exit code counts the failed functions.
        QCOMPARE(child.exitCode(), fails ? 1 : 0);
        const QString line =
            fails ? QStringLiteral("FAIL!  : SkipOrFailChild::needsATool() cannot run here "
                                   "(CORVANE_SKIP_IS_FAILURE=1): the tool is missing")
                  : QStringLiteral("SKIP   : SkipOrFailChild::needsATool() the tool is missing");
        QVERIFY2(said.contains(line), qPrintable(said));
        QVERIFY2(!said.contains(QStringLiteral("went on past the skip")), qPrintable(said));
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    QTEST_SET_MAIN_SOURCE_PATH
    if (argc > 1 && qstrcmp(argv[1], skipOrFailMode) == 0) {
        SkipOrFailChild child;
        return QTest::qExec(&child, 1, argv);
    }
    TstTestSupport test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_testsupport.moc"
