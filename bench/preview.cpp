// Showing a 50-megapixel photo in the photo page's preview: the time from selecting its row
// (the list's change notification runs ListView1Change, which gives Image1 the photo) to the
// end of Image1's repaint. The first time the preview's scaled form is made from the full
// photo; after another row has been selected and then the photo's row again, the scaled form is
// found again and only drawn. The scaling alone is timed as well, made afresh each round, with
// the processor time of the thread beside the wall time (a busy machine stretches the latter).
//
//   bench-preview [rounds]

#include "app/Application.h"
#include "app/MainUnit.h"
#include "bench/BenchSupport.h"
#include "photos/LoadPhoto.h"
#include "platform/widgets/ImageView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <ctime>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace corvane;
using namespace corvane::bench;

namespace {

// Puts the file into the store as "Add..." does, without the dialog.
void addPhoto(TFMain& window, const QString& path) {
    Bitmap* bitmap = window.PhotoBitmaps.appendNew();
    LoadPhotoFile(path, *bitmap);
    const int row = window.ListView1->appendRow(photoFileName(path));
    window.ListView1->appendSubItem(row, PhotoSizeText(*bitmap));
    window.PhotoPaths.append(path);
}

// This thread's processor time in milliseconds.
double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

struct Shown {
    double wall; // milliseconds
    double cpu;  // milliseconds of this thread's processor time
};

// From selecting the row to the end of the preview's repaint.
Shown showRow(TFMain& window, int row) {
    QElapsedTimer clock;
    clock.start();
    const double cpu0 = cpuMs();
    window.ListView1->selectRow(row);
    window.Image1->repaint();
    return {double(clock.nsecsElapsed()) / 1e6, cpuMs() - cpu0};
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    initApplication();
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;

    // The large photo: fractal plasma made at a quarter of each side and enlarged, as a JPEG; a
    // small one to select in between.
    constexpr int w = 8660;
    constexpr int h = 5774;
    QTemporaryDir dir;
    const QString ppm = dir.filePath("large.ppm");
    const QString large = dir.filePath("large.jpg");
    const QString small = dir.filePath("small.jpg");
    std::printf("making a %d x %d JPEG...\n", w, h);
    std::fflush(stdout);
    if (!run("convert",
             {"-seed", "5", "-size", QStringLiteral("%1x%2").arg(w / 4).arg(h / 4),
              "plasma:fractal", "-resize", QStringLiteral("%1x%2!").arg(w).arg(h), ppm}) ||
        !run("cjpeg", {"-quality", "90", "-outfile", large, ppm}) ||
        !run("convert", {"-size", "640x480", "gradient:navy-orange", small})) {
        std::fprintf(stderr, "bench-preview: could not make the photos (convert, cjpeg)\n");
        return 1;
    }
    QFile::remove(ppm);

    TFMain window;
    window.show();
    window.JvWizard1->setActivePage(window.JvWizardInteriorPage1);
    addPhoto(window, small);
    addPhoto(window, large);
    const Bitmap& photo = *window.PhotoBitmaps[1];
    if (photo.width() != w || photo.height() != h) {
        std::fprintf(stderr, "bench-preview: the large photo is %d x %d\n", photo.width(),
                     photo.height());
        return 1;
    }
    showRow(window, 0);
    QApplication::processEvents();

    const Shown first = showRow(window, 1);
    const QRect shown = window.Image1->pictureRect();
    std::vector<double> again;
    for (int i = 0; i < rounds; ++i) {
        showRow(window, 0);
        again.push_back(showRow(window, 1).wall);
    }
    // The scaling alone, made afresh each round (the shown form is not kept here).
    std::vector<double> scaling;
    std::vector<double> scalingCpu;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer clock;
        clock.start();
        const double cpu0 = cpuMs();
        const QImage scaled = scaledPicture(photo.image(), shown.size());
        scalingCpu.push_back(cpuMs() - cpu0);
        scaling.push_back(double(clock.nsecsElapsed()) / 1e6);
        if (scaled.size() != shown.size())
            return 1;
    }
    std::sort(scaling.begin(), scaling.end());
    std::sort(scalingCpu.begin(), scalingCpu.end());
    std::sort(again.begin(), again.end());
    const double median = again[again.size() / 2];

    std::printf("\nphoto %d x %d (%.1f megapixels, %d bits per pixel) in a %d x %d preview, "
                "drawn at %d x %d\n",
                w, h, w * double(h) / 1e6, photo.bitsPerPixel(), window.Image1->width(),
                window.Image1->height(), shown.width(), shown.height());
    std::printf("first selection (scaling):   %9.2f ms (%.2f ms processor time)\n", first.wall,
                first.cpu);
    std::printf("scaling alone (%d rounds):   median %.2f ms (%.2f ms processor time), best "
                "%.2f ms\n",
                rounds, scaling[scaling.size() / 2], scalingCpu[scalingCpu.size() / 2],
                scaling.front());
    std::printf("selected again (%d rounds):  median %.2f ms, best %.2f ms, worst %.2f ms\n",
                rounds, median, again.front(), again.back());
    std::printf("goal: selected again within 20 ms (median): %s\n",
                median <= 20 ? "met" : "MISSED");
    std::printf("goal: first selection within 60 ms: %s\n", first.wall <= 60 ? "met" : "MISSED");
    return 0;
}
