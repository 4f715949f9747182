#pragma once
// The system's print set-up dialog for the current printer.

class QWidget;

namespace corvane {

// The print set-up dialog for the current printer: printer, copies and, in its properties, the
// paper, orientation and the printer's own options. What it shows is read from the print server
// beside the window before it opens; when the server does not answer in time it does not open
// (the error says so), and nothing in it waits for the server without a limit. It opens on the
// printer object's current printer and settings. Accepting hands the choice to the printer
// object; cancelling changes nothing.
class PrinterSetupDialog {
public:
    // Shows the dialog; true when the user accepted it.
    bool Execute(QWidget* parent);
};

} // namespace corvane
