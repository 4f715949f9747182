#include "platform/Printer.h"

namespace corvane {

bool PrinterSetupDialog::Execute(QWidget*) {
    // The printer object is not built yet: the dialog is not offered.
    return false;
}

} // namespace corvane
