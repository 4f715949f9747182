/*
 * Copies the state of the Qt printer object, plus the wrapper's own current_, into a Settings
 * value and writes it back later. The set-up dialog saves before it opens and restores on cancel
 * or when taking the choice throws.
 */
#include "platform/PrinterSettings.h"

namespace corvane {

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
    // Without an engine, or with one that doesn't know the key, the list stays empty.
    if (QPrintEngine* engine = printer_->printEngine())
        s->cupsOptions = engine->property(cupsOptionsKey).toStringList();
    s->resolution = printer_->resolution();
    s->current = current_;
    return s;
}

void Printer::restoreSettings(const Settings& s) {
    // A format change can replace the print engine, so it precedes everything stored in the
    // engine.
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
    // Written even when the saved list is empty, so options picked in the dialog don't linger.
    if (QPrintEngine* engine = printer_->printEngine())
        engine->setProperty(cupsOptionsKey, s.cupsOptions);
    printer_->setResolution(s.resolution);
    current_ = s.current;
    // Not a saved value: full-page mode is switched on whatever it was before.
    printer_->setFullPage(true);
}

} // namespace corvane
