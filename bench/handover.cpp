// Where the time of a print job goes, from the Yes of the confirmation until the job is with the
// print server: a 24-megapixel photo (6000 x 4000) at "Maximum size (center)" on a driverless
// IPP Everywhere printer (CUPS's simulator, A4 at 600 dpi, as in bench-ipp; a grey printer), on
// a print server of the bench's own. Needs root.
//
//   bench-handover [rounds] [--colour]
//     Each step of one job on its own, round after round, and the medians:
//       piece:       the part of the photo on the page averaged down to the page's pixels;
//       colour:      that piece turned from Adobe RGB (1998) into sRGB (an untagged photo has no
//                    such step); piece+colour: the piece of the tagged photo, made whole;
//       begin:       the print engine started on a spool file;
//       draw:        the piece drawn into the engine (QPainter::drawImage: the engine encodes the
//                    image and writes it to the spool file right there);
//       end:         the engine's end (page, tail, file closed);
//       fsync, check: the spool file flushed to storage, and its trailer read back;
//       lookup:      the queue looked up at the server (cupsGetNamedDest);
//       hand-over:   cupsPrintFile2 handing the file to the server;
//       job through the engine: the same steps on one clock, piece to hand-over;
//       job through the own page: the same job with the page written without the engine (below)
//                    and handed over in large writes;
//       whole:       from Yes until the job is with the server, through the window (the first job
//                    of the process is left out).
//     The steps are the program's own code where it is public (pieceOnPage, ColourSpace) and a
//     copy of the printer object's few lines around them (engine start, end, checks, hand-over).
//     Jobs are cancelled once handed over, so the server's filters do not run into the next
//     round. Then variants, each with its figures: the image format handed to drawImage, the
//     lossless hint, Qt's JPEG encoding alone (what the engine does for a colour printer),
//     handing the file over in large writes with its format named, and for a grey printer the
//     own page: the engine's grey levels of the piece, Flate-compressed in parts on threads of
//     their own into one stream (several levels, strategies, and PNG "Up" rows), placed as the
//     engine places the image. The pages the printer receives from the engine's file and from
//     the own page are compared pixel for pixel once.
//
//   bench-handover --versus OTHER [rounds] [--colour]
//     This build and OTHER (the same bench built from other sources) side by side on one print
//     server, rounds alternating between the two: the whole hand-over through the window (every
//     other pair of rounds with the photo tagged Adobe RGB), each job let run to its end and the
//     pages the printer received from the two compared pixel for pixel, then the steps. Prints
//     the medians side by side and the ratios this / OTHER.
//
//   --colour (either way): a colour printer (the simulator with a colour speed), printing in
//     colour by default, so the engine takes its colour path (a JPEG of the piece).
//
//   bench-handover --worker
//     One side of --versus: the window with the photo, printing on the server it is given
//     (CUPS_SERVER), answering commands on standard input.

#include "BenchHandoverJob.h"
#include "BenchIpp.h"
#include "BenchOwnPage.h"
#include "BenchPrint.h"
#include "BenchSpool.h"
#include "BenchSupport.h"
#include "app/Application.h"
#include "app/MainUnit.h"
#include "platform/pixels/Colour.h"
#include "platform/printing/PrintOptions.h"
#include "platform/printing/Printer.h"
#include "print/PrintJob.h"
#include "support/IppEverywhere.h"
#include "support/PwgRaster.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QPageLayout>
#include <QPainter>
#include <QPrintEngine>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QTransform>

#include <cups/cups.h>
#ifdef CORVANE_BENCH_ZLIB
#include <zlib.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <iostream>
#include <map>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace corvane;
using namespace corvane::test;

using namespace corvane::bench;

