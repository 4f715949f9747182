// The printer object: the current printer's page and orientation, and its jobs.
#include "platform/printing/PrinterInternal.h"

#include "platform/Errors.h"
#include "platform/printing/ServerCall.h"

#include <QCoreApplication>
#include <QPageLayout>
#include <QPrinter>

#include <cmath>
#include <utility>

namespace corvane {

using namespace printerText;

namespace {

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

Printer::Printer() : lookUpLimitMs_(serverLimit::lookUp) {}

Printer::~Printer() = default;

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

QRect Printer::heldArea() const {
    const QPageLayout layout = printer_->pageLayout();
    return printableArea(layout.pageSize().sizePoints(), paperMargins_,
                         layout.orientation() == QPageLayout::Landscape ? Orientation::Landscape
                                                                        : Orientation::Portrait,
                         resolution_, turn_);
}

QSize Printer::heldPaper() const {
    const QPageLayout layout = printer_->pageLayout();
    const QSizeF points = layout.orientation() == QPageLayout::Landscape
                              ? layout.pageSize().sizePoints().transposed()
                              : QSizeF(layout.pageSize().sizePoints());
    return QSize(int(std::lround(points.width() * resolution_.x / 72.0)),
                 int(std::lround(points.height() * resolution_.y / 72.0)));
}

QRect Printer::area() {
    requireInstalled(notValid);
    return heldArea();
}

QSize Printer::paperSize() {
    requireInstalled(notValid);
    return heldPaper();
}

std::optional<Printer::KnownPage> Printer::knownPage() const {
    if (current_.isEmpty() || !prepared_ || !printer_)
        return std::nullopt;
    return KnownPage{heldPaper(), heldArea(), resolution_};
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
    // The user has confirmed the job: a server that stalls is waited for as long as the job's
    // hand-over would wait for it, not failed at the window's shorter limit.
    struct Patient {
        int& limit;
        const int before;
        ~Patient() { limit = before; }
    } patient{lookUpLimitMs_, std::exchange(lookUpLimitMs_, serverLimit::job)};
    JobSetup setup;
    setup.printerId = currentPrinter();
    setup.printable = area();
    setup.page = setup.printable.size();
    // The printer is read first: one that is gone says so even while a job is open.
    if (printing_)
        throw Error(inProgress);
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
    job.printerOptions = options_;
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

} // namespace corvane
