#pragma once
// The PDF queue that scripts/start-cups keeps on the machine's own print server, for the tests and
// benchmarks that print there. They choose it by name, as a user picks a printer: the machine's
// default printer may be another one, or none, and is left as it is.

#include "platform/printing/Printer.h"

#include <QPrinterInfo>
#include <QString>

namespace corvane::test {

// $CORVANE_CUPS_QUEUE, or corvane-pdf when that is not set: the queue scripts/start-cups makes.
inline QString systemPdfQueue() {
    const QString name = qEnvironmentVariable("CORVANE_CUPS_QUEUE");
    return name.isEmpty() ? QStringLiteral("corvane-pdf") : name;
}

// Empty when the print server lists the queue; otherwise what is wrong, for a failure message.
inline QString systemPdfQueueMissing() {
    if (QPrinterInfo::availablePrinterNames().contains(systemPdfQueue()))
        return {};
    return QStringLiteral("no print queue %1: run scripts/start-cups as root first")
        .arg(systemPdfQueue());
}

// Makes the queue the current printer of the printer object, as choosing it in a list of the
// printers does; false when it is not installed.
inline bool useSystemPdfQueue() {
    Printer& printer = Printer::instance();
    const int index = int(printer.printers().indexOf(systemPdfQueue()));
    if (index < 0)
        return false;
    printer.setPrinterIndex(index);
    return true;
}

} // namespace corvane::test
