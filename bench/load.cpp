// Loading a selection of forty 12-megapixel JPEGs through "Add..." (the file dialog answered with
// the forty files), on the loading pool (as many workers as cores) against the same selection
// loaded one file at a time (a pool of one), rounds alternating in one run; "Clear" between
// rounds. For each round:
//   - the wall time from the dialog's close (the progress bar is set to 0) to the last row
//     selected and the handler returned;
//   - the longest time the GUI thread went without handling events while the files were loaded
//     (a timer due every millisecond; the largest gap between its runs), and in the clean-up
//     after (selecting the last row, which scales it for the preview);
//   - resident memory (VmRSS) at every progress step against the pixel bytes of the photos in
//     the store by then (w x h x 3 each), and the peak (VmHWM) against all forty.
// The decoding alone, file after file on this thread with nothing else, is timed once for scale.
// With "plain", the pixel store is bypassed: every photo's pixels are plain memory of the heap, as
// if there were no store (what the store costs is the difference).
//
//   bench-load [photos] [rounds] [plain]

#include "app/Application.h"
#include "app/MainUnit.h"
#include "bench/BenchSupport.h"
#include "photos/LoadPhoto.h"
#include "photos/LoadQueue.h"
#include "platform/pixels/PixelStore.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <malloc.h>
#include <vector>

using namespace corvane;
using namespace corvane::bench;

namespace {

struct Round {
    double seconds = 0;      // dialog closed to handler returned
    double loadGapMs = 0;    // longest gap between event handling while loading
    double cleanupGapMs = 0; // ... in the clean-up after the last photo
    double excessMiB = 0;    // most resident memory beyond the stored photos' pixels
    double peakRatio = 0;    // peak rise / all photos' pixel bytes
    double growthRatio = 0;  // rise after the load / all photos' pixel bytes
};

Round loadOnce(TFMain& window, const QStringList& files, double photoBytes) {
    Round r;
    window.Button3->click(); // Clear
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    malloc_trim(0);
    const long before = statusKiB("VmRSS");
    std::ofstream("/proc/self/clear_refs") << "5"; // the peak starts again from here

    QElapsedTimer clock;
    qint64 started = -1;  // the progress bar set to 0: the dialog is closed
    qint64 loaded = -1;   // the bar is empty again: every photo is in
    qint64 lastTick = -1; // the last run of the millisecond timer
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        if (started >= 0 && lastTick >= 0) {
            const double gap = double(now - std::max(lastTick, started)) / 1e6;
            double& worst = loaded < 0 ? r.loadGapMs : r.cleanupGapMs;
            worst = std::max(worst, gap);
        }
        lastTick = now;
    });
    const auto step =
        QObject::connect(window.ProgressBar1, &QProgressBar::valueChanged, [&](int value) {
            if (value == 0) { // the start of the loading, then its end
                (started < 0 ? started : loaded) = clock.nsecsElapsed();
                return;
            }
            const double stored = photoBytes * value / double(files.size());
            const double excess = double(statusKiB("VmRSS") - before) * 1024 - stored;
            r.excessMiB = std::max(r.excessMiB, excess / 1048576);
        });
    // The bar is set back to 0 as the loading starts, after the dialog: that marks the start.
    window.ProgressBar1->setRange(0, 1);
    window.ProgressBar1->setValue(1);
    clock.start();
    ticker.start(1);
    {
        const auto answer = answerFileDialog(files, "bench-load");
        window.Button1->click();
    }
    const qint64 ended = clock.nsecsElapsed();
    ticker.stop();
    QObject::disconnect(step);
    if (lastTick >= 0 && loaded >= 0)
        r.cleanupGapMs = std::max(r.cleanupGapMs, double(ended - std::max(lastTick, loaded)) / 1e6);
    r.seconds = double(ended - started) / 1e9;
    r.peakRatio = double(statusKiB("VmHWM") - before) * 1024 / photoBytes;
    r.growthRatio = double(statusKiB("VmRSS") - before) * 1024 / photoBytes;
    if (window.PhotoBitmaps.count() != files.size())
        std::fprintf(stderr, "bench-load: %d photos in the store, %d expected\n",
                     window.PhotoBitmaps.count(), int(files.size()));
    return r;
}

