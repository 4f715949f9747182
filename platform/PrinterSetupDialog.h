#pragma once
// The system's print set-up dialog for the current printer.

class QWidget;

namespace corvane {

// The system's print set-up dialog for the current printer: printer, paper, orientation and the
// printer's own options. Accepting hands the choice to the printer object; cancelling changes
// nothing.
class PrinterSetupDialog {
public:
    // Shows the dialog; true when the user accepted it.
    bool Execute(QWidget* parent);
};

} // namespace corvane
