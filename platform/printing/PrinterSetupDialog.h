#pragma once
// The system's print set-up dialog for the current printer.

#include <QStringList>

#include <functional>

class QWidget;

namespace corvane {

// The units in which the dialog takes a paper size of the user's own: those of the window that
// opens it, inches (0) and centimetres (1), by their names there, the one the user has chosen
// there, and the window's conversion of a length between them (value, from, to). The dialog
// keeps no conversion of its own between the two.
struct SetupUnits {
    QStringList names;
    int current = 0;
    std::function<double(double value, int from, int to)> convert;
};

// The print set-up dialog for the current printer: printer, copies and, in its properties, the
// paper, orientation and the printer's own options. What it shows is read from the print server
// beside the window before it opens; when the server does not answer in time it does not open
// (the error says so), and nothing in it waits for the server without a limit. It opens on the
// printer object's current printer and settings. Accepting hands the choice to the printer
// object; cancelling changes nothing.
class PrinterSetupDialog {
public:
    // Shows the dialog, a size of the user's own in these units; true when the user accepted it.
    bool Execute(QWidget* parent, const SetupUnits& units);
};

} // namespace corvane
