// The print job beside the window: after the Yes of "Print..." the job runs on a thread of its own
// while the window goes on handling events. The window's print job here goes to a cups-pdf queue
// at 600 dots per inch on a print server of the suite's own, reached over a loopback port, which
// the tests can freeze (SIGSTOP) and let go on. A 24-megapixel photo makes a job that takes long
// enough to act during it.
//
// Also here, without the window: the spool file the job's stages make (paper, orientation,
// resolution of each axis, the photo's place, the title, grey for a grey printer), and a job whose
// document does not reach the server whole.

#include "app/Application.h"
#include "app/MainUnit.h"
#include "platform/printing/PrintServer.h"
#include "platform/printing/Printer.h"
#include "platform/printing/SpoolFile.h"
#include "platform/widgets/Cursor.h"
#include "print/PrintPipeline.h"
#include "support/Confinement.h"
#include "support/EventGap.h"
#include "support/HoldingProxy.h"
#include "support/IppEverywhere.h"
#include "support/TestSupport.h"
#include "support/WholeStacks.h"
#include "tst_ownserver.h"
#include "tst_printing.h"

#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTimer>

#include <chrono>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

using namespace corvane;
using namespace corvane::test;

namespace {

LoopbackPrintServer* server = nullptr;

const QString queue = QStringLiteral("pipeline-pdf");
const QString otherQueue = QStringLiteral("pipeline-other");
const QString jobTitle = QStringLiteral("Corvane Job");
// The longest the window may go without handling events while a job runs: far above what it
// takes, far below what the job takes.
constexpr double gapBoundMs = 250;
constexpr int rasterDpi = 30;
// The hand-over's patience with a silent server in this suite's tests, and how long the report of
// a job that failed as the window went waits for its OK; the program's own are a minute and more.
constexpr int suitePatienceMs = 5000;
constexpr int lateReportMs = 2000;

// The grey a printer in grey gives a colour.
QColor greyOf(const QColor& c) {
    const int g = qGray(c.rgb());
    return QColor(g, g, g);
}

// The temporary folder of the program (TMPDIR) is a folder of the test's own while one lives.
class OwnTempFolder {
public:
    OwnTempFolder() : before_(qgetenv("TMPDIR")) { qputenv("TMPDIR", QFile::encodeName(path())); }
    ~OwnTempFolder() { qputenv("TMPDIR", before_); }
    OwnTempFolder(const OwnTempFolder&) = delete;
    OwnTempFolder& operator=(const OwnTempFolder&) = delete;
    QString path() const { return dir_.path(); }
    QStringList files() const {
        return QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

private:
    QTemporaryDir dir_;
    QByteArray before_;
};

// Where each quarter of the photo is expected on the paper rasterised at rasterDpi: the photo
// stretched into target (device pixels of the printable area), the printable area at its place on
// the paper, cut at the printable area's edges.
QList<QRect> quarterBoxes(const PageRect& target, const QRect& printable, Resolution resolution) {
    const double midX = (target.Left + target.Right) / 2.0;
    const double midY = (target.Top + target.Bottom) / 2.0;
    const QRectF quarters[4] = {QRectF(QPointF(target.Left, target.Top), QPointF(midX, midY)),
                                QRectF(QPointF(midX, target.Top), QPointF(target.Right, midY)),
                                QRectF(QPointF(target.Left, midY), QPointF(midX, target.Bottom)),
                                QRectF(QPointF(midX, midY), QPointF(target.Right, target.Bottom))};
    const QRectF page(QPointF(0, 0), QSizeF(printable.size()));
    QList<QRect> boxes;
    for (const QRectF& q : quarters) {
        const QRectF r = q.intersected(page).translated(printable.topLeft());
        const double sx = double(rasterDpi) / resolution.x;
        const double sy = double(rasterDpi) / resolution.y;
        boxes.append(QRect(QPoint(qRound(r.left() * sx), qRound(r.top() * sy)),
                           QPoint(qRound(r.right() * sx) - 1, qRound(r.bottom() * sy) - 1)));
    }
    return boxes;
}

// Checks that each quarter's colour (or its grey) lies where quarterBoxes says on the page.
void checkQuarters(const QImage& page, const QList<QRect>& expected, bool grey) {
    for (int q = 0; q < 4; ++q) {
        const QRect found = grey ? colourBox(page, greyOf(quarterColours[q]), 4)
                                 : colourBox(page, quarterColours[q]);
        QVERIFY2(nearlySame(found, expected[q], 2),
                 qPrintable(QStringLiteral("quarter %1: found %2, expected %3")
                                .arg(q)
                                .arg(boxText(found), boxText(expected[q]))));
    }
}

// The largest difference between the channels of any pixel: 0 on a page of greys only.
int largestTint(const QImage& page) {
    int tint = 0;
    for (int y = 0; y < page.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(page.constScanLine(y));
        for (int x = 0; x < page.width(); ++x) {
            const int r = qRed(row[x]), g = qGreen(row[x]), b = qBlue(row[x]);
            tint = std::max({tint, std::abs(r - g), std::abs(g - b), std::abs(r - b)});
        }
    }
    return tint;
}

// A line of pdfinfo's report on a file ("Title", "Page size").
QString pdfInfo(const QString& pdf, const QString& key) {
    for (const QString& line : runTool(QStringLiteral("pdfinfo"), {pdf}).split(QLatin1Char('\n')))
        if (line.startsWith(key + QLatin1Char(':')))
            return line.mid(key.size() + 1).trimmed();
    return {};
}

} // namespace

class TstPrintPipelineCups : public QObject {
    Q_OBJECT

