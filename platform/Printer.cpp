#include "platform/Printer.h"

#include "platform/Errors.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <cups/cups.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <unistd.h>
#include <utility>

namespace corvane {

namespace {

const QString noDefaultPrinter = QStringLiteral("There is no default printer currently selected");
const QString notSupported = QStringLiteral("Operation not supported on selected printer");
const QString notValid = QStringLiteral("Printer selected is not valid");
const QString inProgress = QStringLiteral("Printing in progress");

// The print engine's CUPS job options (name, value, name, value...), as the print dialog's
// printer options set them. Qt keeps this key out of its public headers; its value has not
// changed since CUPS support came to Qt.
constexpr auto cupsOptionsKey = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// A destination of the print server, freed when it goes.
class Destination {
public:
    explicit Destination(const QString& printerId) {
        // Qt names an instance of a printer "printer/instance".
        const qsizetype slash = printerId.indexOf(QLatin1Char('/'));
        name_ = (slash < 0 ? printerId : printerId.left(slash)).toLocal8Bit();
        const QByteArray instance =
            slash < 0 ? QByteArray() : printerId.mid(slash + 1).toLocal8Bit();
        if (!name_.isEmpty())
            dest_ = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name_.constData(),
                                     instance.isEmpty() ? nullptr : instance.constData());
    }
    ~Destination() {
        if (info_)
            cupsFreeDestInfo(info_);
        if (dest_)
            cupsFreeDests(1, dest_);
    }
    Destination(const Destination&) = delete;
    Destination& operator=(const Destination&) = delete;

    bool exists() const { return dest_ != nullptr; }
    const QByteArray& name() const { return name_; }

    // A default option of the destination (the user's own defaults included).
    QString option(const char* key) const {
        if (!dest_)
            return {};
        const char* v = cupsGetOption(key, dest_->num_options, dest_->options);
        return v ? QString::fromUtf8(v) : QString();
    }

    // The server's default value of a job attribute for this printer.
    ipp_attribute_t* jobDefault(const char* attribute) {
        if (!dest_)
            return nullptr;
        if (!info_)
            info_ = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest_);
        return info_ ? cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest_, info_, attribute) : nullptr;
    }

private:
    QByteArray name_;
    cups_dest_t* dest_ = nullptr;
    cups_dinfo_t* info_ = nullptr;
};

// The printer's own resolution: the user's default for the printer, else the server's default;
// 300 dots per inch when the printer names none.
Resolution printerResolution(Destination& dest) {
    for (const char* key : {"Resolution", "printer-resolution"})
        if (const Resolution r = parseResolution(dest.option(key)); r.valid())
            return r;
    if (ipp_attribute_t* a = dest.jobDefault("printer-resolution")) {
        int y = 0;
        ipp_res_t units = IPP_RES_PER_INCH;
        const int x = ippGetResolution(a, 0, &y, &units);
        const Resolution r = units == IPP_RES_PER_CM ? Resolution{int(std::lround(x * 2.54)),
                                                                  int(std::lround(y * 2.54))}
                                                     : Resolution{x, y};
        if (r.valid())
            return r;
    }
    return {300, 300};
}

// Whether the printer prints landscape unless told otherwise.
bool landscapeByDefault(Destination& dest) {
    int requested = dest.option("orientation-requested").toInt();
    if (requested == 0)
        if (ipp_attribute_t* a = dest.jobDefault("orientation-requested"))
            requested = ippGetInteger(a, 0);
    return requested == IPP_ORIENT_LANDSCAPE || requested == IPP_ORIENT_REVERSE_LANDSCAPE;
}

// Why writing more to a file fails, as the system says it (the folder full, read-only, gone);
// empty when it does not fail now.
QString writeFault(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    static const char block[65536] = {};
    QString fault;
    std::size_t written = 0;
    while (written < sizeof block) {
        const ssize_t n = ::write(fd, block + written, sizeof block - written);
        if (n <= 0) {
            if (n < 0)
                fault = QString::fromLocal8Bit(std::strerror(errno));
            break;
        }
        written += std::size_t(n);
    }
    if (written == sizeof block && ::fsync(fd) != 0)
        fault = QString::fromLocal8Bit(std::strerror(errno));
    ::close(fd);
    return fault;
}

// Whether a file holds a whole PDF document as the print engine writes one: the header, and a
// trailer whose cross-reference offset points at the cross-reference table inside the file.
// A write that failed part-way leaves the trailer out, or puts the table elsewhere.
bool wholePdf(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || !f.read(5).startsWith("%PDF-"))
        return false;
    const qint64 size = f.size();
    const qint64 tailSize = std::min<qint64>(size, 64);
    if (!f.seek(size - tailSize))
        return false;
    static const QRegularExpression trailer(QStringLiteral("startxref\\s+(\\d+)\\s+%%EOF\\s*$"));
    const QRegularExpressionMatch m = trailer.match(QString::fromLatin1(f.read(tailSize)));
    if (!m.hasMatch())
        return false;
    const qint64 table = m.captured(1).toLongLong();
    return table > 0 && table < size && f.seek(table) && f.read(4) == "xref";
}

