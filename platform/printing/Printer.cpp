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

bool printsGrey(const PrinterDescription& description, const QStringList& options, bool otherwise) {
    for (const PrinterOption& option : description.options)
        if (option.keyword == QLatin1String("ColorModel"))
            return greyColourModel(chosenValue(option, options));
    return otherwise;
}

QPrinter::DuplexMode duplexOf(const QStringList& options, QPrinter::DuplexMode otherwise) {
    for (qsizetype i = 0; i + 1 < options.size(); i += 2)
        if (options[i] == QLatin1String("Duplex")) {
            const QString& v = options[i + 1];
            if (v == QLatin1String("DuplexNoTumble"))
                return QPrinter::DuplexLongSide;
            if (v == QLatin1String("DuplexTumble"))
                return QPrinter::DuplexShortSide;
            return QPrinter::DuplexNone;
        }
    return otherwise;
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

QSizeF Printer::heldPaperPoints() const {
    // The description's own size, in fractions of a point; else Qt's.
    if (!paper_.key.isEmpty())
        return paper_.size;
    return printer_->pageLayout().pageSize().size(QPageSize::Point);
}

QRect Printer::heldArea() const {
    const QPageLayout layout = printer_->pageLayout();
    return printableArea(heldPaperPoints(), paperMargins_,
                         layout.orientation() == QPageLayout::Landscape ? Orientation::Landscape
                                                                        : Orientation::Portrait,
                         resolution_, turn_);
}

QSize Printer::heldPaper() const {
    const QPageLayout layout = printer_->pageLayout();
    const QSizeF points = layout.orientation() == QPageLayout::Landscape
                              ? heldPaperPoints().transposed()
                              : heldPaperPoints();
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
    // The job's page is Qt's, in whole points; the print system centres it on the paper of its
    // exact size, so the drawing is moved back by the half of the difference that centring adds.
    const bool turned = layout.orientation() == QPageLayout::Landscape;
    const QSizeF exact = turned ? heldPaperPoints().transposed() : heldPaperPoints();
    const QSizeF whole = setup.layout.fullRectPoints().size();
    setup.printable.translate(
        int(std::lround((whole.width() - exact.width()) / 2 * resolution_.x / 72.0)),
        int(std::lround((whole.height() - exact.height()) / 2 * resolution_.y / 72.0)));
    setup.grey = printer_->colorMode() == QPrinter::GrayScale;
    // The job options the print engine itself would send with its page.
    JobSettings& job = setup.job;
    // The paper by its name in the printer's description: exactly the paper chosen, never
    // another of the same size.
    job.media = paper_.key.isEmpty() ? setup.layout.pageSize().key() : paper_.key;
    job.copies = printer_->copyCount();
    job.collate = printer_->collateCopies();
    // The sides as the description's own option has them, so the two never disagree.
    job.duplex = describesDuplex_ ? duplexOf(options_, QPrinter::DuplexNone) : printer_->duplex();
    job.orientation = setup.layout.orientation() == QPageLayout::Landscape ? Orientation::Landscape
                                                                           : Orientation::Portrait;
    job.printerOptions = options_;
    if (!paper_.key.isEmpty())
        job.printerOptions << QStringLiteral("PageSize") << paper_.key;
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