    std::unique_ptr<TFMain> w;
    int jobsBefore = 0; // the server's last job when the test began: the PDFs of later ones go
    // The answers of the last press of "Print..." started with startPrint, and the error report
    // it brought (read and closed with OK), once its job has ended.
    ModalAnswer questionAnswer;
    ModalAnswer reportAnswer;
    BoxSeen report;
    // Runs when the confirmation is answered Yes, just before the press.
    std::function<void()> atYes;

    // A new window with the photos in its store, on the print-options page for the first one
    // with "Maximum size (center)" on the suite's queue.
    void openOptions(const QList<QImage>& photos) {
        w = std::make_unique<TFMain>();
        w->show();
        for (int i = 0; i < photos.size(); ++i)
            putPhoto(*w, QStringLiteral("/photos/photo%1.bmp").arg(i), photos[i]);
        w->JvWizard1->setActivePage(w->JvWizardInteriorPage1);
        w->JvWizard1->pressButton(bkNext);
        w->RadioButton1->click();
        w->CheckBox2->setChecked(true);
        w->JvWizard1->pressButton(bkNext);
        QCOMPARE(w->JvWizard1->activePage(), w->JvWizardInteriorPage4);
        QCOMPARE(Printer::instance().printerName(), queue);
        QCOMPARE(Printer::instance().resolutionX(), 600);
    }

    // Presses "Print..." and answers Yes; returns as soon as the press has been handled, with
    // the job (if it started) running beside the window.
    void startPrint() {
        report = BoxSeen();
        questionAnswer = whenModal([this](QWidget* modal) {
            // The report comes when the job ends, which may take a while on a slow build.
            reportAnswer = whenModal(
                [this](QWidget* box) {
                    report = readBox(qobject_cast<QMessageBox*>(box));
                    pressBoxButton(qobject_cast<QMessageBox*>(box), QStringLiteral("OK"));
                },
                300000);
            if (atYes)
                atYes();
            pressBoxButton(qobject_cast<QMessageBox*>(modal), QStringLiteral("&Yes"));
        });
        w->Button9->click();
        QVERIFY(questionAnswer.answered());
    }

    // The same, with the window's event gap measured and a clock started from the Yes.
    void startTimedPrint(EventGap& gap, QElapsedTimer& clock) {
        atYes = [&gap, &clock] {
            gap.start();
            clock.start();
        };
        startPrint();
    }

    // The page of a completed job's PDF, rasterised.
    QImage pageOfJob(int id) {
        const QString pdf = pdfOfJob(id);
        [&] { QVERIFY2(!pdf.isEmpty(), qPrintable(QStringLiteral("no PDF of job %1").arg(id))); }();
        return pdf.isEmpty() ? QImage() : rasterise(pdf, rasterDpi);
    }

    // The one job after before that completed, and nothing else at the server.
    int theOneCompletedJob(int before) {
        [&] { QVERIFY(waitForIdleServer()); }();
        const QList<ServerJob> done = completedJobsAfter(before, jobTitle);
        [&] { QCOMPARE(done.size(), 1); }();
        [&] { QCOMPARE(lastServerJobId(), done.value(0).id); }();
        return done.value(0).id;
    }

private Q_SLOTS:
    void initTestCase() {
        initApplication();
        // A job gives up on a silent server sooner than the program's own patience, so the
        // tests see it fail within seconds; the report of a job that failed as the window went
        // closes by itself soon.
        setHandOverLimitMs(suitePatienceMs);
        PrintPipeline::setLateReportLimitMs(lateReportMs);
        QVERIFY2(server->answers(), qPrintable(server->errorLog()));
        QVERIFY(waitForIdleServer());
    }
    void init() { jobsBefore = lastServerJobId(); }
    void cleanup() {
        questionAnswer.disarm();
        reportAnswer.disarm();
        atYes = nullptr;
        server->resume();
        w.reset();
        QCOMPARE(screenCursor(), ScreenCursor::Default);
        QVERIFY(!Printer::instance().printing());
        QVERIFY(waitForIdleServer());
        // Every test starts on the suite's queue in portrait.
        Printer& p = Printer::instance();
        p.setPrinterIndex(int(p.printers().indexOf(queue)));
        p.setOrientation(Orientation::Portrait);
        for (const ServerJob& job : serverJobs())
            if (job.id > jobsBefore)
                QFile::remove(pdfOfJob(job.id));
    }

