// Loading that shows its progress: a selection of 12-megapixel JPEGs (300 by default) added
// through the photo page's loading, "Clear" between rounds. For each round: the time from the
// start of the loading to the last row selected, when the progress window first showed (and how
// many photos were in by then), and the window's longest time without events meanwhile.
//
//   bench-progress [photos] [rounds]

#include "app/Application.h"
#include "app/MainUnit.h"
#include "bench/BenchSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

using namespace corvane;
using namespace corvane::bench;

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    initApplication();
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1;
    constexpr int photoW = 4000;
    constexpr int photoH = 3000;

    // Ten photos of their own, each linked to as often as the count needs.
    QTemporaryDir dir;
    const QStringList files =
        linkedPlasmaJpegs(dir.path(), count, photoW, photoH, 5, "bench-progress");
    if (files.isEmpty())
        return 1;
    std::printf("%d photos of %d x %d; progress window after %d ms of loading at the latest\n",
                count, photoW, photoH, TFMain::loadingProgressAfterMs);

    TFMain window;
    window.show();
    window.JvWizard1->setActivePage(window.JvWizardInteriorPage1);
    for (int round = 1; round <= rounds; ++round) {
        window.Button3->click(); // Clear
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        QElapsedTimer clock;
        double shownS = -1;
        int shownAt = -1;
        double longestGapMs = 0;
        qint64 last = -1;
        QTimer ticker;
        ticker.setTimerType(Qt::PreciseTimer);
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            const qint64 now = clock.nsecsElapsed();
            if (last >= 0)
                longestGapMs = std::max(longestGapMs, double(now - last) / 1e6);
            last = now;
            if (shownS >= 0)
                return;
            const auto* progress =
                window.findChild<QProgressDialog*>(QStringLiteral("LoadingProgress"));
            if (progress && progress->isVisible()) {
                shownS = double(now) / 1e9;
                shownAt = progress->value();
            }
        });
        clock.start();
        ticker.start(1);
        window.addPhotoFiles(files);
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        ticker.stop();
        std::printf("round %d: %.2f s to add, %d kept; progress window at %.2f s (%d photos in); "
                    "longest gap %.1f ms\n",
                    round, seconds, window.PhotoBitmaps.count(), shownS, shownAt, longestGapMs);
        std::fflush(stdout);
    }
    return 0;
}
