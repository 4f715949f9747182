#include "platform/Printer.h"

#include "platform/Errors.h"
#include "platform/PrintServer.h"
#include "platform/PrinterSettings.h"

#include <QCoreApplication>
#include <QPageLayout>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>

#include <cups/cups.h>

#include <cmath>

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

Printer::Printer() = default;

Printer::~Printer() = default;

QStringList Printer::printers() {
    list_ = QPrinterInfo::availablePrinterNames();
    listed_ = true;
    return list_;
}

QStringList Printer::knownPrinters() {
    if (!chooseDefault())
        return listed_ ? list_ : QStringList();
    // A list that does not hold the current printer is out of date (or the printer is gone):
    // it is read again.
    if (listed_ && !list_.contains(current_))
        printers();
    return listed_ ? list_ : QStringList{current_};
}

QString Printer::currentPrinter() {
    if (!chooseDefault())
        throw Error(noDefaultPrinter);
    return current_;
}

bool Printer::chooseDefault() {
    if (current_.isEmpty()) {
        // The system's default printer, asked for alone: listing every printer takes longer.
        QString name;
        if (cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr)) {
            name = QString::fromLocal8Bit(dest->name);
            if (dest->instance)
                name += QLatin1Char('/') + QString::fromLocal8Bit(dest->instance);
            cupsFreeDests(1, dest);
        }
        if (name.isEmpty()) {
            const QStringList installed = printers();
            if (!installed.isEmpty())
                name = installed.first();
        }
        if (name.isEmpty())
            return false;
        select(name);
    }
    return true;
}

int Printer::printerIndex() {
    currentPrinter();
    return int(knownPrinters().indexOf(current_));
}

void Printer::setPrinterIndex(int index) {
    const QStringList known = knownPrinters();
    if (index < 0 || index >= known.size())
        throw Error(QStringLiteral("Printer index out of range"));
    // The current printer keeps what was set for it.
    if (known[index] != current_)
        select(known[index]);
}

void Printer::select(const QString& name) {
    const QPrinterInfo info = QPrinterInfo::printerInfo(name);
    current_ = name;
    if (info.isNull()) {
        // Not installed (any more): every figure of it reports so.
        if (!printer_)
            printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        return;
    }
    // A printer object of its own: every setting starts from this printer's defaults, none
    // carries over from the printer chosen before.
    printer_ = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    printer_->setColorMode(info.defaultColorMode());
    printer_->setDuplex(info.defaultDuplexMode());
    Destination dest(name);
    const QPageSize paper = info.defaultPageSize();
    setPaper(paper.isValid() ? paper : printer_->pageLayout().pageSize(),
             landscapeByDefault(dest) ? Orientation::Landscape : Orientation::Portrait);
    resolution_ = printerResolution(dest);
    printer_->setResolution(resolution_.x);
}

void Printer::setPaper(const QPageSize& paper, Orientation orientation) {
    // The printer reports the margins of a paper for portrait (Qt's CUPS devices report them so
    // whatever the orientation); they are turned with the page here.
    printer_->setFullPage(false);
    printer_->setPageOrientation(QPageLayout::Portrait);
    printer_->setPageSize(paper);
    const QPageLayout layout = printer_->pageLayout();
    printer_->setPageMargins(layout.minimumMargins(), layout.units());
    paperMargins_ = printer_->pageLayout().margins(QPageLayout::Point);
    printer_->setPageOrientation(orientation == Orientation::Landscape ? QPageLayout::Landscape
                                                                       : QPageLayout::Portrait);
    // The page is drawn over the whole paper, placed in the printable area by the canvas.
    printer_->setFullPage(true);
}

void Printer::takeResolution() {
    QStringList options;
    if (QPrintEngine* engine = printer_->printEngine())
        options = engine->property(cupsOptionsKey).toStringList();
    Resolution r = optionResolution(options);
    if (!r.valid()) {
        Destination dest(current_);
        r = printerResolution(dest);
    }
    resolution_ = r;
    printer_->setResolution(resolution_.x);
}

bool Printer::lookUp() {
    if (lookUpScopes_ > 0 && lookedUp_ != Unknown)
        return lookedUp_ == Installed;
    // A server that does not answer gives up after a few seconds, so it cannot hold the window.
    const bool installed = queueKnown(current_, 3000);
    if (lookUpScopes_ > 0)
        lookedUp_ = installed ? Installed : Missing;
    return installed;
}

void Printer::requireInstalled(const QString& message) {
    currentPrinter();
    if (!lookUp())
        throw Error(message);
}

Orientation Printer::orientation() {
    requireInstalled(notSupported);
    return printer_->pageLayout().orientation() == QPageLayout::Landscape ? Orientation::Landscape
                                                                          : Orientation::Portrait;
}

void Printer::setOrientation(Orientation orientation) {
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

Printer::JobSetup Printer::beginJob() {
    if (printing_)
        throw Error(inProgress);
    JobSetup setup;
    setup.printerId = currentPrinter();
    setup.printable = area();
    setup.page = setup.printable.size();
    setup.title = title_;
    setup.resolution = resolution_;
    // The paper and orientation as the printer has them, drawn on whole: the printable area is
    // placed on it by the job.
    const QPageLayout layout = printer_->pageLayout();
    setup.layout =
        QPageLayout(layout.pageSize(), layout.orientation(), QMarginsF(), QPageLayout::Point);
    setup.layout.setMode(QPageLayout::FullPageMode);
    setup.grey = printer_->colorMode() == QPrinter::GrayScale;
    // The job options the print engine itself would send with its page.
    JobSettings& job = setup.job;
    job.media = setup.layout.pageSize().key();
    job.copies = printer_->copyCount();
    job.collate = printer_->collateCopies();
    job.duplex = printer_->duplex();
    job.orientation = setup.layout.orientation() == QPageLayout::Landscape ? Orientation::Landscape
                                                                           : Orientation::Portrait;
    if (QPrintEngine* engine = printer_->printEngine())
        job.printerOptions = engine->property(cupsOptionsKey).toStringList();
    printing_ = true;
    return setup;
}

void Printer::endJob(int id, qint64 bytes) {
    printing_ = false;
    lastJobId_ = id;
    lastJobBytes_ = bytes;
}

QPrinter& Printer::qprinter() {
    currentPrinter();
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
}

} // namespace corvane