    void jobRunsBesideTheWindow();
    void secondPrintWhileOneRunsIsRefused();
    void jobPrintsWhatWasConfirmed_data();
    void jobPrintsWhatWasConfirmed();
    void quitWithAJobOpen_data();
    void quitWithAJobOpen();
    void serverStopsAnsweringDuringTheJob();
    void jobWaitsThroughASilentHandOver();
    void quitWithTheServerStoppedForGood_data();
    void quitWithTheServerStoppedForGood();
    void quitWhileTheSpoolFolderHangs();
    void jobEndsWhileLoadingGoesOn_data();
    void jobEndsWhileLoadingGoesOn();
    void spoolFileIsThePageOfTheSnapshot_data();
    void spoolFileIsThePageOfTheSnapshot();
    void documentThatDoesNotArriveWholeLeavesNoJob();
};

void TstPrintPipelineCups::jobRunsBesideTheWindow() {
    openOptions({bigQuarters(6000, 4000)});
    const int before = lastServerJobId();
    EventGap gap;
    QElapsedTimer clock;
    startTimedPrint(gap, clock);
    // The press is over, the job is not: the hourglass shows while the window handles events.
    QVERIFY(w->printJobOpen());
    QCOMPARE(screenCursor(), ScreenCursor::HourGlass);
    QVERIFY(Printer::instance().printing());
    // However quick the job's own work, it takes a good while in all: the server answers only
    // after a second and a half (well within the hand-over's patience).
    server->pause();
    QTimer::singleShot(1500, [] { server->resume(); });

    QVERIFY(waitForPrintJob(*w));
    const double jobMs = clock.nsecsElapsed() / 1e6;
    gap.stop();
    QVERIFY2(!report.shown, qPrintable(report.text));
    QCOMPARE(screenCursor(), ScreenCursor::Default);
    qInfo("job %.0f ms, longest time without events %.1f ms, %ld ticks", jobMs, gap.longestMs(),
          gap.ticks());
    // The job takes several times the bound, so a window held by it would show.
    QVERIFY2(jobMs > 4 * gapBoundMs, qPrintable(QString::number(jobMs)));
    QVERIFY2(gap.longestMs() < gapBoundMs, qPrintable(QString::number(gap.longestMs())));
    const int id = theOneCompletedJob(before);
    QCOMPARE(Printer::instance().lastJobId(), id);
    QVERIFY(Printer::instance().lastJobBytes() > 0);
}

void TstPrintPipelineCups::secondPrintWhileOneRunsIsRefused() {
    openOptions({bigQuarters(6000, 4000)});
    const PageRect target = w->printTarget(*w->PhotoBitmaps[0]);
    const int before = lastServerJobId();
    startPrint();
    QVERIFY(w->printJobOpen());
    // (The boxes of the second press are answered by pressPrint, the first job's report too.)
    reportAnswer.disarm();
    // The question is asked as always; Yes is refused while the first job runs.
    bool openAtQuestion = false;
    const PrintBoxes second =
        pressPrint(*w, QStringLiteral("&Yes"), [&] { openAtQuestion = w->printJobOpen(); });
    QVERIFY(openAtQuestion);
    QCOMPARE(second.confirmation.text,
             QStringLiteral("Do you want to print the image with theses settings ?"));
    QVERIFY(second.report.shown);
    QCOMPARE(second.report.title, QStringLiteral("Corvane"));
    QCOMPARE(second.report.text, QStringLiteral("Printing in progress."));
    // The first job goes on and prints (a report of its own would have come after the refusal
    // and shown above instead); it is the only one.
    QVERIFY(waitForPrintJob(*w));
    const int id = theOneCompletedJob(before);
    const QImage page = pageOfJob(id);
    checkQuarters(page, quarterBoxes(target, Printer::instance().printableOnPaper(), {600, 600}),
                  false);
}

void TstPrintPipelineCups::jobPrintsWhatWasConfirmed_data() {
    QTest::addColumn<QString>("action");
    QTest::newRow("photo removed") << QStringLiteral("remove");
    QTest::newRow("list cleared") << QStringLiteral("clear");
    QTest::newRow("next photo") << QStringLiteral("next");
    QTest::newRow("photo's pixels overwritten") << QStringLiteral("overwrite");
    QTest::newRow("another printer and orientation") << QStringLiteral("printer");
}

void TstPrintPipelineCups::jobPrintsWhatWasConfirmed() {
    QFETCH(QString, action);
    // The second photo has its colours turned by one quarter and another shape.
    openOptions({bigQuarters(6000, 4000), bigQuarters(3000, 4500, 1)});
    const PageRect target = w->printTarget(*w->PhotoBitmaps[0]);
    const QRect printable = Printer::instance().printableOnPaper();
    const int before = lastServerJobId();
    startPrint();
    QVERIFY(w->printJobOpen());
    // What asks the server nothing happens with the server frozen, so the job is surely still
    // open meanwhile, however long the handlers take (a slow build, a busy machine).
    const bool quiet = action == QLatin1String("remove") || action == QLatin1String("clear") ||
                       action == QLatin1String("overwrite");
    if (quiet)
        server->pause();
    auto resume = qScopeGuard([quiet] {
        if (quiet)
            server->resume();
    });

    WizardPage* const photoPage = w->JvWizardInteriorPage1;
    if (action == QLatin1String("remove") || action == QLatin1String("clear")) {
        w->JvWizard1->pressButton(bkBack);
        w->JvWizard1->pressButton(bkBack);
        QCOMPARE(w->JvWizard1->activePage(), photoPage);
        if (action == QLatin1String("remove")) {
            w->ListView1->selectRow(0);
            w->Button2->click();
            QCOMPARE(w->PhotoBitmaps.count(), 1);
        } else {
            w->Button3->click();
            QCOMPARE(w->PhotoBitmaps.count(), 0);
        }
    } else if (action == QLatin1String("next")) {
        w->JvWizard1->pressButton(bkNext);
        w->JvWizard1->pressButton(bkNext);
        QCOMPARE(w->PrintIndex, 1);
        QCOMPARE(w->JvWizard1->activePage(), w->JvWizardInteriorPage4);
    } else if (action == QLatin1String("overwrite")) {
        w->PhotoBitmaps[0]->pixels().fill(Qt::black);
    } else {
        QTRY_VERIFY(w->ComboBox1->findText(otherQueue) >= 0);
        QVERIFY(choosePrinterIn(*w, otherQueue));
        w->RadioButton5->click();
        QCOMPARE(Printer::instance().printerName(), otherQueue);
        QCOMPARE(Printer::instance().orientation(), Orientation::Landscape);
    }
    // All that happened while the job ran; the hourglass is still up, whatever the handlers did
    // with the cursor on their way (a refresh of the printer panel has an hourglass of its own).
    QVERIFY(w->printJobOpen());
    QCOMPARE(screenCursor(), ScreenCursor::HourGlass);
    if (quiet) {
        resume.dismiss();
        server->resume();
    }

    QVERIFY(waitForPrintJob(*w));
    QCOMPARE(screenCursor(), ScreenCursor::Default);
    QVERIFY2(!report.shown, qPrintable(report.text));
    const int id = theOneCompletedJob(before);
    QCOMPARE(serverJobs().last().printer, queue);
    const QImage page = pageOfJob(id);
    QCOMPARE(page.size(), QSize(qRound(595.276 * rasterDpi / 72), qRound(841.89 * rasterDpi / 72)));
    checkQuarters(page, quarterBoxes(target, printable, {600, 600}), false);
    QCOMPARE(colourBox(page, QColor(0, 0, 0)), QRect());
}

void TstPrintPipelineCups::quitWithAJobOpen_data() {
    QTest::addColumn<bool>("fromYes");
    QTest::addColumn<int>("stallMs");
    // The server stops answering (at the Yes, or once the job runs beside the window) and goes
    // on later, while the user quits at once. A stall shorter than the hand-over's limit delays
    // the job and fails nothing: the job arrives, and the program ends once it has.
    QTest::newRow("server stalls 4.5 s from the Yes") << true << 4500;
    QTest::newRow("server stalls 2 s as the job runs") << false << 2000;
    QTest::newRow("server stalls 4.5 s as the job runs") << false << 4500;
    // A server that never answers again: the job fails within its limit, the failure is
    // reported, and the program ends.
    QTest::newRow("server stops for good as the job runs") << false << -1;
}

void TstPrintPipelineCups::quitWithAJobOpen() {
    QFETCH(bool, fromYes);
    QFETCH(int, stallMs);
    OwnTempFolder temp;
    openOptions({bigQuarters(6000, 4000)});
    const int before = lastServerJobId();
    bool terminated = false;
    w->TerminateApplication = [&terminated] { terminated = true; };
    // (Let go from a thread of its own: the window's thread waits for the job as the window goes.)
    std::jthread later;
    QElapsedTimer sinceYes;
    QElapsedTimer sinceStall;
    const auto stall = [&] {
        sinceStall.start();
        server->pause();
        if (stallMs >= 0)
            later = std::jthread([stallMs] {
                std::this_thread::sleep_for(std::chrono::milliseconds(stallMs));
                server->resume();
            });
    };
    atYes = [&] {
        sinceYes.start();
        if (fromYes)
            stall();
    };
    startPrint();
    qInfo("the press was over %.0f ms after the Yes", sinceYes.nsecsElapsed() / 1e6);
    QVERIFY2(!report.shown, qPrintable(report.text));
    QVERIFY(w->printJobOpen());
    if (!fromYes)
        stall();

    // Quit, as always with its question.
    reportAnswer.disarm();
    BoxSeen question;
    {
        const auto answer = answerBox(QStringLiteral("&Yes"), &question);
        QTest::mouseClick(w->JvWizard1->button(bkCancel), Qt::LeftButton);
    }
    QCOMPARE(question.text, QStringLiteral("Do you want to quit ?"));
    QVERIFY(terminated);
    // What the job may still report comes while the window goes.
    reportAnswer = answerBox(QStringLiteral("OK"), &report);
    // The application's loop ends and the window goes: the job is seen to its end first.
    QElapsedTimer clock;
    clock.start();
    w.reset();
    qInfo("the window took %.0f ms to go, %.0f ms after the Yes and %.0f ms after the stall began",
          clock.nsecsElapsed() / 1e6, sinceYes.nsecsElapsed() / 1e6,
          sinceStall.nsecsElapsed() / 1e6);
    if (later.joinable())
        later.join();
    QVERIFY(!Printer::instance().printing());
    QCOMPARE(screenCursor(), ScreenCursor::Default);
    QCOMPARE(temp.files(), QStringList());

    server->resume();
    QVERIFY(waitForIdleServer());
    if (stallMs < 0) {
        // Told before the program ended; nothing reached the server, nor does anything once it
        // answers again.
        QVERIFY(report.shown);
        QCOMPARE(report.text, QStringLiteral("Printer selected is not valid."));
        QCOMPARE(lastServerJobId(), before);
        return;
    }
    QVERIFY2(!report.shown, qPrintable(report.text));
    const int id = theOneCompletedJob(before);
    QCOMPARE(pdfPageCount(pdfOfJob(id)), 1);
}

void TstPrintPipelineCups::serverStopsAnsweringDuringTheJob() {
    openOptions({bigQuarters(6000, 4000)});
    const int before = lastServerJobId();
    EventGap gap;
    QElapsedTimer clock;
    startTimedPrint(gap, clock);
    QVERIFY(w->printJobOpen());
    // The server takes connections from here on and answers nothing.
    server->pause();
    QVERIFY(waitForPrintJob(*w));
    gap.stop();
    const double jobMs = clock.nsecsElapsed() / 1e6;
    qInfo("the report came %.0f ms after Yes (hand-over limit %d ms); longest time without "
          "events %.1f ms",
          jobMs, handOverLimitMs(), gap.longestMs());
    QVERIFY(report.shown);
    QCOMPARE(report.text, QStringLiteral("Printer selected is not valid."));
    QVERIFY2(gap.longestMs() < gapBoundMs, qPrintable(QString::number(gap.longestMs())));
    QVERIFY(!Printer::instance().printing());

    // Once the server answers again, a print completes, and it is the only job there.
    server->resume();
    const PrintBoxes again = pressPrint(*w, QStringLiteral("&Yes"));
    QVERIFY2(!again.report.shown, qPrintable(again.report.text));
    theOneCompletedJob(before);
}

// A server that keeps silent for 10 s at the hand-over (a proxy of the test's own in front of the
// suite's server holds the job's Create-Job): the job, with the program's own patience, waits for
// it beside the window and arrives; no error is shown.
void TstPrintPipelineCups::jobWaitsThroughASilentHandOver() {
    setHandOverLimitMs(0);
    const auto patience = qScopeGuard([] { setHandOverLimitMs(suitePatienceMs); });
    QVERIFY(handOverLimitMs() >= 60000);
    openOptions({bigQuarters(600, 400)});
    const int before = lastServerJobId();
    constexpr int silenceMs = 10000;
    HoldingProxy proxy(server->port(), silenceMs);
    QVERIFY(proxy.port() > 0);
    const QByteArray address = qgetenv("CUPS_SERVER");
    qputenv("CUPS_SERVER", "localhost:" + QByteArray::number(proxy.port()));
    const auto serverBack = qScopeGuard([&] { qputenv("CUPS_SERVER", address); });
    EventGap gap;
    QElapsedTimer clock;
    startTimedPrint(gap, clock);
    QVERIFY(w->printJobOpen());
    QVERIFY(waitForPrintJob(*w));
    gap.stop();
    const double jobMs = clock.nsecsElapsed() / 1e6;
    qInfo("the job request was held %lld ms; the job ended %.0f ms after the Yes, longest time "
          "without events %.1f ms",
          proxy.heldMs(), jobMs, gap.longestMs());
    QVERIFY2(!report.shown, qPrintable(report.text));
    QVERIFY(proxy.heldMs() >= silenceMs);
    QVERIFY(jobMs >= silenceMs);
    QVERIFY2(gap.longestMs() < gapBoundMs, qPrintable(QString::number(gap.longestMs())));
    const int id = theOneCompletedJob(before);
    QCOMPARE(Printer::instance().lastJobId(), id);
    QCOMPARE(pdfPageCount(pdfOfJob(id)), 1);
}

void TstPrintPipelineCups::quitWithTheServerStoppedForGood_data() {
    QTest::addColumn<bool>("answered");
    QTest::newRow("report answered") << true;
    QTest::newRow("report not answered") << false;
}

// Quit while a job waits for a server that has stopped for good: the window goes at once, the
// job's failure is told in a box that stands on its own with the program's caption, and the
// program ends within its bound whether the box is answered or not.
void TstPrintPipelineCups::quitWithTheServerStoppedForGood() {
    QFETCH(bool, answered);
    OwnTempFolder temp;
    openOptions({bigQuarters(6000, 4000)});
    const int before = lastServerJobId();
    bool terminated = false;
    w->TerminateApplication = [&terminated] { terminated = true; };
    startPrint();
    QVERIFY2(!report.shown, qPrintable(report.text));
    QVERIFY(w->printJobOpen());
    server->pause();
    reportAnswer.disarm();
    {
        const auto answer = answerBox(QStringLiteral("&Yes"));
        QTest::mouseClick(w->JvWizard1->button(bkCancel), Qt::LeftButton);
    }
    QVERIFY(terminated);
    // The report as it shows: read, and answered only in the first case.
    bool alone = false;
    bool windowHidden = false;
    qint64 reportAtMs = -1;
    QElapsedTimer clock;
    const TFMain* const window = w.get(); // (w is null while the window goes)
    reportAnswer = whenModal(
        [&](QWidget* box) {
            reportAtMs = clock.elapsed();
            report = readBox(qobject_cast<QMessageBox*>(box));
            alone = box->parentWidget() == nullptr;
            windowHidden = !window->isVisible();
            if (answered)
                pressBoxButton(qobject_cast<QMessageBox*>(box), QStringLiteral("OK"));
        },
        120000);
    clock.start();
    w.reset();
    const qint64 goneMs = clock.elapsed();
    qInfo("the report came %lld ms after the quit, the window had gone %lld ms after it "
          "(bounds: %d ms for the job, %d ms for the report)",
          reportAtMs, goneMs, PrintPipeline::closingLimitMs() + PrintPipeline::abandonLimitMs,
          PrintPipeline::lateReportLimitMs());
    server->resume();
    QVERIFY(report.shown);
    QCOMPARE(report.title, QStringLiteral("Corvane"));
    QCOMPARE(report.text, QStringLiteral("Printer selected is not valid."));
    QVERIFY(alone);
    QVERIFY(windowHidden);
    QVERIFY(reportAtMs <= PrintPipeline::closingLimitMs() + PrintPipeline::abandonLimitMs);
    // Not answered, the box went by itself, at its time.
    if (!answered)
        QVERIFY2(goneMs >= reportAtMs + lateReportMs - 100, qPrintable(QString::number(goneMs)));
    QVERIFY(goneMs <= PrintPipeline::closingLimitMs() + PrintPipeline::abandonLimitMs +
                          PrintPipeline::lateReportLimitMs() + 2000);
    for (const QWidget* top : QApplication::topLevelWidgets())
        QVERIFY2(!top->isVisible(), qPrintable(top->objectName()));
    QVERIFY(!Printer::instance().printing());
    QCOMPARE(PrintPipeline::jobsLeftBehind(), 0);
    QCOMPARE(temp.files(), QStringList());
    QVERIFY(waitForIdleServer());
    QCOMPARE(lastServerJobId(), before);
}

// Quit while the job's spool folder hangs (a file system frozen, as a network folder that stops
// answering): the job's step waits for the folder and never looks whether it is to give up. The
// window goes within its bound all the same, the failure is told, and the job is left to end on
// its own: once the folder answers again, it stops, leaving nothing there and sending nothing.
void TstPrintPipelineCups::quitWhileTheSpoolFolderHangs() {
    SmallDisk disk(qint64(32) << 20);
    if (!disk.ok())
        SKIP_OR_FAIL(qPrintable(disk.error()));
    const QByteArray tempBefore = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(disk.path()));
    const auto tempBack = qScopeGuard([&] { qputenv("TMPDIR", tempBefore); });
    openOptions({bigQuarters(600, 400)});
    const int before = lastServerJobId();
    const int leftBefore = PrintPipeline::jobsLeftBehind();
    int code = -1;
    const QString frozen =
        runTool(QStringLiteral("fsfreeze"), {QStringLiteral("-f"), disk.path()}, &code);
    QVERIFY2(code == 0, qPrintable(frozen));
    auto thaw = qScopeGuard([&] {
        runTool(QStringLiteral("fsfreeze"), {QStringLiteral("-u"), disk.path()});
    });
    bool terminated = false;
    w->TerminateApplication = [&terminated] { terminated = true; };
    startPrint();
    QVERIFY2(!report.shown, qPrintable(report.text));
    QVERIFY(w->printJobOpen());
    reportAnswer.disarm();
    {
        const auto answer = answerBox(QStringLiteral("&Yes"));
        QTest::mouseClick(w->JvWizard1->button(bkCancel), Qt::LeftButton);
    }
    QVERIFY(terminated);
    // (The report comes after the job's bound, longer than answerBox waits.)
    reportAnswer = whenModal(
        [this](QWidget* box) {
            report = readBox(qobject_cast<QMessageBox*>(box));
            pressBoxButton(qobject_cast<QMessageBox*>(box), QStringLiteral("OK"));
        },
        120000);
    QElapsedTimer clock;
    clock.start();
    w.reset();
    const qint64 goneMs = clock.elapsed();
    const int bound = PrintPipeline::closingLimitMs() + PrintPipeline::abandonLimitMs;
    qInfo("the window had gone %lld ms after the quit (bound %d ms and the report's %d ms)", goneMs,
          bound, PrintPipeline::lateReportLimitMs());
    QVERIFY(report.shown);
    QCOMPARE(report.text, QStringLiteral("Printer selected is not valid."));
    QCOMPARE(PrintPipeline::jobsLeftBehind(), leftBefore + 1);
    QVERIFY2(goneMs >= PrintPipeline::closingLimitMs() &&
                 goneMs <= bound + PrintPipeline::lateReportLimitMs() + 2000,
             qPrintable(QString::number(goneMs)));
    QVERIFY(!Printer::instance().printing());
    QCOMPARE(screenCursor(), ScreenCursor::Default);

