// The printer panel and the print job on a driverless IPP Everywhere printer (CUPS's simulator,
// ippeveprinter, behind a queue made with `lpadmin -m everywhere`), against a cups-pdf queue, both
// on a print server of the benchmark's own (tests/support/IppEverywhere.h). Needs root.
//
// It prints:
//   refresh:  from Next on the print-type page until the print-options page's panel is filled,
//             for each queue in turn, round after round, and the very first one in the process;
//   requests: the requests the print server answered during each refresh (its access log);
//   listing:  the listing of every printer that starts once the page is shown, until its list
//             is in the printer box (it runs beside the window, and is not part of the refresh);
//   handed:   from the Yes of the confirmation until the job is with the server, for a
//             24-megapixel photo at "Maximum size (center)" on the IPP queue;
//   spool:    the size of that job as spooled.
//
//   bench-ipp [rounds]

#include "BenchIpp.h"
#include "BenchPrint.h"
#include "BenchSupport.h"
#include "app/Application.h"
#include "app/MainUnit.h"
#include "photos/LoadPhoto.h"
#include "platform/printing/Printer.h"
#include "platform/printing/ServerCall.h"
#include "support/IppEverywhere.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <cups/cups.h>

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
    const QString ipp = QStringLiteral("ipp-photo");
    const QString pdf = QStringLiteral("pdf");
    if (!bench::setUpIppQueue(server, simulator, ipp, {}, pdf))
        return 1;
    server.useAsServer();
    QApplication app(argc, argv);
    initApplication();
    const int rounds = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 15;

    TFMain w;
    w.show();
    const QImage photo = bench::makePhoto(6000, 4000);
    bench::storePhoto(w, photo, QStringLiteral("/photos/photo24mp.jpg"));
    w.JvWizard1->setActivePage(w.JvWizardInteriorPage1);
    w.JvWizard1->pressButton(bkNext); // the print-type page, "Maximum size (center)"

    // Next on the print-type page until the panel is filled.
    auto refresh = [&](int* requests) {
        w.JvWizard1->setActivePage(w.JvWizardInteriorPage3);
        QApplication::processEvents();
        const int before = server.requestCount();
        QElapsedTimer clock;
        clock.start();
        w.JvWizard1->pressButton(bkNext);
        const double seconds = clock.nsecsElapsed() / 1e9;
        *requests = server.requestCount() - before;
        return seconds;
    };
    int requests = 0;
    const double first = refresh(&requests);
    QElapsedTimer listing;
    listing.start();
    // The list of printers is asked for once the page is shown, and arrives later.
    while (serverCallsRunning() > 0 && listing.elapsed() < 60000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    const double listed = listing.nsecsElapsed() / 1e9;
    std::printf("first refresh in the process: %.1f ms, %d requests (queue %s)\n", first * 1e3,
                requests, qPrintable(Printer::instance().printerName()));
    std::printf(
        "listing the printers from the page shown to the list in the box: %.1f ms, %d printers\n",
        listed * 1e3, w.ComboBox1->count());

    std::vector<double> times[2];
    std::vector<double> counts[2];
    const QString queues[2] = {ipp, pdf};
    Printer& printer = Printer::instance();
    for (int r = 0; r < rounds; ++r)
        for (int q = 0; q < 2; ++q) {
            printer.setPrinterIndex(int(printer.knownPrinters().indexOf(queues[q])));
            const double t = refresh(&requests);
            times[q].push_back(t * 1e3);
            counts[q].push_back(requests);
        }
    for (int q = 0; q < 2; ++q)
        std::printf("refresh on %-9s median %.2f ms (min %.2f, max %.2f), requests median %.0f "
                    "(max %.0f), %d rounds\n",
                    qPrintable(queues[q]), bench::median(times[q]),
                    *std::min_element(times[q].begin(), times[q].end()),
                    *std::max_element(times[q].begin(), times[q].end()), bench::median(counts[q]),
                    *std::max_element(counts[q].begin(), counts[q].end()), rounds);
    std::printf("ratio ipp/pdf refresh: %.2f\n", bench::median(times[0]) / bench::median(times[1]));

    // The job: Yes until handed over, on the IPP queue.
    printer.setPrinterIndex(int(printer.knownPrinters().indexOf(ipp)));
    refresh(&requests);
    std::printf("queue %s: page %d x %d at %d x %d dpi\n", qPrintable(ipp), printer.pageWidth(),
                printer.pageHeight(), printer.resolutionX(), printer.resolutionY());
    std::vector<double> handed;
    for (int r = 0; r < 3; ++r) {
        QElapsedTimer clock;
        bench::printWithYes(w, clock);
        const double t = clock.nsecsElapsed() / 1e9;
        handed.push_back(t);
        const bool done = bench::waitCompleted(printer.lastJobId());
        std::printf("job %d: handed over %.3f s after Yes, spooled %.2f MB, %s\n",
                    printer.lastJobId(), t, printer.lastJobBytes() / 1e6,
                    done ? "completed" : "NOT completed");
    }
    std::printf("median handed over: %.3f s\n", bench::median(handed));
    return 0;
}
