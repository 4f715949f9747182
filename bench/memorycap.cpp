// Photos beyond memory: a selection of 12-megapixel JPEGs (300 by default: 10.8 GB of pixels)
// added through the photo page's loading, with no cap and with the program in a memory control
// group capped at 2 GiB (as desktops confine a program; it needs root), and, for scale, with no
// cap and the pixel store bypassed (every photo's pixels plain memory of the heap, as if there
// were no store), rounds alternating in one run, "Clear" between them. For each round:
//   - the time from the start of the loading to the last row selected;
//   - the peak of the resident memory (VmHWM) and, under the cap, the group's own peak;
//   - the window's longest time without events while the photos were added (a timer due every
//     millisecond; the largest gap between its runs).
// Then, for a photo whose pixels the system has written out (paged out here, as memory that runs
// short does) against the same photo back in memory: its first preview (scaled for the photo
// page) and the piece of the page a print job makes of it (at maximum size on an A4 page at
// 300 dpi, which averages every pixel of the photo down), the two work the window and the job do
// on a photo's pixels.
//
//   bench-memorycap [photos] [cap MiB] [rounds]

#include "app/Application.h"
#include "app/MainUnit.h"
#include "bench/BenchSupport.h"
#include "platform/pixels/PixelStore.h"
#include "platform/widgets/ImageView.h"
#include "print/PrintJob.h"
#include "support/Confinement.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

using namespace corvane;
using namespace corvane::bench;

namespace {

constexpr int photoW = 4000;
constexpr int photoH = 3000;

struct Round {
    double seconds = 0;
    double longestGapMs = 0;
    double peakMiB = 0;      // VmHWM over what was resident before
    double groupPeakMiB = 0; // the control group's peak, under the cap
    double movedMiB = 0;     // photos' pixels moved from memory to the file as memory ran short
    int kept = 0;
};

Round addAll(TFMain& window, const QStringList& files, test::MemoryGroup* group) {
    Round r;
    window.Button3->click(); // Clear
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    const long before = statusKiB("VmRSS");
    const qint64 movedBefore = pixelstore::usage().movedBytes;
    std::ofstream("/proc/self/clear_refs") << "5"; // the peak starts again from here
    if (group && !group->enter())
        std::fprintf(stderr, "bench-memorycap: cannot enter %s\n", qPrintable(group->path()));
    QElapsedTimer clock;
    qint64 last = -1;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        if (last >= 0)
            r.longestGapMs = std::max(r.longestGapMs, double(now - last) / 1e6);
        last = now;
    });
    clock.start();
    ticker.start(1);
    window.addPhotoFiles(files);
    r.seconds = double(clock.nsecsElapsed()) / 1e9;
    ticker.stop();
    r.peakMiB = double(statusKiB("VmHWM") - before) / 1024;
    if (group) {
        r.groupPeakMiB = double(group->peak()) / 1048576;
        group->leave();
    }
    r.kept = window.PhotoBitmaps.count();
    r.movedMiB = double(pixelstore::usage().movedBytes - movedBefore) / 1048576;
    return r;
}

// Writes the pixels out and drops them from memory, as memory that runs short does.
bool pageOut(const QImage& image) {
    const long page = ::sysconf(_SC_PAGESIZE);
    const auto at = reinterpret_cast<std::uintptr_t>(image.constBits());
    void* const start = reinterpret_cast<void*>(at / page * page);
    const std::size_t length = std::size_t(image.sizeInBytes()) + at % page;
    return ::msync(start, length, MS_SYNC) == 0 && ::madvise(start, length, MADV_PAGEOUT) == 0;
}

