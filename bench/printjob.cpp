// The window while a print job runs beside it: a 24-megapixel photo at "Maximum size (center)"
// printed on a driverless IPP Everywhere printer (CUPS's simulator behind a queue made with
// `lpadmin -m everywhere`, A4 at 600 dpi) on a print server of the benchmark's own
// (tests/support/IppEverywhere.h). Needs root. For each job it prints:
//   gap:       the longest time the window's event loop went without handling events, from the
//              Yes of the confirmation until the job ended (tests/support/EventGap.h); goal 50 ms;
//   job:       from the Yes until the job was with the server (its end in the window);
//   completed: from the Yes until the server reported the job completed;
//   spool:     the size of the job as spooled.
// Then the medians.
//
//   bench-printjob [rounds]

#include "BenchIpp.h"
#include "BenchPrint.h"
#include "BenchSupport.h"
#include "app/Application.h"
#include "app/MainUnit.h"
#include "platform/printing/Printer.h"
#include "support/EventGap.h"
#include "support/IppEverywhere.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <vector>

using namespace corvane;
using namespace corvane::test;

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    LoopbackPrintServer server;
    IppEverywherePrinter simulator(QStringLiteral(CORVANE_SOURCE_DIR),
                                   QStringLiteral("Corvane Bench Printer"));
    if (!bench::setUpIppQueue(server, simulator, QStringLiteral("ipp-photo")))
        return 1;
    server.useOnly();
    QApplication app(argc, argv);
    initApplication();
    const int rounds = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 7;

    TFMain w;
    w.show();
    bench::storePhoto(w, bench::makePhoto(6000, 4000), QStringLiteral("/photos/photo24mp.jpg"));
    w.JvWizard1->setActivePage(w.JvWizardInteriorPage1);
    w.JvWizard1->pressButton(bkNext); // the print-type page, "Maximum size (center)"
    w.JvWizard1->pressButton(bkNext); // the print-options page
    Printer& printer = Printer::instance();
    std::printf("queue %s: page %d x %d at %d x %d dpi\n", qPrintable(printer.printerName()),
                printer.pageWidth(), printer.pageHeight(), printer.resolutionX(),
                printer.resolutionY());

    std::vector<double> gaps, jobs, completions;
    for (int r = 0; r < rounds; ++r) {
        test::EventGap gap;
        QElapsedTimer clock;
        bench::printWithYes(w, clock, [&] { gap.start(); });
        const double job = clock.nsecsElapsed() / 1e6;
        gap.stop();
        const bool done = bench::waitCompleted(printer.lastJobId());
        const double completed = clock.nsecsElapsed() / 1e6;
        gaps.push_back(gap.longestMs());
        jobs.push_back(job);
        completions.push_back(completed);
        std::printf("job %d: gap %.1f ms (%ld ticks), job %.0f ms, completed %.0f ms, spooled "
                    "%.2f MB, %s\n",
                    printer.lastJobId(), gap.longestMs(), gap.ticks(), job, completed,
                    printer.lastJobBytes() / 1e6, done ? "completed" : "NOT completed");
    }
    std::printf("median gap %.1f ms (max %.1f), median job %.0f ms, median completed %.0f ms, "
                "%d rounds\n",
                bench::median(gaps), *std::max_element(gaps.begin(), gaps.end()),
                bench::median(jobs), bench::median(completions), rounds);
    return 0;
}
