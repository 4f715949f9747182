// The real program, quit while a photo prints to a print server that never takes the job: the
// built corvane, started as a desktop starts it (the photo on its command line) under an X server
// of the suite's own (Xvfb on a display it picks itself), with a HOME, a TMPDIR and a cache folder
// of its own, driven with xdotool as a person would: Next, Next, "Print...", Yes, then Esc and Yes
// to quit while the job waits for the server. The server is the suite's own cupsd behind a proxy
// (support/HoldingProxy.h) that passes everything at once but holds the job's request for good:
// either silent, or answering it with an answer that never ends, a header line every few
// milliseconds, which the hand-over's patience (it counts silence) never gives up on, so the job's
// step never returns and the program ends around it. Either way the program tells the failure in
// its report of its own after the window has gone (the one box captioned "Corvane", a dialog; its
// picture is the same, pixel for pixel, as that of the program's own error report with the
// failure's message, shown on the same X server by this suite), ends within its bound, and leaves
// nothing in its temporary folder, spool file or other. Each case
// takes the program's own patience, a minute and more. Needs root (cupsd).

#include "app/Application.h"
#include "platform/Errors.h"
#include "print/PrintPipeline.h"
#include "support/HoldingProxy.h"
#include "support/IppEverywhere.h"
#include "support/Processes.h"
#include "support/TestSupport.h"
#include "tst_ownserver.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <climits>
#include <csignal>
#include <memory>

#include <fcntl.h>
#include <sys/prctl.h>
#include <unistd.h>

using namespace corvane;
using namespace corvane::test;

namespace {

LoopbackPrintServer* server = nullptr;
const QString queue = QStringLiteral("quit-pdf");
// The message of a job that failed at the hand-over or was given up.
const QString failure = QStringLiteral("Printer selected is not valid");
// What the program may take beyond its bound: starting the program, xdotool and the polls here,
// under load.
constexpr qint64 marginMs = 10000;

// Runs xdotool; its output, trimmed. *ok: whether it succeeded within timeoutMs.
QString xdo(const QStringList& args, bool* ok = nullptr, int timeoutMs = 20000) {
    int code = -1;
    const QString out = runTool(QStringLiteral("xdotool"), args, &code, timeoutMs).trimmed();
    if (ok)
        *ok = code == 0;
    return out;
}

// The first visible window whose name matches the pattern; empty when there is none.
QString visibleWindow(const QString& pattern) {
    return xdo({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                pattern})
        .section(QLatin1Char('\n'), 0, 0);
}

// Waits up to timeoutMs for a visible window whose name matches the pattern.
QString awaitWindow(const QString& pattern, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    QString id;
    while ((id = visibleWindow(pattern)).isEmpty() && clock.elapsed() < timeoutMs)
        QThread::msleep(200);
    return id;
}

// A picture of a window as the X server shows it; null when it could not be taken.
QImage pictureOf(const QString& window, const QString& file) {
    int code = -1;
    runTool(QStringLiteral("import"), {QStringLiteral("-window"), window, file}, &code);
    return code == 0 ? QImage(file).convertToFormat(QImage::Format_RGB32) : QImage();
}

// Gives the keyboard to the window and presses the keys there.
void keysTo(const QString& window, const QString& keys) {
    xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    xdo({QStringLiteral("key"), keys});
}

// The kind of a window, as it tells the window manager first (_NET_WM_WINDOW_TYPE_DIALOG).
QString windowType(const QString& window) {
    return runTool(QStringLiteral("xprop"),
                   {QStringLiteral("-id"), window, QStringLiteral("_NET_WM_WINDOW_TYPE")})
        .section(QLatin1String(" = "), 1)
        .section(QLatin1Char(','), 0, 0)
        .trimmed();
}

} // namespace

class TstQuitPrintingCups : public QObject {
    Q_OBJECT