// What is wrong with a job's spool file, in the system's words where it gives them; empty when
// the file is whole and on its storage. ended: whether the print engine finished the file.
QString spoolFault(const QString& path, bool ended) {
    // The engine has closed the file; its data must also reach the storage.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    const bool stored = ::fsync(fd) == 0;
    const int syncError = errno;
    if (::close(fd) != 0 || !stored)
        return QString::fromLocal8Bit(std::strerror(stored ? errno : syncError));
    if (ended && wholePdf(path))
        return {};
    // A write of the engine failed; the system tells why when the file is written to again.
    const QString fault = writeFault(path);
    return fault.isEmpty() ? QStringLiteral("the file was left incomplete") : fault;
}

Printer* thePrinter = nullptr;

void destroyPrinter() {
    delete thePrinter;
    thePrinter = nullptr;
}

} // namespace

struct Printer::Settings {
    QString printerName;
    QPrinter::OutputFormat format = QPrinter::NativeFormat;
    QString outputFileName;
    QPageLayout layout;
    int copies = 1;
    bool collate = true;
    QPrinter::DuplexMode duplex = QPrinter::DuplexNone;
    QPrinter::ColorMode color = QPrinter::Color;
    QPrinter::PageOrder order = QPrinter::FirstPageFirst;
    QPrinter::PrintRange range = QPrinter::AllPages;
    int fromPage = 0;
    int toPage = 0;
    QStringList cupsOptions;
    int resolution = 0;
    QString current;
};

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
    requireIdle();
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
    // The server's answer on a connection of its own that gives up after a few seconds, so a
    // server that does not answer cannot hold the window.
    constexpr int waitMs = 3000;
    bool installed = false;
    if (http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(),
                                    1, waitMs, nullptr)) {
        httpSetTimeout(
            http, waitMs / 1000.0, [](http_t*, void*) { return 0; }, nullptr);
        const qsizetype slash = current_.indexOf(QLatin1Char('/'));
        const QByteArray queue = (slash < 0 ? current_ : current_.left(slash)).toUtf8();
        char uri[HTTP_MAX_URI];
        httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost",
                         ippPort(), "/printers/%s", queue.constData());
        ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                     cupsUser());
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                     "printer-name");
        ipp_t* response = cupsDoRequest(http, request, "/");
        installed = response && ippGetStatusCode(response) <= IPP_STATUS_OK_EVENTS_COMPLETE;
        ippDelete(response);
        httpClose(http);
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

    Destination dest(current_);
    if (!dest.exists())
        throw Error(notValid);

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
    int count = 0;
    cups_option_t* cupsOptions = nullptr;
    for (const auto& [name, value] : jobOptions(job))
        count = cupsAddOption(name.constData(), value.constData(), count, &cupsOptions);
    const int id = cupsPrintFile2(CUPS_HTTP_DEFAULT, dest.name().constData(),
                                  QFile::encodeName(file).constData(), title_.toUtf8().constData(),
                                  count, cupsOptions);
    cupsFreeOptions(count, cupsOptions);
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

std::unique_ptr<Printer::Settings> Printer::saveSettings() {
    auto s = std::make_unique<Settings>();
    s->printerName = printer_->printerName();
    s->format = printer_->outputFormat();
    s->outputFileName = printer_->outputFileName();
    s->layout = printer_->pageLayout();
    s->copies = printer_->copyCount();
    s->collate = printer_->collateCopies();
    s->duplex = printer_->duplex();
    s->color = printer_->colorMode();
    s->order = printer_->pageOrder();
    s->range = printer_->printRange();
    s->fromPage = printer_->fromPage();
    s->toPage = printer_->toPage();
    if (QPrintEngine* engine = printer_->printEngine())
        s->cupsOptions = engine->property(cupsOptionsKey).toStringList();
    s->resolution = printer_->resolution();
    s->current = current_;
    return s;
}

void Printer::restoreSettings(const Settings& s) {
    printer_->setOutputFormat(s.format);
    if (printer_->printerName() != s.printerName)
        printer_->setPrinterName(s.printerName);
    printer_->setOutputFileName(s.outputFileName);
    printer_->setPageLayout(s.layout);
    printer_->setCopyCount(s.copies);
    printer_->setCollateCopies(s.collate);
    printer_->setDuplex(s.duplex);
    printer_->setColorMode(s.color);
    printer_->setPageOrder(s.order);
    printer_->setPrintRange(s.range);
    printer_->setFromTo(s.fromPage, s.toPage);
    if (QPrintEngine* engine = printer_->printEngine())
        engine->setProperty(cupsOptionsKey, s.cupsOptions);
    printer_->setResolution(s.resolution);
    current_ = s.current;
    printer_->setFullPage(true);
}

bool PrinterSetupDialog::Execute(QWidget* parent) {
    Printer& printer = Printer::instance();
    QPrinter& device = printer.qprinter();
    const std::unique_ptr<Printer::Settings> before = printer.saveSettings();
    QPrintDialog dialog(&device, parent);
    dialog.setObjectName(QStringLiteral("PrinterSetupDialog"));
    dialog.setWindowTitle(QStringLiteral("Print Setup"));
    // Only the printer and its settings are chosen here: no page range, no printing to a file.
    // The paper, its source, the orientation and the printer's own options are in the printer's
    // properties, which Qt offers only where the page size may be chosen.
    dialog.setOptions(QAbstractPrintDialog::PrintShowPageSize);
    // Accepting sets the printer up; it prints nothing.
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
        if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok))
            ok->setText(QStringLiteral("OK"));
    const bool accepted = dialog.exec() == QDialog::Accepted;
    if (accepted)
        printer.adoptDialogChoice();
    else
        printer.restoreSettings(*before);
    return accepted;
}

} // namespace corvane
