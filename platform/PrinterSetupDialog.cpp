#include "platform/PrinterSetupDialog.h"

#include "platform/PrinterSettings.h"

#include <QAbstractPrintDialog>
#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

namespace corvane {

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
    if (!accepted) {
        printer.restoreSettings(*before);
        return false;
    }
    try {
        printer.adoptDialogChoice();
    } catch (...) {
        // The choice could not be taken whole (the server did not answer): the printer stays as
        // it was.
        printer.restoreSettings(*before);
        throw;
    }
    return true;
}

} // namespace corvane
