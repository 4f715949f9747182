// A print server that stops answering (SIGSTOP: it takes connections and answers nothing) while
// the window asks it something: the printers listed when the print-type page is shown and when
// the printer box is opened, the default printer chosen on first use, a printer chosen in the
// box, the panel's look-ups, and "Printer Settings..." with its Properties and OK. Each ends
// within its limit, in the message its step gives (or, for a listing, with the box as it was),
// and the window handles events all the while. Once the server answers again, listing, choosing and
// printing work without starting the program again. The server is a cupsd of the suite's own, on a
// loopback TCP port. Needs root.

#include "app/Application.h"
#include "app/MainUnit.h"
#include "platform/printing/Printer.h"
#include "platform/printing/ServerCall.h"
#include "platform/widgets/Cursor.h"
#include "support/EventGap.h"
#include "support/IppEverywhere.h"
#include "support/TestSupport.h"
#include "tst_printing.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPageSize>
#include <QPushButton>
#include <QRadioButton>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

using namespace corvane;
using namespace corvane::test;

namespace {

// The default queue prints A4, the other one Letter, both at 300 dots per inch.
const QString a4Queue = QStringLiteral("stopped-a4");
const QString letterQueue = QStringLiteral("stopped-letter");
const QString a4Width = QStringLiteral("2479 pixels");
const QString letterWidth = QStringLiteral("2550 pixels");
const QString notSupported = QStringLiteral("Operation not supported on selected printer.");
const QString noDefault = QStringLiteral("There is no default printer currently selected.");

// The window's event loop may pause this long at most, whatever the server does. A server that
// held the window would show a pause as long as the wait itself (seconds).
constexpr double longestGapMs = 250;
// What a message may come after its limit (the report's box is found by polling).
constexpr int lateMs = 1500;

LoopbackPrintServer* server = nullptr;

// What a step did while it was watched.
struct Watched {
    BoxSeen report;
    qint64 reportAtMs = -1; // since the step began
    double longestGapMs = 0;
    QString otherWindow; // the object name of a modal window that was not a message box
};

// Stops the server until resume(), and at the latest after holdMs: a window that waited on the
// server for good would show as one long pause, not as a test that never ends.
class Stopped {
public:
    explicit Stopped(int holdMs) {
        server->pause();
        watchdog_ = std::thread([this, holdMs] {
            std::unique_lock lock(mutex_);
            if (!over_.wait_for(lock, std::chrono::milliseconds(holdMs), [&] { return ended_; })) {
                server->resume();
                lapsed_ = true;
            }
        });
    }
    ~Stopped() { resume(); }
    Stopped(const Stopped&) = delete;
    Stopped& operator=(const Stopped&) = delete;

    // Lets the server go on; true when it stayed stopped until now.
    bool resume() {
        if (watchdog_.joinable()) {
            {
                const std::lock_guard lock(mutex_);
                ended_ = true;
            }
            over_.notify_all();
            watchdog_.join();
            server->resume();
        }
        return !lapsed_;
    }

private:
    std::thread watchdog_;
    std::mutex mutex_;
    std::condition_variable over_;
    bool ended_ = false;
    bool lapsed_ = false;
};

// How long a step's server stays stopped at most: its limit and then some.
int holdFor(int limitMs) {
    return limitMs + 4000;
}

// How many connections to 127.0.0.1:port (or [::1]:port) are established, taken by the server
// or still waiting for it to (each end of one counts).
int connectionsTo(int port) {
    int count = 0;
    for (const QString& table :
         {QStringLiteral("/proc/net/tcp"), QStringLiteral("/proc/net/tcp6")}) {
        QFile file(table);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString end = QStringLiteral(":%1").arg(port, 4, 16, QLatin1Char('0')).toUpper();
        // Fields: number, local address:port, remote address:port, state (01: established).
        for (const QByteArray& line : file.readAll().split('\n')) {
            const QStringList fields =
                QString::fromLatin1(line).simplified().split(QLatin1Char(' '));
            if (fields.size() > 3 && fields[3] == QStringLiteral("01") &&
                (fields[1].endsWith(end) || fields[2].endsWith(end)))
                ++count;
        }
    }
    return count;
}

// Makes another server the one the program sees until it goes, then the suite's own again,
// however the test ends.
class OtherServer {
public:
    explicit OtherServer(const LoopbackPrintServer& other) { other.useOnly(); }
    ~OtherServer() { server->useOnly(); }
    OtherServer(const OtherServer&) = delete;
    OtherServer& operator=(const OtherServer&) = delete;
};

// Of a drop-down list that is open now: the first row that does not show whole in it; empty
// when every row shows whole.
QString rowNotShownWhole(const QComboBox* box) {
    const QAbstractItemView* list = box->view();
    for (int row = 0; row < box->count(); ++row) {
        const QRect item = list->visualRect(list->model()->index(row, 0));
        if (item.top() < 0 || item.bottom() >= list->viewport()->height())
            return QStringLiteral("row %1 from %2 to %3 in a list %4 high")
                .arg(row)
                .arg(item.top())
                .arg(item.bottom())
                .arg(list->viewport()->height());
    }
    return QString();
}

QStringList boxItems(const QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

} // namespace

class TstStoppedServerCups : public QObject {
    Q_OBJECT

