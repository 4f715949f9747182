#include "platform/Printer.h"

#include "platform/Errors.h"
#include "platform/PrintServer.h"
#include "platform/PrinterSettings.h"
#include "platform/ServerCall.h"

#include <QCoreApplication>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>

#include <cups/cups.h>

#include <cmath>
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

Printer::Printer() : lookUpLimitMs_(serverLimit::lookUp) {}

Printer::~Printer() = default;

// What a thread reads of a printer for the printer object. It is the thread's own until it is
// handed over: a thread that comes too late frees it where it is, unseen.
struct Printer::Prepared {
    bool answered = false;  // the server answered every question in time
    bool installed = false; // the server knows the printer, and its description was read
    std::unique_ptr<QPrinter> device;
    QMarginsF paperMargins;
    Resolution resolution{300, 300};
    LandscapeTurn turn = LandscapeTurn::Clockwise;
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

bool Printer::takeList(unsigned reading, QStringList list) {
    if (listed_ && reading < listReading_)
        return false;
    list_ = std::move(list);
    listed_ = true;
    listReading_ = reading;
    return true;
}

bool Printer::relist() {
    const unsigned reading = ++readingsBegun_;
    auto read = awaitServer(serverLimit::listing, readPrinters);
    if (!read || !*read)
        return false;
    takeList(reading, std::move(**read));
    return true;
}

QStringList Printer::printers() {
    relist();
    return list_;
}

void Printer::startListing(QObject* context, std::function<void(const QStringList&)> arrived) {
    askServer(context, serverLimit::listing, readPrinters,
              [this, reading = ++readingsBegun_,
               arrived = std::move(arrived)](std::optional<QStringList> read) {
                  // A list older than the one the box was last given would undo it.
                  if (read && takeList(reading, std::move(*read)))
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

QStringList Printer::checkedPrinters() {
    const QStringList known = knownPrinters();
    // Only a server that says the printer is not there tells it is gone; one that does not
    // answer tells nothing.
    if (current_.isEmpty() || lookUpState() != Missing || (lookUpScopes_ > 0 && relisted_))
        return known;
    // The current printer is gone: the list is read again (once within a look-up scope).
    relisted_ = lookUpScopes_ > 0;
    if (!relist())
        return known; // the server did not say: what was known stays
    if (list_.isEmpty()) {
        // No printer is installed any more, so none is current: the next use chooses one as on
        // first use. Within the look-up scope the default is not asked for again.
        current_.clear();
        prepared_ = false;
        defaultUnanswered_ = lookUpScopes_ > 0;
    }
    return list_;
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
    const unsigned reading = ++readingsBegun_;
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
    if (choice->listed)
        takeList(reading, std::move(*choice->listed));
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
            p.turn = landscapeTurn(server, name).value_or(p.turn);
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

std::optional<Printer::Prepared> Printer::readPrinter(const QString& name) const {
    const bool needDevice = !printer_;
    return awaitServer(serverLimit::choosing, [name, needDevice]() -> Prepared {
        ServerConnection server(serverLimit::choosing);
        return prepare(server, name, needDevice);
    });
}

void Printer::takePrinter(const QString& name, std::optional<Prepared>&& prepared) {
    current_ = name;
    if (prepared)
        adopt(std::move(*prepared));
    else
        prepared_ = false;
}

void Printer::select(const QString& name) {
    takePrinter(name, readPrinter(name));
}

void Printer::adopt(Prepared&& prepared) {
    prepared_ = prepared.installed;
    if (prepared.installed) {
        printer_ = std::move(prepared.device);
        paperMargins_ = prepared.paperMargins;
        resolution_ = prepared.resolution;
        ownResolution_ = prepared.resolution;
        options_.clear();
        turn_ = prepared.turn;
    } else if (!printer_) {
        printer_ = std::move(prepared.device);
    }
}

Printer::LookedUp Printer::lookUpState() {
    if (lookUpScopes_ > 0 && lookedUp_ != Unknown)
        return lookedUp_;
    LookedUp state = Unanswered;
    if (!prepared_) {
        // Reading the printer answers the question too.
        std::optional<Prepared> prepared = readPrinter(current_);
        if (prepared && prepared->answered)
            state = prepared->installed ? Installed : Missing;
        takePrinter(current_, std::move(prepared));
    } else {
        const QString name = current_;
        const int limit = lookUpLimitMs_;
        const std::optional<std::optional<bool>> known = awaitServer(limit, [name, limit] {
            ServerConnection server(limit);
            return queueKnown(server, name);
        });
        if (known && *known)
            state = **known ? Installed : Missing;
    }
    if (lookUpScopes_ > 0)
        lookedUp_ = state;
    return state;
}

bool Printer::lookUp() {
    return lookUpState() == Installed;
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

namespace {

// What the print set-up dialog reads of a printer beside the window.
struct DescriptionRead {
    bool answered = false;
    bool known = false;
    PrinterDescription description;
};

} // namespace

PrinterDescription Printer::describe(const QString& name) {
    const std::optional<DescriptionRead> read =
        awaitServer(serverLimit::choosing, [name]() -> DescriptionRead {
            DescriptionRead r;
            ServerConnection server(serverLimit::choosing);
            const std::optional<bool> known = queueKnown(server, name);
            if (!known)
                return r;
            if (*known) {
                const std::optional<QByteArray> text = printerDescription(server, name);
                if (!text)
                    return r;
                r.description = describePrinter(*text);
            }
            r.known = *known;
            r.answered = true;
            return r;
        });
    if (!read || !read->answered || !read->known)
        throw Error(notSupported);
    return read->description;
}

SetupView Printer::setupView() {
    const QString name = currentPrinter();
    // A printer that could not be read when it was chosen is read again.
    if (!prepared_)
        select(name);
    if (!prepared_)
        throw Error(notSupported);
    SetupView view;
    view.printers = knownPrinters();
    view.description = describe(name);
    const QPageLayout layout = printer_->pageLayout();
    view.choice.printer = name;
    // The paper the printer has: by its name in the description, else by its size.
    view.choice.paper = layout.pageSize().key();
    if (!paperNamed(view.description, view.choice.paper))
        for (const PaperChoice& paper : view.description.papers)
            if (QPageSize(paper.size, QPageSize::Point).isEquivalentTo(layout.pageSize())) {
                view.choice.paper = paper.key;
                break;
            }
    view.choice.orientation = layout.orientation() == QPageLayout::Landscape
                                  ? Orientation::Landscape
                                  : Orientation::Portrait;
    view.choice.copies = printer_->copyCount();
    view.choice.options = options_;
    return view;
}

void Printer::takeSetup(const SetupChoice& choice, const PrinterDescription& description) {
    if (choice.printer != current_ || !prepared_) {
        std::optional<Prepared> prepared =
            awaitServer(serverLimit::choosing, [name = choice.printer]() -> Prepared {
                ServerConnection server(serverLimit::choosing);
                return prepare(server, name, false);
            });
        if (!prepared || !prepared->installed)
            throw Error(notSupported);
        current_ = choice.printer;
        adopt(std::move(*prepared));
    }
    printer_->setCopyCount(choice.copies);
    // Chosen in the dialog and left as it came: the printer's own defaults.
    if (choice.ownDefaults)
        return;
    if (const PaperChoice* paper = paperNamed(description, choice.paper)) {
        // The printer's own paper of that name and size; its margins as its description gives
        // them.
        putPaper(*printer_, QPageSize(paper->size, QPageSize::Point, paper->text),
                 choice.orientation);
        paperMargins_ = paper->margins;
    } else {
        printer_->setPageOrientation(choice.orientation == Orientation::Landscape
                                         ? QPageLayout::Landscape
                                         : QPageLayout::Portrait);
    }
    options_ = choice.options;
    for (const PrinterOption& option : description.options)
        if (option.keyword == QLatin1String("ColorModel"))
            printer_->setColorMode(greyColourModel(chosenValue(option, options_))
                                       ? QPrinter::GrayScale
                                       : QPrinter::Color);
    // The resolution the printer's options ask for, else the printer's own.
    const Resolution asked = optionResolution(options_);
    resolution_ = asked.valid() ? asked : ownResolution_;
    printer_->setResolution(resolution_.x);
}

} // namespace corvane
