#pragma once
// The printer object (one per process) and the printer set-up dialog.
//
// The printer object holds the current printer, its paper and orientation and the job being
// printed, over QPrinter in high resolution and the system's print server (CUPS). Its page is the
// printable area of the current printer in device pixels at the printer's own resolution. A job
// is drawn into a spool file of its own and handed to the print server only when it ends, so an
// aborted job leaves nothing behind.
//
// Failures throw Error with the message the user sees:
// - "There is no default printer currently selected": no printer is installed, so none can be
//   chosen;
// - "Operation not supported on selected printer": the current printer has no settings to read
//   or change (it is no longer installed);
// - "Printer selected is not valid": the current printer cannot be used (it is no longer
//   installed, or its job could not be started);
// - "Printing in progress": a job is still open;
// - "Cannot create the spool file of the job: REASON", "Cannot write the spool file of the job:
//   REASON": the job's file could not be made whole (the temporary folder full or read-only);
//   REASON is the system's. Nothing reaches the print server then.

#include <QString>
#include <QStringList>
#include <memory>

class QPainter;
class QPrinter;
class QWidget;

namespace corvane {

enum class Orientation { Portrait, Landscape };

class Printer {
public:
    // The printer object of the process, created on first use (after the application object).
    static Printer& instance();

    ~Printer();
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    // The installed printers as the system reports them, read afresh; printerIndex and
    // setPrinterIndex refer to the list last read.
    QStringList printers();
    // The position of the current printer in that list; on first use the system's default
    // printer becomes current (the first installed one when the system names no default).
    // -1 when the current printer is no longer installed.
    int printerIndex();
    // Makes the printer at index current, with its own default paper, orientation and
    // resolution.
    void setPrinterIndex(int index);
    // The current printer's name; empty before one is chosen.
    QString printerName() const { return current_; }

    Orientation orientation();
    void setOrientation(Orientation orientation);

    // The printable area of the current printer in its orientation, in device pixels.
    int pageWidth();
    int pageHeight();
    // The printer's resolution in dots per inch, horizontally and vertically.
    int resolutionX();
    int resolutionY();

    // The document name of the next job.
    QString title() const { return title_; }
    void setTitle(const QString& title) { title_ = title; }

    // Starts a job of one page on the current printer with its current settings.
    void beginDoc();
    // Ends the page and hands the job to the print server.
    void endDoc();
    // Ends the job without printing anything.
    void abort() noexcept;
    bool printing() const { return printing_; }
    // The surface of the open page, in device pixels, origin at the top-left corner of the
    // printable area.
    QPainter& canvas();

    // The last job handed to the print server: its id there and the size of what was spooled.
    int lastJobId() const { return lastJobId_; }
    qint64 lastJobBytes() const { return lastJobBytes_; }

    // The underlying printer, for the system's print dialog.
    QPrinter& qprinter();
    // Takes over what the print dialog chose (printer and settings).
    void adoptDialogChoice();

    // A copy of every setting the print dialog may change, to put back when it is cancelled.
    struct Settings;
    std::unique_ptr<Settings> saveSettings();
    void restoreSettings(const Settings& settings);

private:
    Printer();
    // The current printer, chosen on first use.
    QString currentPrinter();
    // Throws unless the current printer is installed; message for the failure.
    void requireInstalled(const QString& message);
    void requireIdle();
    void select(const QString& name);
    // A figure of the current printer's device, at the printer's own resolution.
    int measure(int (*read)(const QPrinter&));
    // Sets the printer's own resolution on the drawing surface.
    void syncResolution();
    // Ends the drawing of the open job; false when the print engine could not finish its file.
    bool finishSpool();
    // A new device for the printer, with the settings of the one it replaces.
    void renewDevice();

    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QPainter> painter_;
    QStringList list_;
    QString current_;
    QString title_;
    QString spoolFile_;
    bool printing_ = false;
    bool deviceBroken_ = false; // the last job's engine could not finish: renew before use
    int lastJobId_ = 0;
    qint64 lastJobBytes_ = 0;
};

// The system's print set-up dialog for the current printer: printer, paper, orientation and the
// printer's own options. Accepting hands the choice to the printer object; cancelling changes
// nothing.
class PrinterSetupDialog {
public:
    // Shows the dialog; true when the user accepted it.
    bool Execute(QWidget* parent);
};

} // namespace corvane
