// What the photo store costs in memory: the resident size (VmRSS) of a shown main window before
// and after twenty 12-megapixel JPEGs are added through "Add..." (the file dialog answered with
// the twenty files), the last row then selected and the preview painted. The growth is set
// against the photos' own pixel bytes (width x height x 3 each); the store keeps each photo
// decoded once, and the preview shares the stored pixels rather than copying them.
//
// Given a number of seconds, the cache folder is put on an ext4 disk of the bench's own (in a
// sparse file, mounted through a loop device: it needs root) with room for every photo beside
// what the store leaves free, and the bytes written to that disk are counted: from the start of
// the adding to the given seconds after it, which is what the system writes of its own accord
// while memory is plentiful, and then what a sync of the disk writes on top.
//
//   bench-memory [photos] [seconds]

#include "app/Application.h"
#include "app/MainUnit.h"
#include "bench/BenchSupport.h"
#include "support/Confinement.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <malloc.h>
#include <memory>
#include <string>

#include <fcntl.h>
#include <unistd.h>

using namespace corvane;
using namespace corvane::bench;

namespace {

double mib(double kib) {
    return kib / 1024;
}

void settle() {
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    initApplication();
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    const int waitSeconds = argc > 2 ? std::max(0, std::atoi(argv[2])) : 0;

    constexpr int w = 4000;
    constexpr int h = 3000;
    QTemporaryDir dir;
    const QStringList files = makePlasmaJpegs(dir.path(), count, w, h, 11, "bench-memory");
    if (files.isEmpty())
        return 1;

    // The disk of the bench's own: the photos' pixels, the larger of 10 % and 2 GiB, and a
    // margin.
    std::unique_ptr<test::SmallDisk> disk;
    std::unique_ptr<test::CacheHome> cache;
    if (waitSeconds > 0) {
        const qint64 pixels = qint64(count) * w * h * 3;
        disk = std::make_unique<test::SmallDisk>((pixels + (qint64(3) << 30)) * 10 / 9);
        if (!disk->ok()) {
            std::fprintf(stderr, "bench-memory: %s\n", qPrintable(disk->error()));
            return 1;
        }
        ::syncfs(::open(QFile::encodeName(disk->path()).constData(), O_RDONLY | O_CLOEXEC));
        cache = std::make_unique<test::CacheHome>(disk->path());
    }
    const qint64 writtenBefore = disk ? disk->bytesWritten() : 0;

    TFMain window;
    window.show();
    window.JvWizard1->setActivePage(window.JvWizardInteriorPage1);
    settle();
    // The dialog once, cancelled: what its first use leaves behind is not the photos'.
    {
        const auto answer = answerFileDialog({}, "bench-memory");
        window.Button1->click();
    }
    settle();

    malloc_trim(0);
    const long before = statusKiB("VmRSS");
    std::ofstream("/proc/self/clear_refs") << "5"; // the peak starts again from here
    QElapsedTimer clock;
    clock.start();
    {
        const auto answer = answerFileDialog(files, "bench-memory");
        window.Button1->click(); // selects the last row, which shows it in the preview
    }
    window.Image1->repaint();
    settle();
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    const long after = statusKiB("VmRSS");
    const long peak = statusKiB("VmHWM");
    malloc_trim(0);
    const long trimmed = statusKiB("VmRSS");

    if (window.PhotoBitmaps.count() != count) {
        std::fprintf(stderr, "bench-memory: %d photos in the store, %d expected\n",
                     window.PhotoBitmaps.count(), count);
        return 1;
    }
    double pixelBytes = 0;
    for (int i = 0; i < count; ++i)
        pixelBytes += 3.0 * window.PhotoBitmaps[i]->width() * window.PhotoBitmaps[i]->height();
    const Bitmap& last = *window.PhotoBitmaps[count - 1];
    const bool shared = window.ListView1->selectedIndex() == count - 1 &&
                        window.Image1->hasPicture() &&
                        window.Image1->picture().image().constBits() == last.image().constBits();

    const double growth = double(after - before) * 1024;
    const double ratio = growth / pixelBytes;
    std::printf("\n%d photos of %d x %d added through Add... in %.2f s\n", count, w, h, seconds);
    std::printf("resident before:              %9.1f MiB\n", mib(double(before)));
    std::printf("resident after:               %9.1f MiB\n", mib(double(after)));
    std::printf("  after malloc_trim:          %9.1f MiB\n", mib(double(trimmed)));
    std::printf("peak while adding:            %9.1f MiB\n", mib(double(peak)));
    std::printf("growth:                       %9.1f MiB\n", growth / 1048576);
    std::printf("photos' pixels (w x h x 3):   %9.1f MiB\n", pixelBytes / 1048576);
    std::printf("growth / pixels:              %9.3f   (after malloc_trim %.3f)\n", ratio,
                double(trimmed - before) * 1024 / pixelBytes);
    std::printf("peak rise / pixels:           %9.3f\n", double(peak - before) * 1024 / pixelBytes);
    std::printf("preview shares the stored pixels (constBits equal): %s\n", shared ? "yes" : "NO");
    std::printf("goal: growth / pixels <= 1.1: %s\n", ratio <= 1.1 ? "met" : "MISSED");
    if (disk) {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < waitSeconds * 1000 - qint64(seconds * 1000))
            QApplication::processEvents(QEventLoop::AllEvents, 100);
        const qint64 ownAccord = disk->bytesWritten() - writtenBefore;
        const int fd = ::open(QFile::encodeName(disk->path()).constData(), O_RDONLY | O_CLOEXEC);
        ::syncfs(fd);
        ::close(fd);
        const qint64 synced = disk->bytesWritten() - writtenBefore;
        std::printf("written to the cache folder's disk within %d s of the start: %9.1f MiB "
                    "(%.1f %% of the pixels)\n",
                    waitSeconds, double(ownAccord) / 1048576,
                    100.0 * double(ownAccord) / pixelBytes);
        std::printf("  and after a sync of the disk:                  %9.1f MiB (%.1f %%)\n",
                    double(synced) / 1048576, 100.0 * double(synced) / pixelBytes);
        std::printf("goal: at most 5 %% of the pixels written while memory is plentiful: %s\n",
                    double(ownAccord) <= 0.05 * pixelBytes ? "met" : "MISSED");
    }
    return shared ? 0 : 1;
}