    thaw.dismiss();
    QCOMPARE(runTool(QStringLiteral("fsfreeze"), {QStringLiteral("-u"), disk.path()}, &code),
             QString());
    QCOMPARE(code, 0);
    // The job left behind gets its spool file once the folder answers, and stops there.
    QTest::qWait(1000);
    QTRY_COMPARE_WITH_TIMEOUT(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden),
                              QStringList(), 30000);
    QVERIFY(waitForIdleServer());
    QCOMPARE(lastServerJobId(), before);
}

void TstPrintPipelineCups::jobEndsWhileLoadingGoesOn_data() {
    QTest::addColumn<bool>("fails");
    QTest::newRow("job gets through") << false;
    QTest::newRow("job fails") << true;
}

// The job waits for the server until photos are being added; it ends while they still are. Its
// end takes away its own hourglass, not the loading's; a failure's report does not show inside the
// loading's wait (where input meant for the window would reach it), but once the loading has
// ended.
void TstPrintPipelineCups::jobEndsWhileLoadingGoesOn() {
    QFETCH(bool, fails);
    QTemporaryDir dir;
    QStringList files;
    for (int i = 0; i < 3; ++i) {
        files.append(dir.filePath(QStringLiteral("more%1.bmp").arg(i)));
        QVERIFY(bigQuarters(300, 200, i).save(files.last()));
    }
    openOptions({bigQuarters(6000, 4000)});
    startPrint();
    QVERIFY(w->printJobOpen());
    server->pause();
    bool killed = false;
    const auto restarted = qScopeGuard([&] {
        if (killed && !server->answers())
            server->start(); // (for the tests after a failed one)
    });
    bool endedWhileLoading = false;
    bool reportedWhileLoading = false;
    ScreenCursor afterTheJob = ScreenCursor::Default;
    connect(w->ProgressBar1, &QProgressBar::valueChanged, w.get(), [&](int value) {
        if (value != 1)
            return;
        if (fails) {
            // The server goes: the job fails at once.
            server->stop(SIGKILL);
            killed = true;
        } else {
            server->resume();
        }
        QDeadlineTimer deadline(120000);
        while (w->printJobOpen() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        afterTheJob = screenCursor();
        // A report would have shown by now.
        QTest::qWait(300);
        endedWhileLoading = !w->printJobOpen() && w->isLoadingPhotos();
        reportedWhileLoading = report.shown;
    });
    w->addPhotoFiles(files);
    QVERIFY(endedWhileLoading);
    QVERIFY(!reportedWhileLoading);
    QCOMPARE(afterTheJob, ScreenCursor::HourGlass);
    QCOMPARE(w->ListView1->count(), 4);
    QCOMPARE(screenCursor(), ScreenCursor::Default);
    QVERIFY(waitForPrintJob(*w));
    if (!fails) {
        QVERIFY2(!report.shown, qPrintable(report.text));
        return;
    }
    QTRY_VERIFY(report.shown);
    QCOMPARE(report.text, QStringLiteral("Printer selected is not valid."));
    QVERIFY2(server->start(), qPrintable(server->errorLog()));
    killed = false;
}

void TstPrintPipelineCups::spoolFileIsThePageOfTheSnapshot_data() {
    QTest::addColumn<QPageSize::PageSizeId>("paper");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<QSize>("resolution");
    QTest::addColumn<QRect>("printable");
    QTest::addColumn<QRect>("target");
    QTest::addColumn<bool>("grey");

    // A4 at 300 dpi: 2480 x 3508; the photo fitted across, centred.
    QTest::newRow("A4 portrait, colour")
        << QPageSize::A4 << false << QSize(300, 300) << QRect(0, 0, 2480, 3508)
        << QRect(0, 928, 2479, 1652) << false;
    QTest::newRow("A4 landscape, grey")
        << QPageSize::A4 << true << QSize(300, 300) << QRect(0, 0, 3508, 2480)
        << QRect(101, 0, 3305, 2479) << true;
    // Letter at 600 x 300 dpi (5100 x 3300), margins of a quarter inch all round: 150 device
    // pixels across, 75 down.
    QTest::newRow("Letter, 600 x 300 dpi, margins, colour")
        << QPageSize::Letter << false << QSize(600, 300) << QRect(150, 75, 4800, 3150)
        << QRect(600, 300, 2400, 1800) << false;
    // A5 at 600 dpi (3496 x 4961) with margins; the photo reaches past the printable area on
    // every side and is cut at its edges.
    QTest::newRow("A5, grey, photo larger than the printable area")
        << QPageSize::A5 << false << QSize(600, 600) << QRect(80, 150, 3336, 4661)
        << QRect(-400, -300, 4000, 5400) << true;
}

void TstPrintPipelineCups::spoolFileIsThePageOfTheSnapshot() {
    QFETCH(QPageSize::PageSizeId, paper);
    QFETCH(bool, landscape);
    QFETCH(QSize, resolution);
    QFETCH(QRect, printable);
    QFETCH(QRect, target);
    QFETCH(bool, grey);

    PrintSnapshot job;
    job.photo = bigQuarters(600, 400);
    job.target = {target.left(), target.top(), target.left() + target.width(),
                  target.top() + target.height()};
    Printer::JobSetup& setup = job.printer;
    setup.title = jobTitle;
    setup.layout =
        QPageLayout(QPageSize(paper), landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                    QMarginsF(), QPageLayout::Point);
    setup.layout.setMode(QPageLayout::FullPageMode);
    setup.resolution = {resolution.width(), resolution.height()};
    setup.printable = printable;
    setup.page = printable.size();
    setup.grey = grey;

    PagePiece piece = pieceStage(job);
    colourStage(piece, nullptr, grey);
    QTemporaryDir folder;
    const SpoolFile spool(folder.path());
    const bool ended = spoolStage(spool, job, piece);
    checkStage(spool, ended);
    // The spool file has no name in its folder: nothing else is there.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    // What it holds, under a name for the tools that read it.
    const QString pdf = folder.filePath(QStringLiteral("job.pdf"));
    {
        QFile in;
        QFile out(pdf);
        QVERIFY(in.open(spool.descriptor(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle));
        QVERIFY(in.seek(0));
        QVERIFY(out.open(QIODevice::WriteOnly));
        QCOMPARE(out.write(in.readAll()), spool.size());
    }

    QCOMPARE(pdfInfo(pdf, QStringLiteral("Title")), jobTitle);
    // The paper in its orientation, in points.
    const QSizeF points = setup.layout.fullRect(QPageLayout::Point).size();
    const QStringList size = pdfInfo(pdf, QStringLiteral("Page size")).split(' ');
    QVERIFY2(size.size() > 3 && std::abs(size[0].toDouble() - points.width()) < 0.5 &&
                 std::abs(size[2].toDouble() - points.height()) < 0.5,
             qPrintable(size.join(' ')));
    const QImage page = rasterise(pdf, rasterDpi);
    checkQuarters(page, quarterBoxes(job.target, printable, setup.resolution), grey);
    if (grey)
        QVERIFY2(largestTint(page) <= 2, qPrintable(QString::number(largestTint(page))));
    else
        QVERIFY(largestTint(page) > 100);
}

void TstPrintPipelineCups::documentThatDoesNotArriveWholeLeavesNoJob() {
    // A spool file that cannot be read to its end: the process's own memory file, which refuses
    // reads at its start. The server has made the job by then.
    const int file = ::open("/proc/self/mem", O_RDONLY | O_CLOEXEC);
    QVERIFY(file >= 0);
    const auto closed = qScopeGuard([file] { ::close(file); });
    const int before = lastServerJobId();
    const std::atomic<bool> abandon{false};
    QCOMPARE(handOverJob(queue, file, jobTitle, JobSettings(), handOverLimitMs(), &abandon), 0);
    QVERIFY(waitForIdleServer());
    // The job is not left waiting for the rest of its document: it was cancelled.
    QList<ServerJob> after;
    for (const ServerJob& j : serverJobs())
        if (j.id > before)
            after.append(j);
    QCOMPARE(after.size(), 1);
    QCOMPARE(after[0].title, jobTitle);
    QCOMPARE(after[0].state, int(IPP_JSTATE_CANCELED));
}

int main(int argc, char** argv) {
    // The suite's own server, before anything asks libcups for printers, with its queue as the
    // default.
    return runWithLoopbackServer<TstPrintPipelineCups>(
        argc, argv, server, jobIdsApart(7000000), {queue, otherQueue},
        {QStringLiteral("Resolution=600dpi"), QStringLiteral("PageSize=A4")});
}

#include "tst_printpipeline_cups.moc"
