// How long the window goes without handling events while it asks the print server something,
// with a server that answers and with one that has stopped answering (SIGSTOP). The server is a
// cupsd of the benchmark's own on a loopback port with two PDF queues; the machine's D-Bus is left
// as it is, so listing includes libcups' DNS-SD browse for network printers. Needs root.
//
// It prints, for each step, the longest pause of the event loop (the longest time between two
// passes of a zero-interval timer) over the whole step, the drawing of what the step shows and of
// its report box included, and until its outcome (the list has come, or the report box begins to
// be made), and the time until that outcome:
//   listing:  the print-type page shown (Next on the photo page) and the printer box opened; with
//             a stopped server, watched until well past the listing's limit;
//   choosing: the first printer (the default, on first use) and a printer chosen in the box;
//   look-ups: the panel refreshed by Next on the print-type page, and landscape clicked;
//   question: "Print..." until its confirmation box is made (answered No).
// A stopped server is let go at the latest a few seconds after the step's limit.
//
//   bench-servercalls [rounds]

#include "BenchPrint.h"
#include "app/Application.h"
#include "app/MainUnit.h"
#include "platform/printing/Printer.h"
#include "platform/printing/ServerCall.h"
#include "support/EventGap.h"
#include "support/IppEverywhere.h"

#include <QAbstractButton>
#include <QApplication>
#include <QChildEvent>
#include <QComboBox>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QRadioButton>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

using namespace corvane;
using namespace corvane::test;

namespace {

// Stops the server until it goes, and at the latest after holdMs, so that a window that waits
// on the server for good shows as one long pause.
class Stopped {
public:
    Stopped(LoopbackPrintServer& server, int holdMs) : server_(server) {
        server_.pause();
        watchdog_ = std::thread([this, holdMs] {
            std::unique_lock lock(mutex_);
            if (!over_.wait_for(lock, std::chrono::milliseconds(holdMs), [&] { return ended_; }))
                server_.resume();
        });
    }
    ~Stopped() {
        {
            const std::lock_guard lock(mutex_);
            ended_ = true;
        }
        over_.notify_all();
        watchdog_.join();
        server_.resume();
    }
    Stopped(const Stopped&) = delete;
    Stopped& operator=(const Stopped&) = delete;

private:
    LoopbackPrintServer& server_;
    std::thread watchdog_;
    std::mutex mutex_;
    std::condition_variable over_;
    bool ended_ = false;
};

// The longest time the event loop went without handling events since start(), the pause going on
// now included: a zero-interval timer that ticks whenever the loop is free.
class PauseMeter {
public:
    PauseMeter() {
        tick_.setInterval(0);
        QObject::connect(&tick_, &QTimer::timeout, [this] { note(); });
    }
    void start() {
        clock_.start();
        last_ = 0;
        longest_ = 0;
        tick_.start();
    }
    // Stops measuring; the longest pause until now, in milliseconds.
    double stop() {
        note();
        tick_.stop();
        return longest_ / 1e6;
    }

private:
    void note() {
        const qint64 now = clock_.nsecsElapsed();
        longest_ = std::max(longest_, now - last_);
        last_ = now;
    }
    QTimer tick_;
    QElapsedTimer clock_;
    qint64 last_ = 0;
    qint64 longest_ = 0;
};

struct Outcome {
    double longestGapMs = 0; // from the step on until its outcome, the report box included
    double waitGapMs = -1;   // until the list came or the report box began to be made
    double outcomeMs = -1;   // until then; -1: the list did not come
    QString message;
};

// Notes when a window is first made over the main window (the error report).
class BoxMade : public QObject {
public:
    explicit BoxMade(std::function<void()> made) : made_(std::move(made)) {
        qApp->installEventFilter(this);
    }
    ~BoxMade() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::ChildAdded && made_) {
            QObject* child = static_cast<QChildEvent*>(event)->child();
            if (child->isWidgetType() && static_cast<QWidget*>(child)->isWindow())
                std::exchange(made_, nullptr)();
        }
        return false;
    }

private:
    std::function<void()> made_;
};

// Lets the event loop run until done() or untilMs have passed.
void runUntil(const QElapsedTimer& clock, const std::function<bool()>& done, int untilMs) {
    while (!done() && clock.elapsed() < untilMs)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Runs a step, measuring the event loop; the message box it shows is read and closed (by the
// button of the caption answer, else its first one). With listing, the outcome is the end of
// every question to the server; the loop is watched until then, or until watchMs.
Outcome measure(const std::function<void()>& step, bool listing, int watchMs,
                const QString& answerWith = QString()) {
    Outcome o;
    PauseMeter whole, waiting;
    QElapsedTimer clock;
    const BoxMade made([&] {
        o.waitGapMs = waiting.stop();
        o.outcomeMs = clock.nsecsElapsed() / 1e6;
    });
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        o.message = box->text();
        QAbstractButton* button = box->buttons().first();
        for (QAbstractButton* b : box->buttons())
            if (b->text() == answerWith)
                button = b;
        button->click();
    });
    answer.start(5);
    whole.start();
    waiting.start();
    clock.start();
    step();
    if (listing) {
        runUntil(
            clock, [] { return serverCallsRunning() == 0; }, watchMs);
        o.waitGapMs = waiting.stop();
        if (serverCallsRunning() == 0)
            o.outcomeMs = clock.nsecsElapsed() / 1e6;
        runUntil(
            clock, [] { return false; }, std::max<int>(clock.elapsed() + 50, watchMs));
    }
    o.longestGapMs = whole.stop();
    return o;
}

void waitQuiet() {
    QElapsedTimer clock;
    clock.start();
    runUntil(
        clock, [] { return serverCallsRunning() == 0; }, 60000);
}

