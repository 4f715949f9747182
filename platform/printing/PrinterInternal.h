#pragma once
// What the printer object's own files share: its messages, what is read of a printer away from
// the window, and how a paper is put on a device.

#include "platform/printing/Printer.h"
#include "platform/printing/PrinterSettings.h"

#include <QMarginsF>
#include <QPrinter>
#include <QString>
#include <QStringList>
#include <chrono>
#include <memory>
#include <optional>

class QPageSize;

namespace corvane {

namespace printerText {
inline const QString noDefaultPrinter =
    QStringLiteral("There is no default printer currently selected");
inline const QString notSupported = QStringLiteral("Operation not supported on selected printer");
inline const QString notValid = QStringLiteral("Printer selected is not valid");
inline const QString inProgress = QStringLiteral("Printing in progress");

} // namespace printerText

// What a thread reads of a printer for the printer object. It is the thread's own until it is
// handed over: a thread that comes too late frees it where it is, unseen.
struct Printer::Prepared {
    bool answered = false;  // the server answered every question in time
    bool installed = false; // the server knows the printer, and its description was read
    std::unique_ptr<QPrinter> device;
    QMarginsF paperMargins;
    Resolution resolution{300, 300};
    LandscapeTurn turn = LandscapeTurn::Clockwise;
    // The paper as the description gives it (no key: it has none), and the user's saved
    // defaults that differ from the description's.
    PaperChoice paper;
    QStringList options;
    // Whether the description has an option for printing on both sides.
    bool describesDuplex = false;
    // The words its options are shown in (a driverless printer's).
    PrinterWords words;
};

// The printer to start with, and what the server said on the way.
struct Printer::FirstChoice {
    bool answered = false;
    QString name; // empty: there is none
    std::optional<QStringList> listed;
    Prepared prepared;
};

// The words a printer's options are shown in, read on server's thread: for a description the
// server generated for a driverless printer, the printer's own strings in the language (read now,
// within serverLimit::printerStrings, and by `by` at the latest) and CUPS's; none for any other.
PrinterWords
wordsFor(ServerConnection& server, const QString& name, const QByteArray& description,
         const QString& language,
         std::chrono::steady_clock::time_point by = std::chrono::steady_clock::time_point::max());

// Puts a paper on a printer in an orientation; the margins the printer reports for it, for the
// paper in portrait, in points.
QMarginsF putPaper(QPrinter& printer, const QPageSize& paper, Orientation orientation);

// Whether the printer prints in grey with these job options, by the description's colour model;
// otherwise as it did.
bool printsGrey(const PrinterDescription& description, const QStringList& options, bool otherwise);

// The sides of a job as the description's own duplex option chooses them; otherwise as given.
QPrinter::DuplexMode duplexOf(const QStringList& options, QPrinter::DuplexMode otherwise);

} // namespace corvane
