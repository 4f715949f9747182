// The printer object: a printer read from the server away from the window, and the look-ups that
// tell whether the current one is still installed, each within its time limit.
#include "platform/printing/PrinterInternal.h"

#include "platform/Errors.h"
#include "platform/printing/PrintServer.h"
#include "platform/printing/ServerCall.h"

#include <QPrinterInfo>

#include <utility>

namespace corvane {

using namespace printerText;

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

} // namespace corvane