double msOf(const std::function<void()>& work) {
    QElapsedTimer clock;
    clock.start();
    work();
    return double(clock.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    initApplication();
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
    const qint64 capMiB = argc > 2 ? std::max(256, std::atoi(argv[2])) : 2048;
    const int rounds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 3;

    // Ten photos of their own, each linked to as often as the count needs.
    QTemporaryDir dir;
    const QStringList files =
        linkedPlasmaJpegs(dir.path(), count, photoW, photoH, 5, "bench-memorycap");
    if (files.isEmpty())
        return 1;
    const double pixelMiB = 3.0 * photoW * photoH * count / 1048576;
    test::MemoryGroup group(capMiB << 20);
    if (!group.ok()) {
        std::fprintf(stderr, "bench-memorycap: %s\n", qPrintable(group.error()));
        return 1;
    }
    std::printf("%d photos of %d x %d: %.0f MiB of pixels; cap %lld MiB; cache folder %s\n", count,
                photoW, photoH, pixelMiB, capMiB, qPrintable(pixelstore::cacheFolder()));

    TFMain window;
    window.show();
    window.JvWizard1->setActivePage(window.JvWizardInteriorPage1);
    std::vector<Round> plain;
    std::vector<Round> free;
    std::vector<Round> capped;
    std::vector<double> ratios, freeToPlain, cappedToPlain;
    for (int i = 0; i < rounds; ++i) {
        pixelstore::setBypassed(true);
        plain.push_back(addAll(window, files, nullptr));
        pixelstore::setBypassed(false);
        free.push_back(addAll(window, files, nullptr));
        capped.push_back(addAll(window, files, &group));
        ratios.push_back(capped.back().seconds / free.back().seconds);
        freeToPlain.push_back(free.back().seconds / plain.back().seconds);
        cappedToPlain.push_back(capped.back().seconds / plain.back().seconds);
        std::printf("round %d: plain memory %.2f s, peak +%.0f MiB; no cap %.2f s, peak +%.0f "
                    "MiB, longest gap %.1f ms; cap %.2f s, peak +%.0f MiB (group %.0f MiB), "
                    "longest gap %.1f ms; kept %d, %d and %d\n",
                    i + 1, plain.back().seconds, plain.back().peakMiB, free.back().seconds,
                    free.back().peakMiB, free.back().longestGapMs, capped.back().seconds,
                    capped.back().peakMiB, capped.back().groupPeakMiB, capped.back().longestGapMs,
                    plain.back().kept, free.back().kept, capped.back().kept);
        std::printf("         no cap / plain memory %.3f, cap / plain memory %.3f; moved from "
                    "memory to the file: no cap %.0f MiB, cap %.0f MiB\n",
                    freeToPlain.back(), cappedToPlain.back(), free.back().movedMiB,
                    capped.back().movedMiB);
        std::fflush(stdout);
    }
    std::vector<double> gapsFree, gapsCapped, peaks;
    for (int i = 0; i < rounds; ++i) {
        gapsFree.push_back(free[i].longestGapMs);
        gapsCapped.push_back(capped[i].longestGapMs);
        peaks.push_back(capped[i].groupPeakMiB);
    }
    std::printf("time to add, capped / not: median %.3f (min %.3f, max %.3f)\n", median(ratios),
                *std::min_element(ratios.begin(), ratios.end()),
                *std::max_element(ratios.begin(), ratios.end()));
    std::printf("goal: no cap <= 1.2 x plain memory: %s (worst %.3f); cap <= 2 x plain memory: %s "
                "(worst %.3f)\n",
                *std::max_element(freeToPlain.begin(), freeToPlain.end()) <= 1.2 ? "met" : "MISSED",
                *std::max_element(freeToPlain.begin(), freeToPlain.end()),
                *std::max_element(cappedToPlain.begin(), cappedToPlain.end()) <= 2 ? "met"
                                                                                   : "MISSED",
                *std::max_element(cappedToPlain.begin(), cappedToPlain.end()));
    std::printf("longest gap: no cap median %.1f ms, cap median %.1f ms; the group's peak median "
                "%.0f MiB\n",
                median(gapsFree), median(gapsCapped), median(peaks));

    // A photo written out, against the same photo in memory (the window's photos stay from the
    // last round).
    const int shownSide = 280;
    const QSize page(2480, 3508);
    const PageRect whole{0, 0, 2480, 1860};
    std::vector<double> previewOut, previewIn, pieceOut, pieceIn;
    for (int i = 0; i < 5 && i < window.PhotoBitmaps.count(); ++i) {
        const QImage photo = window.PhotoBitmaps[i]->image();
        const QSize shown = QSize(photoW, photoH).scaled(shownSide, shownSide, Qt::KeepAspectRatio);
        if (!pageOut(photo)) {
            std::perror("bench-memorycap: paging out");
            return 1;
        }
        const double outShare = test::residentShare(photo);
        previewOut.push_back(msOf([&] {
            pixelstore::startReadBack(photo.constBits());
            (void)scaledPicture(photo, shown);
        }));
        previewIn.push_back(msOf([&] { (void)scaledPicture(photo, shown); }));
        pageOut(photo);
        pieceOut.push_back(msOf([&] {
            pixelstore::startReadBack(photo.constBits());
            (void)pieceOnPage(photo, whole, page);
        }));
        pieceIn.push_back(msOf([&] { (void)pieceOnPage(photo, whole, page); }));
        if (i == 0)
            std::printf("(photo 1 paged out: %.0f %% of it left in memory)\n", outShare * 100);
    }
    std::printf("first preview: written out median %.1f ms, in memory median %.1f ms (ratio "
                "%.2f)\n",
                median(previewOut), median(previewIn), median(previewOut) / median(previewIn));
    std::printf("the job's piece of an A4 page at 300 dpi: written out median %.1f ms, in memory "
                "median %.1f ms (ratio %.2f)\n",
                median(pieceOut), median(pieceIn), median(pieceOut) / median(pieceIn));
    window.Button3->click();
    return 0;
}