    // What became of one run of the program.
    struct Run {
        qint64 yesAt = -1;
        qint64 quitAt = -1;
        qint64 reportAt = -1;
        qint64 endAt = -1;
        bool windowGoneAtReport = false;
        QString reportType; // the report's kind of window
        QImage reportPicture;
        bool ended = false;
        int exitCode = -1;
        QStringList leftInTemp;
        // What the proxy saw of the job's request: when it came, when its client closed the
        // connection, and the longest pause of an endless answer.
        qint64 jobRequestAt = -1;
        qint64 jobClientGoneAt = -1;
        qint64 longestAnswerGapMs = 0;
    };

    // Starts the program with a photo, prints it to the suite's server behind a proxy that holds
    // the job's request for good as held says, and quits; the report is answered when answer is
    // set, else left to close by itself. Checks what every run shows (checkRun).
    void printAndQuit(HoldingProxy::Held held, bool answer, Run& run) {
        const HoldingProxy proxy(server->port(), INT_MAX, held);
        QVERIFY(proxy.port() > 0);
        QTemporaryDir home;
        QTemporaryDir temp;
        QTemporaryDir photos;
        QVERIFY(home.isValid() && temp.isValid() && photos.isValid());
        const QString photo = photos.filePath(QStringLiteral("beach.bmp"));
        QImage picture(600, 400, QImage::Format_RGB32);
        picture.fill(QColor(200, 30, 30));
        QVERIFY(picture.save(photo, "BMP"));

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.insert(QStringLiteral("CUPS_SERVER"), QStringLiteral("localhost:%1").arg(proxy.port()));
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("TMPDIR"), temp.path());
        env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral(".cache")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
        const QString runtime = home.filePath(QStringLiteral("runtime"));
        QVERIFY(QDir().mkpath(runtime));
        QVERIFY(QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ExeOwner));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        auto program = std::make_unique<QProcess>();
        program->setProcessEnvironment(env);
        program->setProcessChannelMode(QProcess::ForwardedChannels);
        program->start(QStringLiteral(CORVANE_BINARY_DIR "/corvane"), {photo});
        QVERIFY2(program->waitForStarted(), qPrintable(program->errorString()));

        const QString window = awaitWindow(QStringLiteral("^Corvane 2\\.0$"), 60000);
        QVERIFY2(!window.isEmpty(), "the window did not show");
        bool ok = false;
        const QString geometry =
            xdo({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window}, &ok);
        QVERIFY(ok);
        int x = 0;
        int y = 0;
        for (const QString& line : geometry.split(QLatin1Char('\n'))) {
            if (line.startsWith(QLatin1String("X=")))
                x = line.mid(2).toInt();
            if (line.startsWith(QLatin1String("Y=")))
                y = line.mid(2).toInt();
        }
        const auto click = [x, y](int atX, int atY) {
            xdo({QStringLiteral("mousemove"), QString::number(x + atX), QString::number(y + atY),
                 QStringLiteral("click"), QStringLiteral("1")});
        };
        // The photo page with the photo, the print-type page, the print-options page with the
        // server's default printer; then "Print...".
        QThread::msleep(1500);
        click(440, 351);
        QThread::msleep(1000);
        click(440, 351);
        QThread::msleep(1500);
        click(249 + 119 + 37, 259 + 10 + 12);
        const QString confirm = awaitWindow(QStringLiteral("^Confirm$"), 20000);
        QVERIFY2(!confirm.isEmpty(), "no confirmation box after Print...");
        keysTo(confirm, QStringLiteral("Return"));
        run.yesAt = steadyMs();
        QElapsedTimer clock;
        clock.start();
        while (proxy.jobRequestAt() < 0 && clock.elapsed() < 20000)
            QThread::msleep(50);
        QVERIFY2(proxy.jobRequestAt() > 0, "the job's request did not come");

        // Quit, with its question, while the server holds the job.
        QVERIFY(awaitWindow(QStringLiteral("^Confirm$"), 0).isEmpty());
        click(300, 200);
        keysTo(window, QStringLiteral("Escape"));
        const QString question = awaitWindow(QStringLiteral("^Confirm$"), 20000);
        QVERIFY2(!question.isEmpty(), "no question at Esc");
        keysTo(question, QStringLiteral("Return"));
        run.quitAt = steadyMs();

        // The report, once the job has ended or been given up.
        const qint64 bound = PrintPipeline::closingLimitMs() + PrintPipeline::abandonLimitMs +
                             PrintPipeline::lateReportLimitMs();
        QString report;
        while (program->state() != QProcess::NotRunning &&
               steadyMs() - run.quitAt < bound + marginMs) {
            report = visibleWindow(QStringLiteral("^Corvane$"));
            if (!report.isEmpty())
                break;
            QThread::msleep(250);
        }
        if (!report.isEmpty()) {
            run.reportAt = steadyMs();
            run.windowGoneAtReport = visibleWindow(QStringLiteral("^Corvane 2\\.0$")).isEmpty();
            run.reportType = windowType(report);
            // (The pointer away from the box's button, which it would light up.)
            xdo({QStringLiteral("mousemove"), QStringLiteral("0"), QStringLiteral("0")});
            run.reportPicture = pictureOf(report, home.filePath(QStringLiteral("report.png")));
            if (answer)
                keysTo(report, QStringLiteral("Return"));
        }
        const qint64 left = bound + marginMs - (steadyMs() - run.quitAt);
        run.ended = program->waitForFinished(int(std::max<qint64>(left, 1)));
        run.endAt = steadyMs();
        if (run.ended) {
            run.exitCode = program->exitStatus() == QProcess::NormalExit ? program->exitCode() : -1;
            run.leftInTemp = QDir(temp.path())
                                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                            QDir::NoDotAndDotDot);
        }
        // (The proxy sees the connection close a moment after the process has gone.)
        clock.restart();
        while (run.ended && proxy.jobClientGoneAt() < 0 && clock.elapsed() < 5000)
            QThread::msleep(10);
        run.jobRequestAt = proxy.jobRequestAt();
        run.jobClientGoneAt = proxy.jobClientGoneAt();
        run.longestAnswerGapMs = proxy.longestAnswerGapMs();
        qInfo("the report came %lld ms after the quit and %lld ms after the job's request; the "
              "program ended %lld ms after the quit (bound %lld ms)",
              run.reportAt - run.quitAt, run.reportAt - run.jobRequestAt, run.endAt - run.quitAt,
              bound);
        checkRun(run);
        // The report as the program's error report shows the failure.
        if (QTest::currentTestFailed())
            return;
        QProcess reference;
        QProcessEnvironment own = QProcessEnvironment::systemEnvironment();
        own.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        reference.setProcessEnvironment(own);
        reference.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--error-report"), failure});
        QVERIFY(reference.waitForStarted());
        const QString box = awaitWindow(QStringLiteral("^Corvane$"), 20000);
        QVERIFY2(!box.isEmpty(), "the reference report did not show");
        xdo({QStringLiteral("mousemove"), QStringLiteral("0"), QStringLiteral("0")});
        const QImage expected = pictureOf(box, home.filePath(QStringLiteral("expected.png")));
        keysTo(box, QStringLiteral("Return"));
        QVERIFY(reference.waitForFinished(20000));
        QVERIFY(!expected.isNull() && !run.reportPicture.isNull());
        QCOMPARE(run.reportPicture.size(), expected.size());
        QVERIFY(run.reportPicture == expected);
    }

    // What every run shows: the failure told after the window had gone, the program ended within
    // its bound, nothing left in its temporary folder, and no job at the server.
    static void checkRun(const Run& run) {
        QVERIFY2(run.reportAt > 0, "no report of the failure");
        QVERIFY(run.windowGoneAtReport);
        QCOMPARE(run.reportType, QStringLiteral("_NET_WM_WINDOW_TYPE_DIALOG"));
        QVERIFY(run.ended);
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.endAt - run.quitAt <= PrintPipeline::closingLimitMs() +
                                              PrintPipeline::abandonLimitMs +
                                              PrintPipeline::lateReportLimitMs() + marginMs);
        QVERIFY2(run.leftInTemp.isEmpty(), qPrintable(run.leftInTemp.join(QLatin1String(", "))));
        QString jobs;
        QVERIFY(server->admin(QStringLiteral("lpstat"),
                              {QStringLiteral("-W"), QStringLiteral("all"), QStringLiteral("-o")},
                              &jobs));
        QCOMPARE(jobs.trimmed(), QString());
    }