void print(const char* name, const std::vector<Round>& rounds) {
    std::vector<double> s, lg, cg, ex, pk, gr;
    for (const Round& r : rounds) {
        s.push_back(r.seconds);
        lg.push_back(r.loadGapMs);
        cg.push_back(r.cleanupGapMs);
        ex.push_back(r.excessMiB);
        pk.push_back(r.peakRatio);
        gr.push_back(r.growthRatio);
    }
    std::printf("%-22s time median %6.3f s (min %.3f, max %.3f); longest gap loading median "
                "%5.1f ms (max %.1f), in the clean-up median %5.1f ms (max %.1f)\n",
                name, median(s), *std::min_element(s.begin(), s.end()),
                *std::max_element(s.begin(), s.end()), median(lg),
                *std::max_element(lg.begin(), lg.end()), median(cg),
                *std::max_element(cg.begin(), cg.end()));
    std::printf("%-22s every round:", "");
    for (double t : s)
        std::printf(" %.3f s", t);
    std::printf("\n");
    std::printf("%-22s memory beyond the stored pixels at most %.1f MiB (median of rounds %.1f); "
                "peak rise / pixels %.3f; growth / pixels %.3f\n",
                "", *std::max_element(ex.begin(), ex.end()), median(ex), median(pk), median(gr));
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    initApplication();
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 40;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    const int cores = LoadQueue::poolSize();
    const bool plainMemory = argc > 3 && std::strcmp(argv[3], "plain") == 0;
    pixelstore::setBypassed(plainMemory);

    constexpr int w = 4000;
    constexpr int h = 3000;
    QTemporaryDir dir;
    const QStringList files = makePlasmaJpegs(dir.path(), count, w, h, 7, "bench-load");
    if (files.isEmpty())
        return 1;
    const double photoBytes = 3.0 * w * h * count;

    TFMain window;
    window.show();
    window.JvWizard1->setActivePage(window.JvWizardInteriorPage1);
    {
        const auto answer = answerFileDialog({}, "bench-load"); // the dialog's first use
        window.Button1->click();
    }

    // The longest gap of the same timer with nothing to do for two seconds: what the machine's
    // scheduler alone costs the GUI thread (other programs running), for scale.
    double idleGapMs = 0;
    {
        QElapsedTimer idle;
        qint64 last = -1;
        QTimer ticker;
        ticker.setTimerType(Qt::PreciseTimer);
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            const qint64 now = idle.nsecsElapsed();
            if (last >= 0)
                idleGapMs = std::max(idleGapMs, double(now - last) / 1e6);
            last = now;
        });
        idle.start();
        ticker.start(1);
        while (idle.elapsed() < 2000)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }

    // The decoding alone, for scale.
    QElapsedTimer clock;
    clock.start();
    for (const QString& f : files) {
        Bitmap b;
        LoadPhotoFile(f, b);
    }
    const double plain = double(clock.nsecsElapsed()) / 1e9;

    std::vector<Round> pool;
    std::vector<Round> single;
    std::vector<double> ratios;
    for (int i = 0; i < rounds; ++i) {
        LoadQueue::setPoolSize(0);
        pool.push_back(loadOnce(window, files, photoBytes));
        LoadQueue::setPoolSize(1);
        single.push_back(loadOnce(window, files, photoBytes));
        ratios.push_back(pool.back().seconds / single.back().seconds);
    }
    LoadQueue::setPoolSize(0);

    QFile loadavg(QStringLiteral("/proc/loadavg"));
    const QByteArray load = loadavg.open(QIODevice::ReadOnly) ? loadavg.readAll().trimmed() : "?";
    std::printf("\n%d photos of %d x %d (%.1f MiB of pixels), %d rounds, pool of %d workers "
                "on %d cores, load average %s\n",
                count, w, h, photoBytes / 1048576, rounds, cores, QThread::idealThreadCount(),
                load.constData());
    std::printf("decoding alone, file after file on one thread: %.3f s\n", plain);
    std::printf("pixels: %s\n", plainMemory ? "plain memory of the heap (the store bypassed)"
                                            : "the pixel store's");
    std::printf("longest gap of the millisecond timer with nothing to do (2 s): %.1f ms\n",
                idleGapMs);
    print("pool (Add...)", pool);
    print("one at a time (Add...)", single);
    std::printf("pool / one at a time: median of the rounds' ratios %.3f (", median(ratios));
    for (double r : ratios)
        std::printf(" %.3f", r);
    std::printf(" )\n");
    double worstGap = 0;
    for (const Round& r : pool)
        worstGap = std::max(worstGap, r.loadGapMs);
    std::printf("goal: pool / one at a time <= 0.6 in every round: %s (worst %.3f)\n",
                *std::max_element(ratios.begin(), ratios.end()) <= 0.6 ? "met" : "MISSED",
                *std::max_element(ratios.begin(), ratios.end()));
    std::printf(
        "goal: longest gap while loading < 50 ms: %s (worst of the pool's rounds %.1f ms)\n",
        worstGap < 50 ? "met" : "MISSED", worstGap);
    return 0;
}
