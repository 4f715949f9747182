#include "print/PrintPipeline.h"

#include "platform/Errors.h"
#include "platform/pixels/PixelStore.h"
#include "platform/printing/PrintServer.h"
#include "platform/printing/SpoolFile.h"
#include "platform/widgets/BesideWindow.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QMessageBox>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <new>
#include <utility>

namespace corvane {

namespace {

const QString notValid = QStringLiteral("Printer selected is not valid");
const QString cannotWrite = QStringLiteral("Cannot write the spool file of the job: %1");

// Room for the job's own stack; the pictures live on the heap. Kept small, as every byte of it
// is taken from the address space when the thread starts.
constexpr uint jobStackBytes = 4u << 20;

[[noreturn]] void noMemoryFor(QSize size) {
    throw Error(QStringLiteral("Not enough memory for a bitmap of %1 x %2 pixels")
                    .arg(size.width())
                    .arg(size.height()));
}

// Makes every pixel its grey level, qGray of its colour, in place (pixels shared with another
// image are copied first). Null when the pixels cannot be had.
void makeGrey(QImage& image) {
    if (image.format() != QImage::Format_RGB32) {
        image.convertTo(QImage::Format_RGB32);
        if (image.format() != QImage::Format_RGB32) {
            image = QImage();
            return;
        }
    }
    for (int y = 0; y < image.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        if (!line) {
            image = QImage();
            return;
        }
        for (int x = 0; x < image.width(); ++x) {
            const int g = qGray(line[x]);
            line[x] = qRgb(g, g, g);
        }
    }
}

} // namespace

PagePiece pieceStage(const PrintSnapshot& job) {
    // Pixels the system has written out to the disk come back in one go, not page by page.
    pixelstore::startReadBack(job.photo.constBits());
    return pieceOnPage(job.photo, job.target, job.printer.page);
}

void colourStage(PagePiece& piece, const ColourSpace* colour, bool grey) {
    if (piece.image.isNull())
        return;
    const QSize size = piece.image.size();
    if (colour) {
        colour->toSrgb(piece.image);
        if (piece.image.isNull())
            noMemoryFor(size);
    }
    if (grey) {
        makeGrey(piece.image);
        if (piece.image.isNull())
            noMemoryFor(size);
    }
}

bool spoolStage(const SpoolFile& spool, const PrintSnapshot& job, const PagePiece& piece) {
    const Printer::JobSetup& setup = job.printer;
    // The engine writes to a file of ours, which keeps why a write failed (a full folder).
    auto file = std::make_unique<QFile>();
    if (!file->open(spool.descriptor(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle))
        throw Error(cannotWrite.arg(file->errorString()));
    auto writer = std::make_unique<QPdfWriter>(file.get());
    writer->setTitle(setup.title);
    writer->setResolution(setup.resolution.x);
    writer->setPageLayout(setup.layout);
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(writer.get()))
        throw Error(notValid);
    // The canvas: device pixels at the resolution of each axis, origin at the printable area's
    // top-left corner (the PDF engine's own grid has the horizontal resolution both ways).
    painter->scale(1.0, double(setup.resolution.x) / setup.resolution.y);
    painter->translate(setup.printable.topLeft());
    // An engine that runs out of memory stays open, and would try again (and throw again) when
    // it goes: it is left as it is, with its device.
    const auto leaveOpen = [&painter, &writer, &file] {
        (void)painter.release();
        (void)writer.release();
        (void)file.release();
    };
    try {
        drawPiece(*painter, piece, setup.page);
    } catch (const std::bad_alloc&) {
        leaveOpen();
        throw;
    }
    // The engine writes out the page now.
    bool ended = false;
    try {
        ended = painter->end();
    } catch (const std::bad_alloc&) {
        leaveOpen();
        throw Error(cannotWrite.arg(QString::fromLocal8Bit(std::strerror(ENOMEM))));
    }
    writer.reset();
    // What is still buffered goes out; a write that failed tells why, in the system's words.
    if (!file->flush() || file->error() != QFileDevice::NoError)
        throw Error(cannotWrite.arg(file->errorString()));
    file->close();
    return ended;
}

void checkStage(const SpoolFile& spool, bool ended) {
    if (const QString fault = spoolFault(spool.descriptor(), ended); !fault.isEmpty())
        throw Error(cannotWrite.arg(fault));
}

namespace {

std::atomic<int> handOverSetMs{0};
std::atomic<int> lateReportSetMs{0};
std::atomic<int> leftBehind{0};

} // namespace

int handOverLimitMs() {
    const int ms = handOverSetMs;
    return ms > 0 ? ms : serverLimit::handOver;
}

void setHandOverLimitMs(int ms) {
    handOverSetMs = std::max(0, ms);
}

int PrintPipeline::closingLimitMs() {
    return handOverLimitMs() + closingMarginMs;
}

int PrintPipeline::lateReportLimitMs() {
    const int ms = lateReportSetMs;
    return ms > 0 ? ms : lateReportDefaultMs;
}

void PrintPipeline::setLateReportLimitMs(int ms) {
    lateReportSetMs = std::max(0, ms);
}

int PrintPipeline::jobsLeftBehind() {
    return leftBehind;
}

int handOverStage(const SpoolFile& spool, const PrintSnapshot& job,
                  const std::atomic<bool>& abandon) {
    const int id = handOverJob(job.printer.printerId, spool.descriptor(), job.printer.title,
                               job.printer.job, handOverLimitMs(), &abandon);
    if (id > 0)
        return id;
    if (abandon.load())
        throw JobAbandoned();
    // The server refused the job (the queue takes no jobs, or is gone) or did not answer: the
    // printer cannot be used for it.
    throw Error(notValid);
}

PrintedJob runJob(const PrintSnapshot& job, const std::atomic<bool>& abandon) {
    const auto goOn = [&abandon] {
        if (abandon.load())
            throw JobAbandoned();
    };
    PagePiece piece = pieceStage(job);
    goOn();
    colourStage(piece, job.colour.get(), job.printer.grey);
    goOn();
    const SpoolFile spool(job.spoolFolder);
    const bool ended = spoolStage(spool, job, piece);
    piece = PagePiece();
    checkStage(spool, ended);
    goOn();
    PrintedJob printed;
    printed.bytes = spool.size();
    printed.id = handOverStage(spool, job, abandon);
    return printed;
}

PrintPipeline::PrintPipeline(QObject* parent) : QObject(parent) {}

PrintPipeline::~PrintPipeline() {
    close();
}

void PrintPipeline::start(PrintSnapshot job) {
    if (thread_)
        throw Error(QStringLiteral("Printing in progress"));
    abandonedAtClose_ = false;
    outcome_ = std::make_shared<Outcome>();
    thread_.reset(
        QThread::create([outcome = outcome_, job = std::move(job)] { run(*outcome, job); }));
    thread_->setObjectName(QStringLiteral("Print job"));
    thread_->setStackSize(jobStackBytes);
    // The thread says it has finished just before it ends; conclude waits for that.
    QThread* const thread = thread_.get();
    connect(thread, &QThread::finished, this, [this, thread] {
        // (A job closed meanwhile has been dealt with.)
        if (thread_.get() == thread)
            conclude(true);
    });
    thread_->start();
    if (!thread_->isRunning() && !thread_->isFinished()) {
        // The system gave no thread (no room for its stack).
        thread_.reset();
        throw std::bad_alloc();
    }
    hourglass_ = std::make_unique<CursorGuard>();
}

void PrintPipeline::run(Outcome& outcome, const PrintSnapshot& job) {
    PrintedJob printed;
    std::exception_ptr error;
    try {
        printed = runJob(job, outcome.abandon);
    } catch (const JobAbandoned&) {
    } catch (...) {
        error = std::current_exception();
    }
    const std::lock_guard<std::mutex> lock(outcome.mutex);
    outcome.printed = printed;
    outcome.error = error;
}

void PrintPipeline::close() {
    if (!thread_)
        return;
    disconnect(thread_.get(), nullptr, this, nullptr);
    if (!thread_->wait(QDeadlineTimer(closingLimitMs()))) {
        outcome_->abandon = true;
        abandonedAtClose_ = true;
        if (!thread_->wait(QDeadlineTimer(abandonLimitMs))) {
            // A step that does not stop: the thread ends whenever that step lets it, holding
            // only what is its own (a QThread that runs must not be destroyed). Its spool file,
            // which has no name, goes with it, or with the process.
            QThread* const thread = thread_.release();
            QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
            ++leftBehind;
        }
    }
    conclude(false);
}

void PrintPipeline::conclude(bool announce) {
    if (thread_) {
        thread_->wait();
        thread_.reset();
    }
    PrintedJob printed;
    std::exception_ptr error;
    {
        const std::lock_guard<std::mutex> lock(outcome_->mutex);
        printed = std::exchange(outcome_->printed, PrintedJob());
        error = std::exchange(outcome_->error, nullptr);
    }
    outcome_.reset();
    if (std::exchange(abandonedAtClose_, false) && printed.id <= 0 && !error)
        error = std::make_exception_ptr(Error(notValid));
    Printer& printer = Printer::instance();
    if (printed.id > 0)
        printer.endJob(printed.id, printed.bytes);
    else
        printer.abort();
    hourglass_.reset();
    if (announce) {
        // A box inside a wait of the window would take the input meant for the window.
        const QPointer<PrintPipeline> self(this);
        whenWindowFree(this, [self, error] {
            if (self)
                self->tell(error);
        });
        return;
    }
    if (!error)
        return;
    // The window has gone: the report stands on its own, and the program ends after it, answered
    // or not.
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, [] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(top);
                box && box->isVisible() && box->objectName() == QLatin1String("ErrorReport"))
                box->done(QMessageBox::Ok);
    });
    limit.start(lateReportLimitMs());
    guarded([&error] { std::rethrow_exception(error); });
}

void PrintPipeline::tell(std::exception_ptr error) {
    if (error) {
        // (The window, and this with it, may go while the report is up.)
        const QPointer<PrintPipeline> self(this);
        guarded([&error] { std::rethrow_exception(error); });
        if (!self)
            return;
    }
    Q_EMIT finished();
}

} // namespace corvane