void print(const char* what, const std::vector<Outcome>& runs) {
    std::vector<double> gaps, waitGaps, times;
    for (const Outcome& o : runs) {
        gaps.push_back(o.longestGapMs);
        if (o.waitGapMs >= 0)
            waitGaps.push_back(o.waitGapMs);
        if (o.outcomeMs >= 0)
            times.push_back(o.outcomeMs);
    }
    std::printf("%s\n    longest pause median %6.1f ms, max %6.1f ms", what, bench::median(gaps),
                *std::max_element(gaps.begin(), gaps.end()));
    if (!waitGaps.empty())
        std::printf("; until the outcome: median %6.1f ms, max %6.1f ms", bench::median(waitGaps),
                    *std::max_element(waitGaps.begin(), waitGaps.end()));
    if (!times.empty())
        std::printf("; outcome after median %7.1f ms", bench::median(times));
    else
        std::printf("; no outcome");
    if (!runs.back().message.isEmpty())
        std::printf(": \"%s\"", qPrintable(runs.back().message));
    std::printf(" (%zu runs)\n", runs.size());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    LoopbackPrintServer server;
    const QString a4 = QStringLiteral("bench-a4");
    const QString letter = QStringLiteral("bench-letter");
    if (!server.setUp(a4, {QStringLiteral("PageSize=A4")}) ||
        !server.addPdfQueue(letter, {QStringLiteral("PageSize=Letter")}))
        return 1;
    server.useAsServer();
    QApplication app(argc, argv);
    initApplication();
    const int rounds = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 10;
    std::printf("limits: listing %d ms, choosing %d ms, look-up %d ms\n", serverLimit::listing,
                serverLimit::choosing, serverLimit::lookUp);

    TFMain w;
    w.show();
    bench::storePhoto(w, QImage(400, 300, QImage::Format_RGB888), QStringLiteral("/photos/a.jpg"));
    auto press = [&](ButtonKind kind) { w.JvWizard1->button(kind)->click(); };
    auto choose = [&](const QString& name) {
        const int i = w.ComboBox1->findText(name);
        w.ComboBox1->setCurrentIndex(i);
        Q_EMIT w.ComboBox1->activated(i);
    };
    w.JvWizard1->setActivePage(w.JvWizardInteriorPage1);

    // The default printer on first use, the server stopped.
    press(bkNext);
    waitQuiet();
    Outcome firstUse;
    {
        const Stopped stopped(server, serverLimit::choosing + 4000);
        firstUse = measure([&] { press(bkNext); }, false, 0);
    }
    waitQuiet();
    print("stopped: first use (default printer)", {firstUse});
    press(bkNext);
    waitQuiet();

    // Answering server.
    std::vector<Outcome> shown, opened, refreshed, chosen, asked;
    for (int r = 0; r < rounds; ++r) {
        press(bkBack);
        waitQuiet();
        press(bkBack);
        shown.push_back(measure([&] { press(bkNext); }, true, 10000));
        refreshed.push_back(measure([&] { press(bkNext); }, false, 0));
        opened.push_back(measure([&] { w.ComboBox1->showPopup(); }, true, 10000));
        w.ComboBox1->hidePopup();
        chosen.push_back(measure([&] { choose(r % 2 ? a4 : letter); }, false, 0));
        asked.push_back(measure([&] { w.Button9->click(); }, false, 0, QStringLiteral("&No")));
    }
    print("answering: print-type page shown (listing)", shown);
    print("answering: printer box opened (listing)", opened);
    print("answering: print-type page's Next (refresh)", refreshed);
    print("answering: printer chosen in the box", chosen);
    print("answering: \"Print...\" until its question", asked);
    choose(a4);

    // Stopped server, each step a few times.
    std::vector<Outcome> sShown, sOpened, sNext, sChosen, sLandscape, sAsked;
    const int stoppedRounds = std::max(1, rounds / 3);
    const int hold = 4000;
    for (int r = 0; r < stoppedRounds; ++r) {
        press(bkBack);
        waitQuiet();
        press(bkBack);
        {
            const Stopped stopped(server, serverLimit::listing + hold);
            sShown.push_back(measure([&] { press(bkNext); }, true, serverLimit::listing + 1000));
        }
        waitQuiet();
        {
            const Stopped stopped(server, serverLimit::lookUp + hold);
            sNext.push_back(measure([&] { press(bkNext); }, false, 0));
        }
        waitQuiet();
        if (w.JvWizard1->activePage() != w.JvWizardInteriorPage4)
            press(bkNext);
        {
            const Stopped stopped(server, serverLimit::listing + hold);
            sOpened.push_back(
                measure([&] { w.ComboBox1->showPopup(); }, true, serverLimit::listing + 1000));
            w.ComboBox1->hidePopup();
        }
        waitQuiet();
        {
            const Stopped stopped(server, serverLimit::lookUp + hold);
            sLandscape.push_back(measure([&] { w.RadioButton5->click(); }, false, 0));
        }
        waitQuiet();
        {
            const Stopped stopped(server, serverLimit::lookUp + hold);
            sAsked.push_back(measure([&] { w.Button9->click(); }, false, 0, QStringLiteral("&No")));
        }
        waitQuiet();
        {
            const Stopped stopped(server, serverLimit::choosing + hold);
            sChosen.push_back(measure([&] { choose(letter); }, false, 0));
        }
        waitQuiet();
        choose(a4);
        w.RadioButton4->click();
    }
    print("stopped: print-type page shown (listing)", sShown);
    print("stopped: printer box opened (listing)", sOpened);
    print("stopped: print-type page's Next (look-up)", sNext);
    print("stopped: printer chosen in the box", sChosen);
    print("stopped: landscape clicked (look-up)", sLandscape);
    print("stopped: \"Print...\" until its question", sAsked);
    return 0;
}