namespace {

// The print server and the simulator with the IPP queue as the server's default, made the
// server of this process and of the programs it starts.
struct Server {
    LoopbackPrintServer server;
    // A colour printer when asked: the simulator with a colour speed, colour by default.
    IppEverywherePrinter simulator{
        QStringLiteral(CORVANE_SOURCE_DIR), QStringLiteral("Corvane Handover Bench"),
        colourQueue ? QStringList{QStringLiteral("-s"), QStringLiteral("10,5")} : QStringList()};
    bool up() {
        const QStringList colour =
            colourQueue ? QStringList{QStringLiteral("print-color-mode=color")} : QStringList();
        if (!bench::setUpIppQueue(server, simulator, queueName, colour))
            return false;
        server.useAsServer();
        return true;
    }
};

void startGui() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

int stepsMain(int argc, char** argv, int rounds) {
    Server server;
    if (!server.up())
        return 1;
    QApplication app(argc, argv);
    initApplication();
    Job job;
    if (!job.ready()) {
        std::fprintf(stderr, "bench-handover: no %s (colord-data)\n", qPrintable(adobeFile));
        return 1;
    }
    Printer& printer = Printer::instance();
    std::printf("queue %s: page %d x %d at %d x %d dpi, %s; %d cores\n", qPrintable(job.queue()),
                printer.pageWidth(), printer.pageHeight(), printer.resolutionX(),
                printer.resolutionY(),
                printer.qprinter().colorMode() == QPrinter::GrayScale ? "grey" : "colour",
                QThread::idealThreadCount());
    std::fflush(stdout);
    Figures steps;
    Figures whole;
    int id = 0;
    job.whole(whole, false, &id); // the first job of the process is not counted
    for (int r = 0; r < rounds; ++r) {
        job.steps(steps, true, r == 0 ? &server.simulator : nullptr);
        job.whole(whole, r % 2 == 1, &id);
    }
    std::printf("steps of one job, untagged photo, milliseconds:\n");
    steps.print();
    std::printf("through the window:\n");
    whole.print();
    const double handed = steps.median("begin") + steps.median("draw") + steps.median("end") +
                          steps.median("fsync") + steps.median("check") + steps.median("lookup") +
                          steps.median("hand-over");
    const double all = steps.median("piece") + handed;
    std::printf("shares of the steps' sum (%.0f ms):\n", all);
    for (const char* n : {"piece", "begin", "draw", "end", "fsync", "check", "lookup", "hand-over"})
        std::printf("  %-10s %5.1f %%\n", n, 100.0 * steps.median(n) / all);
    if (steps.count("job through the own page") > 0)
        std::printf("job through the own page / job through the engine: %.3f\n",
                    steps.median("job through the own page") /
                        steps.median("job through the engine"));
    return 0;
}

// A line from a worker, skipping what is not an answer; empty when it ended.
QString answer(QProcess& worker) {
    for (;;) {
        while (!worker.canReadLine())
            if (!worker.waitForReadyRead(600000))
                return {};
        const QString line = QString::fromUtf8(worker.readLine()).trimmed();
        if (line.startsWith(QLatin1String("= ")))
            return line.mid(2);
    }
}

// Figures of a worker's answer: "name=value;name=value".
void take(const QString& said, Figures& f) {
    for (const QString& item : said.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype eq = item.lastIndexOf(QLatin1Char('='));
        if (eq > 0)
            f.add(item.left(eq).toStdString(), item.mid(eq + 1).toDouble());
    }
}

QString told(const Figures& f) {
    QString out;
    for (const std::string& n : f.names())
        out += QString::fromStdString(n) + QLatin1Char('=') + QString::number(f.median(n), 'f', 3) +
               QLatin1Char(';');
    return out;
}

int workerMain(int argc, char** argv) {
    QApplication app(argc, argv);
    initApplication();
    Job job;
    std::printf("= %s\n", job.ready() ? "ready" : "not ready");
    std::fflush(stdout);
    std::string command;
    while (std::getline(std::cin, command)) {
        Figures f;
        int id = 0;
        if (command == "whole")
            job.whole(f, false, &id);
        else if (command == "tagged")
            job.whole(f, true, &id);
        else if (command == "steps")
            job.steps(f, false);
        else
            break;
        f.add("job", id);
        std::printf("= %s\n", qPrintable(told(f)));
        std::fflush(stdout);
    }
    return 0;
}

int versusMain(int argc, char** argv, const QString& other, int rounds) {
    Server server;
    if (!server.up())
        return 1;
    QCoreApplication app(argc, argv);
    const QString programs[2] = {QCoreApplication::applicationFilePath(), other};
    const char* sides[2] = {"this", "other"};
    QProcess workers[2];
    for (int s = 0; s < 2; ++s) {
        workers[s].setProcessChannelMode(QProcess::ForwardedErrorChannel);
        workers[s].start(programs[s], {QStringLiteral("--worker")});
        if (!workers[s].waitForStarted() || answer(workers[s]) != QLatin1String("ready")) {
            std::fprintf(stderr, "bench-handover: %s did not start as a worker\n",
                         qPrintable(programs[s]));
            return 1;
        }
    }
    const auto ask = [&](int s, const char* command, Figures& f) {
        workers[s].write(QByteArray(command) + '\n');
        workers[s].waitForBytesWritten();
        const QString said = answer(workers[s]);
        take(said, f);
        return said;
    };
    std::printf("this: %s\nother: %s\n", qPrintable(programs[0]), qPrintable(programs[1]));
    std::fflush(stdout);

    Figures figures[2];
    int worst = 0;
    qint64 worstCount = 0;
    int compared = 0;
    Figures warmUp;
    for (int s = 0; s < 2; ++s)
        ask(s, "whole", warmUp); // the first job of each process is not counted
    for (int r = 0; r < rounds; ++r) {
        // Who goes first changes each round.
        QString pages[2];
        for (int i = 0; i < 2; ++i) {
            const int s = (r + i) % 2;
            const int known = int(server.simulator.jobFiles().size());
            ask(s, r % 4 < 2 ? "whole" : "tagged", figures[s]);
            pages[s] = server.simulator.waitForJob(known);
        }
        int largest = 0;
        qint64 differing = 0;
        if (comparePages(pages[0], pages[1], &largest, &differing)) {
            ++compared;
            worst = std::max(worst, largest);
            worstCount = std::max(worstCount, differing);
        } else {
            std::fprintf(stderr, "bench-handover: the pages of round %d could not be compared\n",
                         r);
        }
        for (const QString& p : pages)
            QFile::remove(p);
        for (int i = 0; i < 2; ++i)
            ask((r + i) % 2, "steps", figures[(r + i) % 2]);
        std::printf("round %d done; whole so far, median: %.0f ms this, %.0f ms other\n", r,
                    figures[0].median("whole"), figures[1].median("whole"));
        std::fflush(stdout);
    }
    for (QProcess& w : workers) {
        w.closeWriteChannel();
        w.waitForFinished();
    }
    std::printf("%-50s %10s %10s %7s\n", "median (ms; MB)", sides[0], sides[1], "ratio");
    for (const std::string& n : figures[0].names()) {
        if (n == "job")
            continue;
        const double a = figures[0].median(n);
        const double b = figures[1].median(n);
        std::printf("%-50s %10.1f %10.1f %7.3f   (%zu / %zu rounds)\n", n.c_str(), a, b,
                    b > 0 ? a / b : 0.0, figures[0].count(n), figures[1].count(n));
    }
    // The two sides of a round ran one after the other: the ratio of each round's pair is less
    // at the mercy of what else the machine does than the ratio of the medians.
    for (const char* n : {"whole", "whole, Adobe RGB", "job through the engine"}) {
        const std::vector<double> a = figures[0].values(n);
        const std::vector<double> b = figures[1].values(n);
        std::vector<double> ratios;
        for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
            if (b[i] > 0)
                ratios.push_back(a[i] / b[i]);
        if (!ratios.empty())
            std::printf("%s, this / other, round by round: median %.3f (min %.3f, max %.3f)\n", n,
                        bench::median(ratios), *std::min_element(ratios.begin(), ratios.end()),
                        *std::max_element(ratios.begin(), ratios.end()));
    }
    if (figures[0].count("job through the own page") > 0)
        std::printf("job through the own page, this / job through the engine, other: %.3f\n",
                    figures[0].median("job through the own page") /
                        figures[1].median("job through the engine"));
    std::printf("pages compared: %d of %d rounds; largest channel difference %d, at most %lld "
                "values differing\n",
                compared, rounds, worst, static_cast<long long>(worstCount));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    startGui();
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    colourQueue = args.removeAll(QStringLiteral("--colour")) > 0;
    if (args.value(0) == QLatin1String("--worker"))
        return workerMain(argc, argv);
    if (args.value(0) == QLatin1String("--versus")) {
        if (args.size() < 2) {
            std::fprintf(stderr, "bench-handover --versus OTHER [rounds] [--colour]\n");
            return 2;
        }
        return versusMain(argc, argv, args[1],
                          std::max(1, args.value(2, QStringLiteral("8")).toInt()));
    }
    return stepsMain(argc, argv, std::max(1, args.value(0, QStringLiteral("7")).toInt()));
}
