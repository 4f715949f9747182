// The window while it works on big photos: a 100-megapixel JPEG and a 30000 x 30000 one-bit
// bitmap, through the real window. For each step it prints the longest time the window's event
// loop went without handling events (tests/support/EventGap.h), from the step's start until the
// window has painted what the step showed, and the step's whole time:
//   add bitmap:          "Add..." of the bitmap; the photo page's preview shows it;
//   open duplicate page: "Duplicate this photo..." on the bitmap; the page's preview shows it;
//   print-options page:  the print-type page's Next with the bitmap; the page shows it;
//   confirmation:        "Print..." with the bitmap, until its question shows (answered No);
//   add jpeg:            "Add..." of the JPEG;
//   duplicate 2 x 1:     "Duplicate" of 2 x 1 copies of the JPEG, the sheet shown;
//   done:                "Done", the photo page's preview showing the sheet;
//   un-duplicate:        "Un-duplicate", the JPEG read again and shown.
// Goal: at most 50 ms without events in every step. The print steps use the CUPS queue of
// scripts/start-cups.
//
//   bench-responsive [rounds]

#include "app/Application.h"
#include "app/MainUnit.h"
#include "bench/BenchPrint.h"
#include "bench/BenchSupport.h"
#include "support/EventGap.h"
#include "support/SystemQueue.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace corvane;
using namespace corvane::bench;

namespace {

struct Figure {
    double gapMs;
    double wallMs;
};

// Runs the step and then lets the window paint what it shows (a quarter of a second of events
// after the step, when a paint that scales a picture on the window's thread would show).
Figure measure(const std::function<void()>& step) {
    test::EventGap gap;
    gap.start();
    while (gap.ticks() == 0)
        QApplication::processEvents();
    QElapsedTimer clock;
    clock.start();
    step();
    const double wall = double(clock.nsecsElapsed()) / 1e6;
    QElapsedTimer after;
    after.start();
    while (after.elapsed() < 250)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    gap.stop();
    return {gap.longestMs(), wall};
}

// A 30000 x 30000 one-bit bitmap file: stripes and a frame.
bool writeOneBitBitmap(const QString& path) {
    QImage image(30000, 30000, QImage::Format_Mono);
    if (image.isNull())
        return false;
    image.setColorCount(2);
    image.setColor(0, qRgb(0, 0, 0));
    image.setColor(1, qRgb(255, 255, 255));
    for (int y = 0; y < image.height(); ++y) {
        uchar* line = image.scanLine(y);
        for (qsizetype i = 0; i < image.bytesPerLine(); ++i)
            line[i] = uchar(((y / 97) & 1) ? 0xf0 : 0x3c);
    }
    return image.save(path, "BMP");
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    initApplication();
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    if (!test::systemPdfQueueMissing().isEmpty()) {
        std::fprintf(stderr, "bench-responsive: %s\n", qPrintable(test::systemPdfQueueMissing()));
        return 1;
    }

    QTemporaryDir dir;
    const QString bmp = dir.filePath(QStringLiteral("onebit.bmp"));
    const QString jpeg = dir.filePath(QStringLiteral("hundred.jpg"));
    if (!writeOneBitBitmap(bmp) || !makePhoto(10000, 10000).save(jpeg, "JPEG", 90)) {
        std::fprintf(stderr, "bench-responsive: the photos could not be written\n");
        return 1;
    }

    const std::vector<std::string> order = {"add bitmap",
                                            "open duplicate page",
                                            "print-options page",
                                            "confirmation",
                                            "add jpeg",
                                            "duplicate 2 x 1",
                                            "done",
                                            "un-duplicate"};
    std::map<std::string, std::vector<Figure>> figures;
    for (int round = 0; round < rounds; ++round) {
        TFMain window;
        window.show();
        window.JvWizard1->setActivePage(window.JvWizardInteriorPage1);
        if (!test::useSystemPdfQueue()) {
            std::fprintf(stderr, "bench-responsive: no queue %s\n",
                         qPrintable(test::systemPdfQueue()));
            return 1;
        }
        figures["add bitmap"].push_back(measure([&] { window.addPhotoFiles({bmp}); }));
        figures["open duplicate page"].push_back(measure([&] { window.Button4->click(); }));
        window.Button7->click();
        window.JvWizard1->pressButton(bkNext);
        figures["print-options page"].push_back(
            measure([&] { window.JvWizard1->pressButton(bkNext); }));
        figures["confirmation"].push_back(
            measure([&] { pressPrintAnswering(window, QStringLiteral("&No")); }));
        window.JvWizard1->pressButton(bkBack);
        window.JvWizard1->pressButton(bkBack);

        figures["add jpeg"].push_back(measure([&] { window.addPhotoFiles({jpeg}); }));
        window.Button4->click();
        window.JvSpinEdit1->setValue(2);
        window.JvSpinEdit2->setValue(1);
        window.JvSpinEdit4->setValue(0);
        window.JvSpinEdit3->setValue(0);
        figures["duplicate 2 x 1"].push_back(measure([&] { window.Button5->click(); }));
        figures["done"].push_back(measure([&] { window.Button6->click(); }));
        figures["un-duplicate"].push_back(measure([&] { window.Button4->click(); }));
        window.Button3->click();
    }

    QFile loadavg(QStringLiteral("/proc/loadavg"));
    const QByteArray load = loadavg.open(QIODevice::ReadOnly) ? loadavg.readAll().trimmed() : "?";
    std::printf("\n%d rounds, load average %s\n", rounds, load.constData());
    std::printf("%-20s %12s %12s %12s\n", "step", "gap median", "gap worst", "time median");
    bool met = true;
    for (const std::string& step : order) {
        std::vector<double> gaps;
        std::vector<double> walls;
        double worst = 0;
        for (const Figure& f : figures[step]) {
            gaps.push_back(f.gapMs);
            walls.push_back(f.wallMs);
            worst = std::max(worst, f.gapMs);
        }
        met = met && worst <= 50;
        std::printf("%-20s %9.1f ms %9.1f ms %9.1f ms\n", step.c_str(), median(gaps), worst,
                    median(walls));
    }
    std::printf("goal: at most 50 ms without events in every step: %s\n", met ? "met" : "MISSED");
    return 0;
}
