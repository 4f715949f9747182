// Printing a large JPEG photo at "Maximum size (center)" on the PDF queue of scripts/start-cups
// (cups-pdf, A4; $CORVANE_CUPS_QUEUE or corvane-pdf, chosen by name), side by side with printing
// the same file by `lp -o fit-to-page`, which spools the JPEG itself and leaves the work to the
// server's filters. Rounds alternate between the two. For each job it prints:
//   handed:    from the Yes of the confirmation (for lp: from its start) until the job is with
//              the server;
//   completed: from the same moment until the server reports the job completed;
//   spool:     the bytes handed to the server.
// Then the medians and the ratios corvane / lp.
//
//   bench-print [photo.jpg] [rounds]
// Without a photo, a 6000 x 4000 (24-megapixel) JPEG of gradients, edges and noise is made.

#include "BenchPrint.h"
#include "BenchSupport.h"
#include "app/Application.h"
#include "app/MainUnit.h"
#include "photos/LoadPhoto.h"
#include "platform/printing/Printer.h"
#include "support/SystemQueue.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImageWriter>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <cups/cups.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

using namespace corvane;

namespace {

struct Figures {
    double handed = 0;
    double completed = 0;
    qint64 spool = 0;
};

void waitIdle() {
    for (;;) {
        cups_job_t* jobs = nullptr;
        const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ACTIVE);
        cupsFreeJobs(n, jobs);
        if (n == 0)
            return;
        QThread::msleep(50);
    }
}

// Removes what cups-pdf wrote for a job.
void removeOutput(int id) {
    const QDir out(QDir::homePath() + QStringLiteral("/PDF"));
    for (const QString& f : out.entryList({QStringLiteral("*-job_%1.pdf").arg(id)}, QDir::Files))
        QFile::remove(out.filePath(f));
}

Figures printWithCorvane(TFMain& w) {
    Figures f;
    QElapsedTimer clock;
    bench::printWithYes(w, clock);
    f.handed = clock.nsecsElapsed() / 1e9;
    const Printer& printer = Printer::instance();
    if (!bench::waitCompleted(printer.lastJobId()))
        std::fprintf(stderr, "corvane job %d did not complete\n", printer.lastJobId());
    f.completed = clock.nsecsElapsed() / 1e9;
    f.spool = printer.lastJobBytes();
    removeOutput(printer.lastJobId());
    return f;
}

Figures printWithLp(const QString& photo, const QString& queue) {
    Figures f;
    QElapsedTimer clock;
    clock.start();
    QProcess lp;
    lp.start(QStringLiteral("lp"),
             {QStringLiteral("-d"), queue, QStringLiteral("-o"), QStringLiteral("fit-to-page"),
              QStringLiteral("-t"), QStringLiteral("lp Job"), photo});
    lp.waitForFinished(-1);
    f.handed = clock.nsecsElapsed() / 1e9;
    const QString said = QString::fromLocal8Bit(lp.readAllStandardOutput());
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("request id is \\S+-(\\d+)")).match(said);
    const int id = m.hasMatch() ? m.captured(1).toInt() : 0;
    if (!id || !bench::waitCompleted(id))
        std::fprintf(stderr, "lp job did not complete: %s\n", qPrintable(said));
    f.completed = clock.nsecsElapsed() / 1e9;
    f.spool = QFileInfo(photo).size();
    removeOutput(id);
    return f;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    initApplication();
    const QStringList args = app.arguments();
    QTemporaryDir dir;
    QString photo = args.size() > 1 ? args[1] : QString();
    const int rounds = args.size() > 2 ? std::max(1, args[2].toInt()) : 3;
    if (photo.isEmpty()) {
        photo = dir.filePath(QStringLiteral("photo24mp.jpg"));
        QImageWriter writer(photo, "jpeg");
        writer.setQuality(90);
        if (!writer.write(bench::makePhoto(6000, 4000))) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(photo));
            return 1;
        }
    }
    const QString queue = test::systemPdfQueue();
    if (!test::useSystemPdfQueue()) {
        std::fprintf(stderr, "%s\n", qPrintable(test::systemPdfQueueMissing()));
        return 1;
    }

    TFMain w;
    QElapsedTimer loading;
    loading.start();
    Bitmap* bitmap = w.PhotoBitmaps.appendNew();
    LoadPhotoFile(photo, *bitmap);
    const double loadSeconds = loading.nsecsElapsed() / 1e9;
    w.PhotoPaths.append(photo);
    const int row = w.ListView1->appendRow(photoFileName(photo));
    w.ListView1->appendSubItem(row, PhotoSizeText(*bitmap));
    w.JvWizardInteriorPage1->setButtonEnabled(bkNext, true);
    w.JvWizard1->setActivePage(w.JvWizardInteriorPage1);
    w.JvWizard1->pressButton(bkNext);
    w.JvWizard1->pressButton(bkNext); // "Maximum size (center)", centred, portrait
    Printer& printer = Printer::instance();
    std::printf("photo: %s, %d x %d, %.1f MB; decoded in %.2f s (not counted below)\n",
                qPrintable(QFileInfo(photo).fileName()), bitmap->width(), bitmap->height(),
                QFileInfo(photo).size() / 1e6, loadSeconds);
    std::printf("queue: %s, page %d x %d at %d dpi\n", qPrintable(queue), printer.pageWidth(),
                printer.pageHeight(), printer.resolutionX());
    std::printf("%-6s %-8s %10s %12s %12s\n", "round", "printer", "handed s", "completed s",
                "spool MB");

    std::vector<double> handed[2], completed[2], spool[2];
    for (int r = 1; r <= rounds; ++r) {
        for (int which = 0; which < 2; ++which) {
            waitIdle();
            const Figures f = which == 0 ? printWithCorvane(w) : printWithLp(photo, queue);
            handed[which].push_back(f.handed);
            completed[which].push_back(f.completed);
            spool[which].push_back(f.spool / 1e6);
            std::printf("%-6d %-8s %10.3f %12.3f %12.2f\n", r, which == 0 ? "corvane" : "lp",
                        f.handed, f.completed, f.spool / 1e6);
            std::fflush(stdout);
        }
    }
    std::printf("median  corvane: handed %.3f s, completed %.3f s, spool %.2f MB\n",
                bench::median(handed[0]), bench::median(completed[0]), bench::median(spool[0]));
    std::printf("median  lp:      handed %.3f s, completed %.3f s, spool %.2f MB\n",
                bench::median(handed[1]), bench::median(completed[1]), bench::median(spool[1]));
    std::vector<double> ratios;
    for (size_t i = 0; i < completed[0].size(); ++i)
        ratios.push_back(completed[0][i] / completed[1][i]);
    std::printf("ratio corvane/lp: completed %.2f (median of rounds), spool %.2f\n",
                bench::median(ratios), bench::median(spool[0]) / bench::median(spool[1]));
    return 0;
}
