#pragma once
// The print job beside the window. When "Print..." is answered Yes, the window takes a snapshot
// of everything the job prints and how: a handle on the photo's pixels and its colour space, the
// rectangle the photo fills, and every setting of the printer the job needs. The job then runs on
// a thread of its own as a pipeline of stages: the piece of the photo that lands on the page, its
// colours, the spool file, the checks of that file, and the hand-over to the print server. The
// window goes on handling events meanwhile; nothing the user does afterwards (to the photos, the
// pages or the printer) changes or frees what the job prints.
//
// The stages are functions of their own, so each can be measured and improved where it is. They
// run on the job's thread and touch neither the window nor the printer object; the job's paint
// device is a PDF writer of its own, made there without a word to the print server.

#include "platform/pixels/Colour.h"
#include "platform/printing/Printer.h"
#include "platform/printing/ServerCall.h"
#include "platform/widgets/Cursor.h"
#include "print/Placement.h"
#include "print/PrintJob.h"

#include <QImage>
#include <QObject>
#include <QString>

#include <atomic>
#include <exception>
#include <memory>
#include <mutex>

class QPainter;
class QThread;

namespace corvane {

// What a job prints and how, taken when it is confirmed.
struct PrintSnapshot {
    // The photo's pixels (shared with the photo store until either side writes) and what they
    // mean.
    QImage photo;
    ColourSpaceRef colour;
    // Where the photo goes, in device pixels of the printable area.
    PageRect target;
    Printer::JobSetup printer;
    // The folder of the job's spool file.
    QString spoolFolder;
};

// ---- The stages, in order. Each throws the error the user sees when it fails.

// The piece of the photo that lands on the page, with no more pixels than the page gives it; the
// photo's own values (pieceOnPage).
PagePiece pieceStage(const PrintSnapshot& job);
// The piece's colours as the printer takes them: sRGB, then grey for a printer that prints in
// grey (each pixel's qGray, as Qt's own PDF engine makes pictures grey for such a printer).
void colourStage(PagePiece& piece, const ColourSpace* colour, bool grey);
// Draws the page into the spool file at path, a PDF of the paper in its orientation at the
// printer's resolution with the job's title; false when the file could not be finished.
bool spoolStage(const QString& path, const PrintSnapshot& job, const PagePiece& piece);
// Throws "Cannot write the spool file of the job: REASON" unless the file is a whole document on
// its storage.
void checkStage(const QString& path, bool ended);
// Hands the spool file to the print server; the job's id there. A server that refuses the job or
// does not answer within handOverLimitMs of silence: "Printer selected is not valid".
int handOverStage(const QString& path, const PrintSnapshot& job, const std::atomic<bool>& abandon);

// How long the hand-over waits for a silent print server, in all.
constexpr int handOverLimitMs = serverLimit::job;

// What became of a job that got through.
struct PrintedJob {
    int id = 0;       // at the print server
    qint64 bytes = 0; // spooled
};

// Thrown through the stages when the job is abandoned.
struct JobAbandoned {};

// The whole job, stage after stage; the spool file is gone when it returns, on every way out.
// Once abandon is set the job stops at the next stage (a hand-over under way gives up and cancels
// at the server what it began) and throws JobAbandoned.
PrintedJob runJob(const PrintSnapshot& job, const std::atomic<bool>& abandon);

// Runs one job at a time on a thread of its own, for the window. Lives on the user-interface
// thread.
class PrintPipeline : public QObject {
    Q_OBJECT
public:
    // How long a job still open when the window goes is waited for at the most. Its stages end
    // well within it (the hand-over gives up on a silent server after handOverLimitMs); this
    // bounds only a job that nothing else ends, so the program always ends.
    static constexpr int closingLimitMs = 60000;

    explicit PrintPipeline(QObject* parent = nullptr);
    // Closes an open job first (close()).
    ~PrintPipeline() override;

    // Whether a job is open: from start until its end has been dealt with.
    bool isOpen() const { return thread_ != nullptr; }

    // Starts the job of the snapshot; the printer object's job (Printer::beginJob) must be open,
    // and it ends with this job. The hourglass shows until then. When the job ends, on this
    // thread: the printer object's job ends, the hourglass goes, the job's error (if any) is shown
    // in the error report, and finished() follows.
    void start(PrintSnapshot job);

    // Sees an open job to its end before the window goes: waits for it (on this thread, handling
    // no events) until it has been handed over or has failed. A job still open after
    // closingLimitMs is abandoned and fails as one that the server did not take. Its failure is
    // shown in the error report; finished() is not emitted. No spool file stays behind.
    void close();

Q_SIGNALS:
    void finished();

private:
    // The job's thread: runs the job and keeps what became of it.
    void run(const PrintSnapshot& job);
    // Deals with the end of the job: shows its error; announce: emits finished().
    void conclude(bool announce);

    std::unique_ptr<QThread> thread_;
    std::unique_ptr<CursorGuard> hourglass_;
    std::atomic<bool> abandon_{false};
    // The job was abandoned as the window went: unless it got through, it failed.
    bool abandonedAtClose_ = false;
    // What became of the job: written on the job's thread as it ends, read here once it has.
    std::mutex outcomeMutex_;
    PrintedJob printed_;
    std::exception_ptr error_;
};

} // namespace corvane
