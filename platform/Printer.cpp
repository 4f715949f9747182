#include "platform/Printer.h"

#include "platform/Errors.h"
#include "platform/PrintServer.h"
#include "platform/PrinterSettings.h"
#include "platform/ServerCall.h"
#include "platform/SpoolFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>

#include <cups/cups.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <new>
#include <optional>
#include <utility>

namespace corvane {

namespace {

const QString noDefaultPrinter = QStringLiteral("There is no default printer currently selected");
const QString notSupported = QStringLiteral("Operation not supported on selected printer");
const QString notValid = QStringLiteral("Printer selected is not valid");
const QString inProgress = QStringLiteral("Printing in progress");

Printer* thePrinter = nullptr;

void destroyPrinter() {
    delete thePrinter;
    thePrinter = nullptr;
}

} // namespace

Printer& Printer::instance() {
    if (!thePrinter) {
        thePrinter = new Printer;
        // Freed while the application object still exists, before Qt's plugins go.
        qAddPostRoutine(destroyPrinter);
    }
    return *thePrinter;
}

Printer::Printer() : painter_(std::make_unique<QPainter>()) {}

Printer::~Printer() {
    abort();
}

// What a thread reads of a printer for the printer object. It is the thread's own until it is
// handed over: a thread that comes too late frees it where it is, unseen.
struct Printer::Prepared {
    bool answered = false;  // the server answered every question in time
    bool installed = false; // the server knows the printer, and its description was read
    std::unique_ptr<QPrinter> device;
    QMarginsF paperMargins;
    Resolution resolution{300, 300};
};

// The printer to start with, and what the server said on the way.
struct Printer::FirstChoice {
    bool answered = false;
    QString name; // empty: there is none
    std::optional<QStringList> listed;
    Prepared prepared;
};

namespace {

// Puts a paper on a printer in an orientation; the margins the printer reports for it, for the
// paper in portrait, in points.
QMarginsF putPaper(QPrinter& printer, const QPageSize& paper, Orientation orientation) {
    // The printer reports the margins of a paper for portrait (Qt's CUPS devices report them so
    // whatever the orientation); they are turned with the page by the printer object.
    printer.setFullPage(false);
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setPageSize(paper);
    const QPageLayout layout = printer.pageLayout();
    printer.setPageMargins(layout.minimumMargins(), layout.units());
    const QMarginsF margins = printer.pageLayout().margins(QPageLayout::Point);
    printer.setPageOrientation(orientation == Orientation::Landscape ? QPageLayout::Landscape
                                                                     : QPageLayout::Portrait);
    // The page is drawn over the whole paper, placed in the printable area by the canvas.
    printer.setFullPage(true);
    return margins;
}

std::optional<QStringList> readPrinters() {
    ServerConnection server(serverLimit::listing);
    return listPrinters(server);
}

} // namespace

QStringList Printer::printers() {
    if (const auto read = awaitServer(serverLimit::listing, readPrinters); read && *read) {
        list_ = **read;
        listed_ = true;
    }
    return list_;
}

void Printer::startListing(QObject* context, std::function<void(const QStringList&)> arrived) {
    askServer(context, serverLimit::listing, readPrinters,
              [this, arrived = std::move(arrived)](std::optional<QStringList> read) {
                  if (!read)
                      return;
                  list_ = std::move(*read);
                  listed_ = true;
                  arrived(list_);
              });
}

QStringList Printer::knownPrinters() {
    if (!chooseDefault())
        return listed_ ? list_ : QStringList();
    // A list that does not hold the current printer is out of date (or the printer is gone):
    // it is read again (once within a look-up scope).
    if (listed_ && !list_.contains(current_) && !(lookUpScopes_ > 0 && relisted_)) {
        relisted_ = lookUpScopes_ > 0;
        printers();
    }
    return listed_ ? list_ : QStringList{current_};
}

QString Printer::currentPrinter() {
    if (!chooseDefault())
        throw Error(noDefaultPrinter);
    return current_;
}

bool Printer::chooseDefault() {
    if (!current_.isEmpty())
        return true;
    if (lookUpScopes_ > 0 && defaultUnanswered_)
        return false;
    const bool needDevice = !printer_;
    std::optional<FirstChoice> choice = awaitServer(serverLimit::choosing, [needDevice] {
        FirstChoice c;
        ServerConnection server(serverLimit::choosing);
        // The system's default printer, asked for alone: listing every printer takes longer.
        const std::optional<QString> name = defaultPrinter(server);
        if (!name)
            return c;
        c.name = *name;
        if (c.name.isEmpty()) {
            c.listed = listPrinters(server);
            if (!c.listed)
                return c;
            if (!c.listed->isEmpty())
                c.name = c.listed->first();
        }
        c.answered = true;
        if (!c.name.isEmpty())
            c.prepared = prepare(server, c.name, needDevice);
        return c;
    });
    if (!choice || !choice->answered) {
        // Asked again next time; within one refresh, not again.
        defaultUnanswered_ = true;
        return false;
    }
    if (choice->listed) {
        list_ = *choice->listed;
        listed_ = true;
    }
    if (choice->name.isEmpty())
        return false;
    current_ = choice->name;
    adopt(std::move(choice->prepared));
    return true;
}

int Printer::printerIndex() {
    currentPrinter();
    return int(knownPrinters().indexOf(current_));
}

void Printer::setPrinterIndex(int index) {
    requireIdle();
    const QStringList known = knownPrinters();
    if (index < 0 || index >= known.size())
        throw Error(QStringLiteral("Printer index out of range"));
    // The current printer keeps what was set for it; one that could not be read is read again.
    if (known[index] == current_ && prepared_)
        return;
    select(known[index]);
    if (!prepared_)
        throw Error(notSupported);
}

Printer::Prepared Printer::prepare(ServerConnection& server, const QString& name, bool needDevice) {
    Prepared p;
    const std::optional<bool> known = queueKnown(server, name);
    if (!known)
        return p;
    if (*known) {
        // Qt reads the printer's description (PPD) from the server here, on this thread's own
        // connection.
        const QPrinterInfo info = QPrinterInfo::printerInfo(name);
        if (!info.isNull()) {
            // A printer object of its own: every setting starts from this printer's defaults,
            // none carries over from the printer chosen before.
            p.device = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
            p.device->setColorMode(info.defaultColorMode());
            p.device->setDuplex(info.defaultDuplexMode());
            Destination dest(name, server.http());
            const QPageSize paper = info.defaultPageSize();
            p.paperMargins =
                putPaper(*p.device, paper.isValid() ? paper : p.device->pageLayout().pageSize(),
                         landscapeByDefault(dest) ? Orientation::Landscape : Orientation::Portrait);
            p.resolution = printerResolution(dest);
            p.device->setResolution(p.resolution.x);
            // Defaults read from a server that fell silent half-way are not the printer's.
            if (server.failed()) {
                p.device.reset();
                return p;
            }
            p.answered = true;
            p.installed = true;
            return p;
        }
    }
    p.answered = true;
    // Not installed (any more): every figure of it reports so.
    if (needDevice)
        p.device = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return p;
}

void Printer::select(const QString& name) {
    const bool needDevice = !printer_;
    std::optional<Prepared> prepared =
        awaitServer(serverLimit::choosing, [name, needDevice]() -> Prepared {
            ServerConnection server(serverLimit::choosing);
            return prepare(server, name, needDevice);
        });
    current_ = name;
    if (prepared)
        adopt(std::move(*prepared));
    else
        prepared_ = false;
}

void Printer::adopt(Prepared&& prepared) {
    prepared_ = prepared.installed;
    if (prepared.installed) {
        printer_ = std::move(prepared.device);
        paperMargins_ = prepared.paperMargins;
        resolution_ = prepared.resolution;
    } else if (!printer_) {
        printer_ = std::move(prepared.device);
    }
}

void Printer::setPaper(const QPageSize& paper, Orientation orientation) {
    paperMargins_ = putPaper(*printer_, paper, orientation);
}

void Printer::takeResolution() {
    QStringList options;
    if (QPrintEngine* engine = printer_->printEngine())
        options = engine->property(cupsOptionsKey).toStringList();
    Resolution r = optionResolution(options);
    if (!r.valid()) {
        const QString name = current_;
        const std::optional<std::optional<Resolution>> asked =
            awaitServer(serverLimit::lookUp, [name]() -> std::optional<Resolution> {
                ServerConnection server(serverLimit::lookUp);
                if (server.failed())
                    return std::nullopt;
                Destination dest(name, server.http());
                const Resolution own = printerResolution(dest);
                if (server.failed())
                    return std::nullopt;
                return own;
            });
        if (!asked || !*asked)
            throw Error(notSupported);
        r = **asked;
    }
    resolution_ = r;
    printer_->setResolution(resolution_.x);
}

bool Printer::lookUp() {
    if (lookUpScopes_ > 0 && lookedUp_ != Unknown)
        return lookedUp_ == Installed;
    bool installed = false;
    if (!prepared_) {
        // Reading the printer answers the question too.
        select(current_);
        installed = prepared_;
    } else {
        const QString name = current_;
        installed = awaitServer(serverLimit::lookUp, [name] {
                        return queueKnown(name, serverLimit::lookUp);
                    }).value_or(false);
    }
    if (lookUpScopes_ > 0)
        lookedUp_ = installed ? Installed : Missing;
    return installed;
}

void Printer::requireInstalled(const QString& message) {
    currentPrinter();
    if (!lookUp())
        throw Error(message);
}

void Printer::requireIdle() {
    if (printing_)
        throw Error(inProgress);
    if (deviceBroken_)
        renewDevice();
}

Orientation Printer::orientation() {
    requireInstalled(notSupported);
    return printer_->pageLayout().orientation() == QPageLayout::Landscape ? Orientation::Landscape
                                                                          : Orientation::Portrait;
}

void Printer::setOrientation(Orientation orientation) {
    requireIdle();
    requireInstalled(notSupported);
    printer_->setPageOrientation(orientation == Orientation::Landscape ? QPageLayout::Landscape
                                                                       : QPageLayout::Portrait);
}

QRect Printer::area() {
    requireInstalled(notValid);
    const QPageLayout layout = printer_->pageLayout();
    return printableArea(layout.pageSize().sizePoints(), paperMargins_,
                         layout.orientation() == QPageLayout::Landscape ? Orientation::Landscape
                                                                        : Orientation::Portrait,
                         resolution_);
}

QSize Printer::paperSize() {
    requireInstalled(notValid);
    const QPageLayout layout = printer_->pageLayout();
    const QSizeF points = layout.orientation() == QPageLayout::Landscape
                              ? layout.pageSize().sizePoints().transposed()
                              : QSizeF(layout.pageSize().sizePoints());
    return QSize(int(std::lround(points.width() * resolution_.x / 72.0)),
                 int(std::lround(points.height() * resolution_.y / 72.0)));
}

int Printer::pageWidth() {
    return area().width();
}

int Printer::pageHeight() {
    return area().height();
}

int Printer::resolutionX() {
    requireInstalled(notValid);
    return resolution_.x;
}

int Printer::resolutionY() {
    requireInstalled(notValid);
    return resolution_.y;
}

void Printer::beginDoc() {
    requireIdle();
    const QRect page = area();
    // The page goes to a spool file of the job's own; the print server sees it only when the
    // job ends.
    QTemporaryFile spool(QDir::tempPath() + QStringLiteral("/corvane-job-XXXXXX.spool"));
    spool.setAutoRemove(false);
    if (!spool.open())
        throw Error(
            QStringLiteral("Cannot create the spool file of the job: %1").arg(spool.errorString()));
    spoolFile_ = spool.fileName();
    spool.close();
    printer_->setDocName(title_);
    printer_->setOutputFileName(spoolFile_);
    if (!painter_->begin(printer_.get())) {
        printer_->setOutputFileName(QString());
        QFile::remove(spoolFile_);
        spoolFile_.clear();
        throw Error(notValid);
    }
    // The canvas: device pixels at the resolution of each axis, origin at the printable area's
    // top-left corner (the print engine's own grid has the horizontal resolution both ways).
    painter_->scale(1.0, double(resolution_.x) / resolution_.y);
    painter_->translate(page.topLeft());
    printing_ = true;
}

bool Printer::finishSpool() {
    printing_ = false;
    // The engine writes out the page now; it throws std::bad_alloc when memory runs out on the
    // way, and then stays open until an end succeeds.
    const bool ended = !painter_->isActive() || painter_->end();
    printer_->setOutputFileName(QString());
    return ended;
}

void Printer::renewDevice() {
    // A print engine that met a failed write keeps failing: every later job of it comes out
    // empty. The device is made anew, with every setting of the old one. An engine that ran out
    // of memory finishing its page is ended first (which throws std::bad_alloc again while
    // memory is still short; the device stays as it is then).
    if (painter_->isActive())
        painter_->end();
    const std::unique_ptr<Settings> settings = saveSettings();
    painter_ = std::make_unique<QPainter>();
    const std::unique_ptr<QPrinter> old =
        std::exchange(printer_, std::make_unique<QPrinter>(QPrinter::HighResolution));
    restoreSettings(*settings);
    deviceBroken_ = false;
}

void Printer::abort() noexcept {
    if (!printing_)
        return;
    try {
        finishSpool();
    } catch (...) {
        // Memory ran out while the engine finished the page: the device is renewed before it
        // is used again.
        deviceBroken_ = true;
    }
    QFile::remove(spoolFile_);
    spoolFile_.clear();
}

void Printer::endDoc() {
    if (!printing_)
        throw Error(QStringLiteral("Printer is not printing"));
    const QString file = spoolFile_;
    spoolFile_.clear();
    struct Remove {
        QString path;
        ~Remove() { QFile::remove(path); }
    } removeSpool{file};
    const QString cannotWrite = QStringLiteral("Cannot write the spool file of the job: %1");
    bool drawn = false;
    try {
        drawn = finishSpool();
    } catch (const std::bad_alloc&) {
        deviceBroken_ = true;
        throw Error(cannotWrite.arg(QString::fromLocal8Bit(std::strerror(ENOMEM))));
    }
    // Only a complete spool file goes to the print server.
    if (const QString fault = spoolFault(file, drawn); !fault.isEmpty()) {
        renewDevice();
        throw Error(cannotWrite.arg(fault));
    }

    // The job options the print engine itself would send with its page.
    const QPageLayout layout = printer_->pageLayout();
    JobSettings job;
    job.media = layout.pageSize().key();
    job.copies = printer_->copyCount();
    job.collate = printer_->collateCopies();
    job.duplex = printer_->duplex();
    job.orientation = layout.orientation() == QPageLayout::Landscape ? Orientation::Landscape
                                                                     : Orientation::Portrait;
    if (QPrintEngine* engine = printer_->printEngine())
        job.printerOptions = engine->property(cupsOptionsKey).toStringList();
    const int id = handOverJob(current_, file, title_, job);
    // The server refused the job (the queue takes no jobs, or is gone): the printer cannot be
    // used for it.
    if (id <= 0)
        throw Error(notValid);
    lastJobId_ = id;
    lastJobBytes_ = QFileInfo(file).size();
}

QPainter& Printer::canvas() {
    if (!printing_)
        throw Error(QStringLiteral("Printer is not printing"));
    return *painter_;
}

QPrinter& Printer::qprinter() {
    requireIdle();
    currentPrinter();
    // A printer that could not be read when it was chosen is read again; the dialog needs a
    // device, though not necessarily an installed printer.
    if (!prepared_)
        select(current_);
    if (!printer_)
        throw Error(notSupported);
    // The dialog keeps the margins within what the printer reports, as Qt does for a page that
    // is not the whole paper.
    printer_->setFullPage(false);
    return *printer_;
}

void Printer::adoptDialogChoice() {
    // Printing to a file is no choice of this dialog: the job always goes to a printer.
    printer_->setOutputFileName(QString());
    printer_->setOutputFormat(QPrinter::NativeFormat);
    current_ = printer_->printerName();
    const QPageLayout layout = printer_->pageLayout();
    setPaper(layout.pageSize(), layout.orientation() == QPageLayout::Landscape
                                    ? Orientation::Landscape
                                    : Orientation::Portrait);
    takeResolution();
    // The dialog's device was made for the printer chosen there.
    prepared_ = true;
}

} // namespace corvane
