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

class SpoolFile;

// What a job prints and how, taken when it is confirmed.
struct PrintSnapshot {
    // The photo's pixels (shared with the photo store until either side writes) and what they
    // mean.
    QImage photo;
    ColourSpaceRef colour;
    // Where the photo goes, in device pixels of the printable area.
    PageRect target;
    Printer::JobSetup printer;
    // The folder of the job's spool file (which has no name there).
    QString spoolFolder;
};

// ---- The stages, in order. Each throws the error the user sees when it fails.

// The piece of the photo that lands on the page, with no more pixels than the page gives it; the
// photo's own values (pieceOnPage).
PagePiece pieceStage(const PrintSnapshot& job);
// The piece's colours as the printer takes them: sRGB, then grey for a printer that prints in
// grey (each pixel's qGray, as Qt's own PDF engine makes pictures grey for such a printer).
void colourStage(PagePiece& piece, const ColourSpace* colour, bool grey);
// Draws the page into the (empty) spool file, a PDF of the paper in its orientation at the
// printer's resolution with the job's title; false when the engine could not finish it. A write
// that failed throws "Cannot write the spool file of the job: REASON", the system's reason for
// that write ("No space left on device").
bool spoolStage(const SpoolFile& spool, const PrintSnapshot& job, const PagePiece& piece);
// Throws "Cannot write the spool file of the job: REASON" unless the file is a whole document on
// its storage.
void checkStage(const SpoolFile& spool, bool ended);
// Hands the spool file to the print server; the job's id there. A server that refuses the job or
// does not answer within handOverLimitMs() of silence: "Printer selected is not valid".
int handOverStage(const SpoolFile& spool, const PrintSnapshot& job,
                  const std::atomic<bool>& abandon);

// How long the hand-over waits for a silent print server, in all: serverLimit::handOver unless
// set (0 goes back to that). Tests that see a job fail at a silent server set a shorter one.
int handOverLimitMs();
void setHandOverLimitMs(int ms);

// What became of a job that got through.
struct PrintedJob {
    int id = 0;       // at the print server
    qint64 bytes = 0; // spooled
};

// Thrown through the stages when the job is abandoned.
struct JobAbandoned {};

// The whole job, stage after stage; the spool file is gone when it returns, on every way out (and
// with the process, should that end first).
// Once abandon is set the job stops at the next stage (a hand-over under way gives up and cancels
// at the server what it began) and throws JobAbandoned.
PrintedJob runJob(const PrintSnapshot& job, const std::atomic<bool>& abandon);

// Runs one job at a time on a thread of its own, for the window. Lives on the user-interface
// thread.
class PrintPipeline : public QObject {
    Q_OBJECT
public:
    // How long a job still open when the window goes is waited for at the most: the hand-over's
    // patience and closingMarginMs for the stages before it. Its stages end within it (the
    // hand-over gives up on a silent server after handOverLimitMs()); this bounds only a job that
    // nothing else ends (a spool file on a network folder that hangs), so the program always ends.
    static int closingLimitMs();
    static constexpr int closingMarginMs = 10000;
    // How long a job abandoned as the window goes is waited for once more: it stops at its next
    // step, and cancels at the server what it began there (cancelLimitMs). A job still running
    // after that is left to end on its own (holding nothing of the window's) while the program
    // ends.
    static constexpr int abandonLimitMs = 4000;
    // How long the report of a job that failed as the window went (a box of its own, with the
    // program's caption) waits for its OK at the most before the program ends anyway: the time
    // set, or lateReportDefaultMs (0 goes back to that).
    static constexpr int lateReportDefaultMs = 30000;
    static int lateReportLimitMs();
    static void setLateReportLimitMs(int ms);
    // How many jobs were left running as their window went, since the program began. The program
    // ends without waiting for them (main).
    static int jobsLeftBehind();

    explicit PrintPipeline(QObject* parent = nullptr);
    // Closes an open job first (close()).
    ~PrintPipeline() override;

    // Whether a job is open: from start until its end has been dealt with.
    bool isOpen() const { return thread_ != nullptr; }

    // Starts the job of the snapshot; the printer object's job (Printer::beginJob) must be open,
    // and it ends with this job. The hourglass shows until then. When the job ends, on this
    // thread: the printer object's job ends, the hourglass goes, the job's error (if any) is shown
    // in the error report, and finished() follows. While the window is busy (a long piece of work
    // beside it, BesideWindow.h) the report and finished() wait until it is free again: a box
    // shown inside that wait would take input meant for the window.
    void start(PrintSnapshot job);

    // Sees an open job to its end before the window goes: waits for it (on this thread, handling
    // no events) until it has been handed over or has failed. A job still open after
    // closingLimitMs() is abandoned and fails as one that the server did not take; one that does
    // not stop within abandonLimitMs is left behind. Its failure is shown in an error report of
    // its own, which closes by itself after lateReportLimitMs(); finished() is not emitted.
    // Every wait here is bounded. No spool file stays behind once the job has ended.
    void close();

Q_SIGNALS:
    void finished();

private:
    // What the job's thread shares with the pipeline; the thread holds it as long as it runs, so
    // a thread left behind touches nothing that goes with the pipeline.
    struct Outcome {
        std::atomic<bool> abandon{false};
        // What became of the job: written on the job's thread as it ends, read here once it has.
        std::mutex mutex;
        PrintedJob printed;
        std::exception_ptr error;
    };
    // The job's thread: runs the job and keeps what became of it.
    static void run(Outcome& outcome, const PrintSnapshot& job);
    // Deals with the end of the job: its printer object's job ends, the hourglass goes; the error
    // is reported; announce: as the window's (after it is free), and finished() follows; else in
    // a box of its own, for at most lateReportLimitMs().
    void conclude(bool announce);
    // The error report and finished() of a job that ended while the window ran.
    void tell(std::exception_ptr error);

    std::unique_ptr<QThread> thread_;
    std::shared_ptr<Outcome> outcome_;
    std::unique_ptr<CursorGuard> hourglass_;
    // The job was abandoned as the window went: unless it got through, it failed.
    bool abandonedAtClose_ = false;
};

} // namespace corvane