private Q_SLOTS:
    void initTestCase() {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            SKIP_OR_FAIL("no X server: Xvfb did not start (scripts/install-deps test installs it)");
        for (const char* tool : {"xdotool", "xprop"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                SKIP_OR_FAIL(QStringLiteral("%1 is not installed (scripts/install-deps test "
                                            "installs it)")
                                 .arg(QString::fromLatin1(tool)));
    }

    void quitWhileTheServerKeepsSilent();
    void quitWhileTheServerNeverEndsItsAnswer();
};

// The server keeps silent for good at the job's request: the job waits its patience and fails,
// the program tells it and ends once the report is answered.
void TstQuitPrintingCups::quitWhileTheServerKeepsSilent() {
    Run run;
    printAndQuit(HoldingProxy::Held::Silence, true, run);
    if (QTest::currentTestFailed())
        return;
    // The job gave up when the server had been silent for the hand-over's patience, no sooner,
    // and within the job's bound after the quit.
    QVERIFY(run.reportAt - run.jobRequestAt >= handOverLimitMs() - 1000);
    QVERIFY(run.reportAt - run.quitAt <= PrintPipeline::closingLimitMs() + marginMs);
}

// The server answers the job's request for ever, a line at a time: the job's step never returns.
// The program waits for it within its bound, tells the failure in a report that closes by itself,
// and ends while the step still runs; its spool file, which that step was reading, goes with it.
void TstQuitPrintingCups::quitWhileTheServerNeverEndsItsAnswer() {
    Run run;
    printAndQuit(HoldingProxy::Held::EndlessAnswer, false, run);
    if (QTest::currentTestFailed())
        return;
    // The job was waited for its whole bound and once more after it was given up.
    QVERIFY(run.reportAt - run.quitAt >=
            PrintPipeline::closingLimitMs() + PrintPipeline::abandonLimitMs - 1000);
    // The report went by itself, at its time.
    QVERIFY(run.endAt - run.reportAt >= PrintPipeline::lateReportLimitMs() - 1000);
    // The step was still reading the answer as the program ended: its connection went with the
    // process, after the report. (Unless the answer itself paused as long as the patience's step,
    // a tenth of a second, as it may on a machine that has no time for the proxy: the job, given
    // up by then, could stop at that pause.)
    qInfo("longest pause of the endless answer: %lld ms", run.longestAnswerGapMs);
    if (run.longestAnswerGapMs < 100)
        QVERIFY(run.jobClientGoneAt > run.reportAt);
}

namespace {

// Starts an X server on a display that nothing else uses (Xvfb picks it and says which) and
// makes it this process's DISPLAY; it ends with this process. False when none could start.
bool startXServer() {
    int said[2];
    if (::pipe(said) != 0)
        return false;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        ::close(said[0]);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        const QByteArray fd = QByteArray::number(said[1]);
        ::execlp("Xvfb", "Xvfb", "-displayfd", fd.constData(), "-screen", "0", "1024x768x24",
                 "-nolisten", "tcp", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(said[1]);
    QByteArray display;
    char c = 0;
    while (pid > 0 && ::read(said[0], &c, 1) == 1 && c != '\n')
        display += c;
    ::close(said[0]);
    if (display.isEmpty())
        return false;
    qputenv("DISPLAY", ":" + display);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // The program's error report with a message, as the program shows it, for the suite to
    // compare with.
    if (argc > 2 && qstrcmp(argv[1], "--error-report") == 0) {
        QApplication app(argc, argv);
        initApplication();
        showErrorReport(QString::fromUtf8(argv[2]));
        return 0;
    }
    if (!startXServer())
        qunsetenv("DISPLAY"); // the suite says why it cannot run
    return runWithLoopbackServer<TstQuitPrintingCups>(argc, argv, server, jobIdsApart(4000000),
                                                      {queue}, {});
}

#include "tst_quitprinting_cups.moc"
