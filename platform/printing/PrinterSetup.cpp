// The printer object: what the print set-up dialog reads of the printers, and what it chose.
#include "platform/printing/PrinterInternal.h"

#include "platform/ErrorTexts.h"
#include "platform/Errors.h"
#include "platform/printing/PrintServer.h"
#include "platform/printing/PrinterSettings.h"
#include "platform/printing/ServerCall.h"

#include <QPageLayout>
#include <QPageSize>

#include <utility>

namespace corvane {

using namespace printerText;

namespace {

// What the print set-up dialog reads of a printer beside the window.
struct DescriptionRead {
    bool answered = false;
    bool known = false;
    PrinterDescription description;
};

} // namespace

PrinterDescription Printer::describe(const QString& name) {
    // The current printer's words were read with it; another's are read with its description.
    const QString language = shownLanguage();
    std::optional<PrinterWords> known;
    if (name == current_ && prepared_ && (words_.none() || words_.language() == language))
        known = words_;
    const std::optional<DescriptionRead> read =
        awaitServer(serverLimit::choosing, [name, language, words = known]() -> DescriptionRead {
            DescriptionRead r;
            // The printer's strings in time for the limit.
            const auto by =
                std::chrono::steady_clock::now() +
                std::chrono::milliseconds(serverLimit::choosing - serverLimit::printerStrings);
            ServerConnection server(serverLimit::choosing);
            const std::optional<bool> known = queueKnown(server, name);
            if (!known)
                return r;
            if (*known) {
                const std::optional<QByteArray> text = printerDescription(server, name);
                if (!text)
                    return r;
                r.description = describePrinter(
                    *text, words ? *words : wordsFor(server, name, *text, language, by));
                r.description.saved =
                    savedDefaults(r.description, Destination(name, server.http()).options());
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
    view.choice.paper = paper_.key.isEmpty() ? layout.pageSize().key() : paper_.key;
    if (paperNamed(view.description, view.choice.paper).key.isEmpty())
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
            awaitServer(serverLimit::choosing,
                        [name = choice.printer, language = shownLanguage()]() -> Prepared {
                            ServerConnection server(serverLimit::choosing);
                            return prepare(server, name, false, language);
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
    if (const PaperChoice paper = paperNamed(description, choice.paper); !paper.key.isEmpty()) {
        // The printer's own paper of that name, of its exact size; its margins as its
        // description gives them.
        putPaper(*printer_, pageSizeOf(paper), choice.orientation);
        paper_ = paper;
        paperMargins_ = paper.margins;
    } else {
        printer_->setPageOrientation(choice.orientation == Orientation::Landscape
                                         ? QPageLayout::Landscape
                                         : QPageLayout::Portrait);
    }
    options_ = choice.options;
    printer_->setColorMode(
        printsGrey(description, options_, printer_->colorMode() == QPrinter::GrayScale)
            ? QPrinter::GrayScale
            : QPrinter::Color);
    printer_->setDuplex(duplexOf(options_, printer_->duplex()));
    // The resolution the driver declares for the options chosen, else the one they name, else
    // the printer's own.
    const Resolution declared = declaredResolution(description, options_);
    const Resolution asked = optionResolution(options_);
    resolution_ = declared.valid() ? declared : asked.valid() ? asked : ownResolution_;
    printer_->setResolution(resolution_.x);
}

} // namespace corvane
