// What a driverless printer's words cost: choosing the printer (its strings are read then) and
// opening the print set-up dialog on it, in a German program, on a print server of the
// benchmark's own with CUPS's IPP Everywhere simulator serving German strings of its own, the
// same simulator whose strings never come (its strings file is a pipe no one writes to), and a
// vendor's description (tests/support/DriverlessWords.h). Needs root.
//
// It prints, for each queue, the median and largest of the rounds, in milliseconds:
//   choose:   from choosing the printer (after another one) until it is read;
//   open:     from opening the set-up dialog until it is shown;
// and, in microseconds, the description's reading (describePrinter) with the words and without.
//
//   bench-setupwords [rounds]

#include "app/Application.h"
#include "app/Translations.h"
#include "platform/printing/PrintServer.h"
#include "platform/printing/Printer.h"
#include "platform/printing/PrinterSettings.h"
#include "platform/printing/PrinterSetupDialog.h"
#include "platform/printing/ServerCall.h"
#include "support/DriverlessWords.h"
#include "support/IppEverywhere.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

using namespace corvane;
using namespace corvane::test;

namespace {

struct Figures {
    std::vector<double> values;
    void add(double v) { values.push_back(v); }
    double median() {
        std::sort(values.begin(), values.end());
        return values.empty() ? -1 : values[values.size() / 2];
    }
    double largest() const {
        return values.empty() ? -1 : *std::max_element(values.begin(), values.end());
    }
};

// Milliseconds from opening the set-up dialog until it is shown; it is closed at once.
double openSetup() {
    QElapsedTimer clock;
    double shownMs = -1;
    QTimer poll;
    poll.setInterval(1);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            shownMs = double(clock.nsecsElapsed()) / 1e6;
            poll.stop();
            dialog->reject();
        }
    });
    poll.start();
    clock.start();
    PrinterSetupDialog().Execute(nullptr, SetupUnits{});
    return shownMs;
}

// Microseconds to read a description, with the words and without, each the median of many.
std::pair<double, double> describing(const QString& queue, const QString& language) {
    ServerConnection server(serverLimit::choosing);
    const QByteArray text = printerDescription(server, queue).value_or(QByteArray());
    const PrinterWords words(language, parseStrings(printerStrings));
    Figures with;
    Figures without;
    for (int i = 0; i < 50; ++i) {
        QElapsedTimer clock;
        clock.start();
        describePrinter(text, words);
        with.add(double(clock.nsecsElapsed()) / 1e3);
        clock.start();
        describePrinter(text);
        without.add(double(clock.nsecsElapsed()) / 1e3);
    }
    return {with.median(), without.median()};
}

} // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 10;
    QTemporaryDir folder;
    DriverlessWordsFiles files;
    if (!files.write(folder.path()))
        return 1;
    LoopbackPrintServer server(100000 + QRandomGenerator::global()->bounded(800000), true);
    IppEverywherePrinter speaking(
        QStringLiteral(CORVANE_SOURCE_DIR), QStringLiteral("Corvane Bench Words"),
        {QStringLiteral("-a"), files.attributes, QStringLiteral("-S"), files.strings});
    IppEverywherePrinter silent(
        QStringLiteral(CORVANE_SOURCE_DIR), QStringLiteral("Corvane Bench Silent Words"),
        {QStringLiteral("-a"), files.attributes, QStringLiteral("-S"), files.neverStrings});
    const QStringList queues = {QStringLiteral("words"), QStringLiteral("silent"),
                                QStringLiteral("vendor")};
    QString said;
    if (!server.answers() || !speaking.answers() || !silent.answers() ||
        !server.addIppQueue(queues[0], speaking.uri(), {}, &said) ||
        !server.addIppQueue(queues[1], silent.uri(), {}, &said) ||
        !server.admin(QStringLiteral("lpadmin"),
                      {QStringLiteral("-p"), queues[2], QStringLiteral("-E"), QStringLiteral("-v"),
                       QStringLiteral("file:///dev/null"), QStringLiteral("-P"), files.vendorPpd},
                      &said)) {
        std::fprintf(stderr,
                     "the print server, the simulators or the queues did not start "
                     "(needs root): %s\n%s",
                     qPrintable(said), qPrintable(server.errorLog()));
        return 1;
    }
    server.useOnly();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    initApplication();
    installTranslations(QStringLiteral("de"));
    Printer& printer = Printer::instance();
    printer.printers();
    const QStringList listed = printer.knownPrinters();
    std::printf("set-up dialog on a driverless printer's words, German, %d rounds "
                "(strings given up after %d ms)\n",
                rounds, serverLimit::printerStrings);
    for (const QString& queue : queues) {
        const int index = int(listed.indexOf(queue));
        const int other = int(listed.indexOf(queue == queues[2] ? queues[0] : queues[2]));
        if (index < 0 || other < 0) {
            std::fprintf(stderr, "%s is not listed\n", qPrintable(queue));
            return 1;
        }
        Figures choose;
        Figures open;
        for (int r = 0; r < rounds; ++r) {
            printer.setPrinterIndex(other);
            QElapsedTimer clock;
            clock.start();
            printer.setPrinterIndex(index);
            choose.add(double(clock.nsecsElapsed()) / 1e6);
            open.add(openSetup());
        }
        const auto [with, without] = describing(queue, QStringLiteral("de"));
        std::printf("%-7s choose %7.1f ms (largest %7.1f)  open %5.1f ms (largest %5.1f)  "
                    "describe %6.0f us with words, %6.0f us without\n",
                    qPrintable(queue), choose.median(), choose.largest(), open.median(),
                    open.largest(), with, without);
    }
    return 0;
}
