#pragma once
// The printer object and the printer set-up dialog.

class QWidget;

namespace corvane {

// The system's print set-up dialog for the current printer.
class PrinterSetupDialog {
public:
    // Shows the dialog; true when the user accepted it.
    bool Execute(QWidget* parent);
};

} // namespace corvane
