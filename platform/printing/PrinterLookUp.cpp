// The printer object: a printer read from the server away from the window, and the look-ups that
// tell whether the current one is still installed, each within its time limit.
#include "platform/printing/PrinterInternal.h"

#include "platform/ErrorTexts.h"
#include "platform/Errors.h"
#include "platform/printing/PrintServer.h"
#include "platform/printing/ServerCall.h"

#include <QPrinterInfo>

#include <algorithm>
#include <utility>

namespace corvane {

using namespace printerText;

PrinterWords wordsFor(ServerConnection& server, const QString& name, const QByteArray& description,
                      const QString& language, std::chrono::steady_clock::time_point by) {
    if (!generatedForDriverless(description))
        return {};
    using namespace std::chrono;
    return PrinterWords(
        language, readPrinterStrings(server, name, language,
                                     std::min(by, steady_clock::now() +
                                                      milliseconds(serverLimit::printerStrings))));
}

Printer::Prepared Printer::prepare(ServerConnection& server, const QString& name, bool needDevice,
                                   const QString& language) {
    // The printer's strings come last, and in time for the choice's limit.
    const auto by = std::chrono::steady_clock::now() +
                    std::chrono::milliseconds(serverLimit::choosing - serverLimit::printerStrings);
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
            Destination dest(name, server.http());
            // The description, once: its papers and options, and which way it turns landscape.
            const std::optional<QByteArray> text = printerDescription(server, name);
            if (text)
                p.turn = landscapeTurnOf(*text, !text->isNull());
            const PrinterDescription description =
                text ? describePrinter(*text) : PrinterDescription{};
            // The user's saved defaults first (the server's merged with the lpoptions files), as
            // lp starts from them.
            const SavedDefaults saved = savedDefaults(description, dest.options());
            p.options = saved.options;
            p.paper = paperNamed(description,
                                 saved.paper.isEmpty() ? description.defaultPaper : saved.paper);
            p.describesDuplex = std::any_of(
                description.options.begin(), description.options.end(),
                [](const PrinterOption& o) { return o.keyword == QLatin1String("Duplex"); });
            p.device->setColorMode(
                printsGrey(description, p.options, info.defaultColorMode() == QPrinter::GrayScale)
                    ? QPrinter::GrayScale
                    : QPrinter::Color);
            p.device->setDuplex(duplexOf(p.options, info.defaultDuplexMode()));
            const QPageSize paper =
                p.paper.key.isEmpty() ? info.defaultPageSize() : pageSizeOf(p.paper);
            p.paperMargins =
                putPaper(*p.device, paper.isValid() ? paper : p.device->pageLayout().pageSize(),
                         landscapeByDefault(dest) ? Orientation::Landscape : Orientation::Portrait);
            if (!p.paper.key.isEmpty())
                p.paperMargins = p.paper.margins;
            // The resolution the driver declares for these settings, else the printer's own.
            const Resolution declared = declaredResolution(description, p.options);
            p.resolution = declared.valid() ? declared : printerResolution(dest);
            p.device->setResolution(p.resolution.x);
            // Defaults read from a server that fell silent half-way are not the printer's.
            if (server.failed()) {
                p.device.reset();
                return p;
            }
            // The words its options are shown in (the set-up dialog's).
            if (text)
                p.words = wordsFor(server, name, *text, language, by);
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
    return awaitServer(serverLimit::choosing,
                       [name, needDevice, language = shownLanguage()]() -> Prepared {
                           ServerConnection server(serverLimit::choosing);
                           return prepare(server, name, needDevice, language);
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
        paper_ = prepared.paper;
        describesDuplex_ = prepared.describesDuplex;
        resolution_ = prepared.resolution;
        ownResolution_ = prepared.resolution;
        options_ = prepared.options;
        turn_ = prepared.turn;
        words_ = std::move(prepared.words);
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

} // namespace corvane