    std::unique_ptr<TFMain> w;
    QList<int> printed;

    // Runs a step of the window and keeps its event loop running until at least forMs have
    // passed; the error report it brings is read and closed, its time noted.
    static Watched watch(const std::function<void()>& step, int forMs = 0) {
        Watched seen;
        EventGap gap;
        QElapsedTimer clock;
        const auto answer = whenModal(
            [&](QWidget* modal) {
                seen.reportAtMs = clock.elapsed();
                auto* box = qobject_cast<QMessageBox*>(modal);
                if (!box) {
                    seen.otherWindow = modal->objectName();
                    modal->close();
                    return;
                }
                seen.report = readBox(box);
                pressBoxButton(box, QStringLiteral("OK"));
            },
            60000);
        gap.start();
        // The meter counts from its first tick: a step that held the loop from the start would
        // otherwise go unmeasured.
        while (gap.ticks() == 0)
            QCoreApplication::processEvents();
        clock.start();
        step();
        while (clock.elapsed() < forMs)
            QTest::qWait(10);
        gap.stop();
        seen.longestGapMs = gap.longestMs();
        return seen;
    }

    void next() { w->JvWizard1->button(bkNext)->click(); }
    void back() { w->JvWizard1->button(bkBack)->click(); }
    // Waits until no question to the server is left running (the list asked for when a page
    // was shown has come).
    static bool quiet() {
        QElapsedTimer t;
        t.start();
        while (serverCallsRunning() > 0 && t.elapsed() < 60000)
            QTest::qWait(20);
        drainEvents();
        return serverCallsRunning() == 0;
    }
    // From the photo page to the print-options page with the server answering; the box lists
    // both queues.
    void toOptionsPage() {
        next();
        QVERIFY(quiet());
        next();
        QCOMPARE(w->JvWizard1->activePage(), w->JvWizardInteriorPage4);
        QVERIFY(quiet());
        QTRY_COMPARE(boxItems(w->ComboBox1), (QStringList{a4Queue, letterQueue}));
    }

    // The printer object outlives the window and keeps what an earlier test chose: the A4
    // queue, chosen after the other one, starts from its own defaults.
    void startOnA4Queue() {
        QVERIFY(choosePrinterIn(*w, letterQueue));
        QVERIFY(choosePrinterIn(*w, a4Queue));
        QCOMPARE(Printer::instance().printerName(), a4Queue);
        QCOMPARE(w->Label15->text(), a4Width);
    }

private Q_SLOTS:
    void initTestCase() {
        initApplication();
        QVERIFY(server->addPdfQueue(letterQueue, {QStringLiteral("PageSize=Letter")}));
    }
    void init() {
        QVERIFY(quiet());
        w = std::make_unique<TFMain>();
        w->show();
        next();
        putPhoto(*w, QStringLiteral("/photos/one.jpg"), quartersPhoto(40, 30));
    }
    void cleanupTestCase() {
        // No question is left running into the program's end.
        QVERIFY(quiet());
    }
    void cleanup() {
        w.reset();
        QCOMPARE(screenCursor(), ScreenCursor::Default);
        removePdfsOfJobs(printed);
    }

    void firstUseChoosesNoPrinterWhileStopped();
    void stoppedAtAStep_data();
    void stoppedAtAStep();
    void listFillsInKeepingTheCurrentPrinter();
    void olderListArrivingLastChangesNothing();
    void everythingWorksOnceTheServerAnswersAgain();
    void confirmationAsksAtOnce_data();
    void confirmationAsksAtOnce();
    void settingsDialogWhileStopped();
    void settingsDialogButtonsWhileStopped();
};

void TstStoppedServerCups::firstUseChoosesNoPrinterWhileStopped() {
    // The first use of the printer object in this process: no printer is current yet.
    QVERIFY(Printer::instance().printerName().isEmpty());
    next();
    QVERIFY(quiet());
    Stopped stopped(holdFor(serverLimit::choosing));
    const Watched seen = watch([&] { next(); });
    const int stillAsking = serverCallsRunning();
    QVERIFY(stopped.resume());
    QVERIFY2(seen.report.shown, "no report");
    QCOMPARE(seen.report.text, noDefault);
    QVERIFY2(seen.reportAtMs >= serverLimit::choosing - 50 &&
                 seen.reportAtMs <= serverLimit::choosing + lateMs,
             qPrintable(QString::number(seen.reportAtMs)));
    QVERIFY2(seen.longestGapMs < longestGapMs, qPrintable(QString::number(seen.longestGapMs)));
    // The server still held the question when it was let go.
    QVERIFY(stillAsking > 0);
    QCOMPARE(w->JvWizard1->activePage(), w->JvWizardInteriorPage3);
    QVERIFY(Printer::instance().printerName().isEmpty());
    // Answering again, the server's default becomes current.
    QVERIFY(quiet());
    next();
    QCOMPARE(w->JvWizard1->activePage(), w->JvWizardInteriorPage4);
    QCOMPARE(Printer::instance().printerName(), a4Queue);
    QCOMPARE(w->ComboBox1->currentText(), a4Queue);
    QCOMPARE(w->Label15->text(), a4Width);
}

enum class Step { PhotoPageNext, BoxOpened, PrintTypePageNext, PrinterChosen, LandscapeClicked };

void TstStoppedServerCups::stoppedAtAStep_data() {
    QTest::addColumn<int>("stepNumber");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("message"); // empty: none, the box stays as it was
    QTest::newRow("photo page's Next lists")
        << int(Step::PhotoPageNext) << serverLimit::listing << QString();
    QTest::newRow("opened box lists") << int(Step::BoxOpened) << serverLimit::listing << QString();
    QTest::newRow("print-type page's Next looks up")
        << int(Step::PrintTypePageNext) << serverLimit::lookUp << notSupported;
    QTest::newRow("printer chosen in the box")
        << int(Step::PrinterChosen) << serverLimit::choosing << notSupported;
    QTest::newRow("landscape looks up")
        << int(Step::LandscapeClicked) << serverLimit::lookUp << notSupported;
}

void TstStoppedServerCups::stoppedAtAStep() {
    QFETCH(int, stepNumber);
    const Step step = Step(stepNumber);
    QFETCH(int, limit);
    QFETCH(QString, message);
    toOptionsPage();
    QCOMPARE(Printer::instance().printerName(), a4Queue);
    // To the page the step starts from, with the server answering.
    if (step == Step::PhotoPageNext) {
        back();
        back();
        QCOMPARE(w->JvWizard1->activePage(), w->JvWizardInteriorPage1);
    } else if (step == Step::PrintTypePageNext) {
        back();
    }
    QVERIFY(quiet());
    const QStringList items = boxItems(w->ComboBox1);
    const QString current = w->ComboBox1->currentText();
    const QStringList panel = panelLabels(*w);

    Stopped stopped(holdFor(limit));
    const bool listing = message.isEmpty();
    const Watched seen = watch(
        [&] {
            switch (step) {
            case Step::PhotoPageNext:
            case Step::PrintTypePageNext:
                next();
                break;
            case Step::BoxOpened:
                w->ComboBox1->showPopup();
                break;
            case Step::PrinterChosen:
                QVERIFY(choosePrinterIn(*w, letterQueue));
                break;
            case Step::LandscapeClicked:
                w->RadioButton5->click();
                break;
            }
        },
        // A listing is watched until well after its limit.
        listing ? limit + 1000 : 0);
    const int stillAsking = serverCallsRunning();
    QVERIFY(stopped.resume());
    w->ComboBox1->hidePopup();

    QVERIFY2(seen.longestGapMs < longestGapMs, qPrintable(QString::number(seen.longestGapMs)));
    // The server still held the question when it was let go.
    QVERIFY(stillAsking > 0);
    QCOMPARE(screenCursor(), ScreenCursor::Default);
    if (listing) {
        QVERIFY2(!seen.report.shown, qPrintable(seen.report.text));
        // The page moved on at once.
        QCOMPARE(w->JvWizard1->activePage(),
                 step == Step::PhotoPageNext ? w->JvWizardInteriorPage3 : w->JvWizardInteriorPage4);
        QCOMPARE(boxItems(w->ComboBox1), items);
        QCOMPARE(w->ComboBox1->currentText(), current);
    } else {
        QVERIFY2(seen.report.shown, "no report");
        QCOMPARE(seen.report.text, message);
        QVERIFY2(seen.reportAtMs >= limit - 50 && seen.reportAtMs <= limit + lateMs,
                 qPrintable(QString::number(seen.reportAtMs)));
        QCOMPARE(panelLabels(*w), panel);
    }

    // The same step again, the server answering.
    QVERIFY(quiet());
    switch (step) {
    case Step::PhotoPageNext:
        next();
        QCOMPARE(w->JvWizard1->activePage(), w->JvWizardInteriorPage4);
        QCOMPARE(w->Label15->text(), a4Width);
        break;
    case Step::BoxOpened: {
        const QString added = QStringLiteral("stopped-added");
        QVERIFY(server->addPdfQueue(added));
        w->ComboBox1->showPopup();
        QTRY_VERIFY(w->ComboBox1->findText(added) >= 0);
        w->ComboBox1->hidePopup();
        QCOMPARE(w->ComboBox1->currentText(), a4Queue);
        server->admin(QStringLiteral("lpadmin"), {QStringLiteral("-x"), added});
        break;
    }
    case Step::PrintTypePageNext:
        QCOMPARE(w->JvWizard1->activePage(), w->JvWizardInteriorPage3);
        next();
        QCOMPARE(w->JvWizard1->activePage(), w->JvWizardInteriorPage4);
        QCOMPARE(w->Label15->text(), a4Width);
        break;
    case Step::PrinterChosen:
        // The printer chosen is current, as a printer whose settings cannot be read is; they are
        // read when it is chosen again.
        QCOMPARE(Printer::instance().printerName(), letterQueue);
        QVERIFY(choosePrinterIn(*w, letterQueue));
        QCOMPARE(w->Label15->text(), letterWidth);
        QVERIFY(choosePrinterIn(*w, a4Queue));
        QCOMPARE(w->Label15->text(), a4Width);
        break;
    case Step::LandscapeClicked:
        w->RefreshPrinterInfo();
        QVERIFY(w->RadioButton4->isChecked());
        w->RadioButton5->click();
        QCOMPARE(Printer::instance().orientation(), Orientation::Landscape);
        w->RadioButton4->click();
        QCOMPARE(w->Label15->text(), a4Width);
        break;
    }
}

void TstStoppedServerCups::listFillsInKeepingTheCurrentPrinter() {
    toOptionsPage();
    QVERIFY(choosePrinterIn(*w, letterQueue));
    const QStringList panel = panelLabels(*w);
    QCOMPARE(panel.first(), letterWidth);
    // A queue that sorts first moves the current printer down the list.
    const QString first = QStringLiteral("aaa-stopped-first");
    QVERIFY(server->addPdfQueue(first));
    int chosen = 0;
    connect(w->ComboBox1, &QComboBox::activated, this, [&] { ++chosen; });
    w->ComboBox1->showPopup();
    // Until the list comes, the box shows what it showed.
    QCOMPARE(boxItems(w->ComboBox1), (QStringList{a4Queue, letterQueue}));
    QTRY_COMPARE(boxItems(w->ComboBox1), (QStringList{first, a4Queue, letterQueue}));
    // The open list is laid out again for the items it holds now: each row shows whole.
    QVERIFY(w->ComboBox1->view()->isVisible());
    const QString notWhole = rowNotShownWhole(w->ComboBox1);
    QVERIFY2(notWhole.isEmpty(), qPrintable(notWhole));
    w->ComboBox1->hidePopup();
    QCOMPARE(w->ComboBox1->currentText(), letterQueue);
    QCOMPARE(Printer::instance().printerName(), letterQueue);
    QCOMPARE(Printer::instance().printerIndex(), w->ComboBox1->currentIndex());
    QCOMPARE(chosen, 0);
    QCOMPARE(panelLabels(*w), panel);
    server->admin(QStringLiteral("lpadmin"), {QStringLiteral("-x"), first});
}

void TstStoppedServerCups::olderListArrivingLastChangesNothing() {
    toOptionsPage();
    const QString current = Printer::instance().printerName();
    // The printers are read afresh each time the box opens, and readings may end in any order.
    // A second server, whose list holds one queue more, stands for the list as a later reading
    // finds it.
    LoopbackPrintServer later;
    const QString newer = QStringLiteral("stopped-newer");
    QVERIFY(later.setUp(a4Queue, {QStringLiteral("PageSize=A4")}));
    QVERIFY(later.addPdfQueue(letterQueue, {QStringLiteral("PageSize=Letter")}));
    QVERIFY(later.addPdfQueue(newer));
    {
        Stopped stopped(holdFor(serverLimit::listing));
        // The first reading, held by the stopped server once it has connected.
        const int connections = connectionsTo(server->port());
        w->ComboBox1->showPopup();
        w->ComboBox1->hidePopup();
        QTRY_VERIFY(connectionsTo(server->port()) > connections);
        {
            // The second reading begins later and ends first.
            const OtherServer otherServer(later);
            w->ComboBox1->showPopup();
            QTRY_COMPARE(boxItems(w->ComboBox1), (QStringList{a4Queue, letterQueue, newer}));
            w->ComboBox1->hidePopup();
        }
        // The first reading was still held when the second one's list came.
        QVERIFY(serverCallsRunning() > 0);
        QVERIFY(stopped.resume());
    }
    // The first reading's list arrives now, within its limit, and is older than the one shown.
    QVERIFY(quiet());
    QCOMPARE(boxItems(w->ComboBox1), (QStringList{a4Queue, letterQueue, newer}));
    QCOMPARE(w->ComboBox1->currentText(), current);
    QCOMPARE(Printer::instance().printerName(), current);
}

void TstStoppedServerCups::everythingWorksOnceTheServerAnswersAgain() {
    toOptionsPage();
    // Every question in vain: a listing, a choice, a look-up.
    {
        Stopped stopped(holdFor(2 * serverLimit::choosing));
        w->ComboBox1->showPopup();
        w->ComboBox1->hidePopup();
        Watched seen = watch([&] { QVERIFY(choosePrinterIn(*w, letterQueue)); });
        QCOMPARE(seen.report.text, notSupported);
        seen = watch([&] { w->RadioButton5->click(); });
        QCOMPARE(seen.report.text, notSupported);
        QVERIFY(stopped.resume());
    }

    // A queue made while the program runs shows it is listed afresh.
    const QString added = QStringLiteral("stopped-after");
    QVERIFY(server->addPdfQueue(added));
    w->ComboBox1->showPopup();
    QTRY_VERIFY(w->ComboBox1->findText(added) >= 0);
    w->ComboBox1->hidePopup();
    QVERIFY(choosePrinterIn(*w, a4Queue));
    QCOMPARE(Printer::instance().printerName(), a4Queue);
    QCOMPARE(w->Label15->text(), a4Width);
    QVERIFY(w->RadioButton4->isChecked());

    const int before = lastServerJobId();
    const PrintBoxes boxes = pressPrint(*w, QStringLiteral("&Yes"));
    QVERIFY2(!boxes.report.shown, qPrintable(boxes.report.text));
    QVERIFY(waitForIdleServer());
    const QList<ServerJob> done = completedJobsAfter(before, QStringLiteral("Corvane Job"));
    QCOMPARE(done.size(), 1);
    QCOMPARE(done[0].printer, a4Queue);
    printed.append(done[0].id);
    server->admin(QStringLiteral("lpadmin"), {QStringLiteral("-x"), added});
}

void TstStoppedServerCups::confirmationAsksAtOnce_data() {
    QTest::addColumn<bool>("printerRead");
    QTest::newRow("printer read before the server stopped") << true;
    QTest::newRow("printer chosen while the server was stopped") << false;
}

// "Print..." asks its question at once whatever the server does: the picture of the page is
// drawn from what is known of the printer (the same picture as with the server answering), and
// left out when nothing is known; no question goes to the server before the box shows.
void TstStoppedServerCups::confirmationAsksAtOnce() {
    QFETCH(bool, printerRead);
    toOptionsPage();
    QVERIFY(quiet());
    const PrintBoxes answering = pressPrint(*w, QStringLiteral("&No"));
    QVERIFY(answering.confirmation.shown);
    QVERIFY(!answering.picture.isNull());

    Stopped stopped(holdFor(serverLimit::choosing + serverLimit::lookUp));
    if (!printerRead) {
        const Watched seen = watch([&] { QVERIFY(choosePrinterIn(*w, letterQueue)); });
        QCOMPARE(seen.report.text, notSupported);
    }
    const int asked = serverCallsStarted();
    int askedAtQuestion = -1;
    QElapsedTimer clock;
    clock.start();
    qint64 questionAtMs = -1;
    const PrintBoxes seen = pressPrint(*w, QStringLiteral("&No"), [&] {
        questionAtMs = clock.elapsed();
        askedAtQuestion = serverCallsStarted();
    });
    QVERIFY(stopped.resume());
    qInfo("question after %lld ms", questionAtMs);
    QVERIFY(seen.confirmation.shown);
    QCOMPARE(seen.confirmation.title, QStringLiteral("Confirm"));
    QVERIFY2(!seen.report.shown, qPrintable(seen.report.text));
    QCOMPARE(askedAtQuestion, asked);
    if (printerRead)
        QCOMPARE(seen.picture, answering.picture);
    else
        QVERIFY(seen.picture.isNull());
    QCOMPARE(screenCursor(), ScreenCursor::Default);
}

void TstStoppedServerCups::settingsDialogWhileStopped() {
    toOptionsPage();
    startOnA4Queue();
    const QStringList panel = panelLabels(*w);
    // What the dialog shows is read before it opens: it does not open, and the step's message
    // comes within the limit of reading a printer.
    Stopped stopped(holdFor(serverLimit::choosing));
    const Watched seen = watch([&] { w->Button8->click(); });
    const int stillAsking = serverCallsRunning();
    QVERIFY(stopped.resume());
    qInfo("the report after %lld ms; the window's longest pause %.1f ms", seen.reportAtMs,
          seen.longestGapMs);
    QVERIFY2(seen.longestGapMs < longestGapMs, qPrintable(QString::number(seen.longestGapMs)));
    QVERIFY2(seen.otherWindow.isEmpty(), qPrintable(seen.otherWindow));
    QVERIFY2(seen.report.shown, "no report");
    QCOMPARE(seen.report.text, notSupported);
    QVERIFY2(seen.reportAtMs >= serverLimit::choosing - 50 &&
                 seen.reportAtMs <= serverLimit::choosing + lateMs,
             qPrintable(QString::number(seen.reportAtMs)));
    QVERIFY(stillAsking > 0);
    QCOMPARE(screenCursor(), ScreenCursor::Default);
    QCOMPARE(panelLabels(*w), panel);
    QCOMPARE(Printer::instance().printerName(), a4Queue);

    // Answering again, the dialog opens on the current printer.
    QVERIFY(quiet());
    QString opened;
    const auto answer = whenModal([&](QWidget* modal) {
        if (auto* printers = modal->findChild<QComboBox*>(QStringLiteral("printers")))
            opened = printers->currentText();
        if (auto* buttons = modal->findChild<QDialogButtonBox*>())
            buttons->button(QDialogButtonBox::Cancel)->click();
        else
            modal->close();
    });
    w->Button8->click();
    QCOMPARE(opened, a4Queue);
}

void TstStoppedServerCups::settingsDialogButtonsWhileStopped() {
    toOptionsPage();
    startOnA4Queue();
    // The dialog opens with the server answering; it stops while the dialog is open. Properties
    // opens at once, Letter is chosen there, and OK on both takes it without the server: the
    // panel's refresh that follows ends in its look-up's message.
    std::optional<Stopped> stopped;
    EventGap gap;
    QElapsedTimer clock;
    qint64 propertiesAtMs = -1;
    bool letterOffered = false;
    Watched seen;
    auto properties = std::make_shared<ModalAnswer>();
    auto report = std::make_shared<ModalAnswer>();
    const auto setup = whenModal([&](QWidget* modal) {
        auto* button = modal->findChild<QAbstractButton*>(QStringLiteral("properties"));
        if (!button) {
            seen.otherWindow = modal->objectName();
            modal->close();
            return;
        }
        stopped.emplace(holdFor(serverLimit::choosing + serverLimit::lookUp));
        gap.start();
        clock.start();
        *properties = whenModal([&, modal](QWidget* open) {
            propertiesAtMs = clock.elapsed();
            if (auto* sizes = open->findChild<QComboBox*>(QStringLiteral("pageSizeCombo")))
                for (int i = 0; i < sizes->count(); ++i)
                    if (sizes->itemData(i).value<QPageSize>().id() == QPageSize::Letter) {
                        sizes->setCurrentIndex(i);
                        letterOffered = true;
                    }
            *report = whenModal(
                [&](QWidget* box) {
                    seen.reportAtMs = clock.elapsed();
                    if (auto* message = qobject_cast<QMessageBox*>(box)) {
                        seen.report = readBox(message);
                        pressBoxButton(message, QStringLiteral("OK"));
                    } else {
                        seen.otherWindow = box->objectName();
                        box->close();
                    }
                },
                60000);
            open->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
            modal->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
        button->click();
    });
    w->Button8->click();
    gap.stop();
    const int stillAsking = serverCallsRunning();
    QVERIFY(stopped);
    QVERIFY(stopped->resume());
    qInfo("Properties open after %lld ms, the report after %lld ms; the window's longest pause "
          "%.1f ms",
          propertiesAtMs, seen.reportAtMs, gap.longestMs());
    QVERIFY(letterOffered);
    // Properties opened at once, and the window was never held.
    QVERIFY2(propertiesAtMs >= 0 && propertiesAtMs < 1000,
             qPrintable(QString::number(propertiesAtMs)));
    QVERIFY2(gap.longestMs() < longestGapMs, qPrintable(QString::number(gap.longestMs())));
    QVERIFY2(seen.otherWindow.isEmpty(), qPrintable(seen.otherWindow));
    QVERIFY2(seen.report.shown, "no report");
    QCOMPARE(seen.report.text, notSupported);
    QVERIFY2(seen.reportAtMs <= serverLimit::lookUp + lateMs,
             qPrintable(QString::number(seen.reportAtMs)));
    QVERIFY(stillAsking > 0);
    QCOMPARE(screenCursor(), ScreenCursor::Default);
    // The choice was taken: answering again, the panel shows Letter on the A4 queue.
    QVERIFY(quiet());
    w->RefreshPrinterInfo();
    QCOMPARE(Printer::instance().printerName(), a4Queue);
    QCOMPARE(w->Label15->text(), letterWidth);
}

int main(int argc, char** argv) {
    // The suite's own server, the only one the program sees, before anything asks for printers;
    // its jobs numbered apart from those of other servers writing to the same PDF folder.
    LoopbackPrintServer own(jobIdsApart(6000000));
    if (!own.setUp(a4Queue, {QStringLiteral("PageSize=A4")}))
        return 1;
    server = &own;
    own.useOnly();
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TstStoppedServerCups test;
    const int result = QTest::qExec(&test, argc, argv);
    server = nullptr;
    return result;
}

#include "tst_stoppedserver_cups.moc"
