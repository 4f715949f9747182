#pragma once
// The printer object (one per process).
//
// The printer object holds the current printer, its paper and orientation and the job being
// printed, over QPrinter in high resolution and the system's print server (CUPS). Its page is the
// printable area of the current printer in device pixels at the printer's own resolution. A job
// takes every setting it needs from the printer object when it begins (beginJob) and is made
// beside the window, on a device of its own (print/PrintPipeline.h); the printer object only
// keeps that a job is open, so a second one is refused until it ends. The printer, its paper,
// orientation and settings may change meanwhile: the open job keeps what it took.
//
// The questions it asks the print server for the window (listing the printers, reading a printer
// when it is chosen, the default on first use, the panel's look-ups) are asked on threads of their
// own with a time limit (platform/printing/ServerCall.h): a server that does not answer in time is
// one that knows no printer, and the window is not held meanwhile.
//
// Failures throw Error with the message the user sees:
// - "There is no default printer currently selected": no printer is installed, so none can be
//   chosen (or the server did not say which);
// - "Operation not supported on selected printer": the current printer has no settings to read
//   or change (it is no longer installed);
// - "Printer selected is not valid": the current printer cannot be used (it is no longer
//   installed, or its job could not be started);
// - "Printing in progress": a job is still open.

#include "platform/printing/PrintOptions.h"
#include "platform/printing/PrinterSettings.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QObject;
class QPrinter;
class QWidget;

namespace corvane {

class ServerConnection;

class Printer {
public:
    // The printer object of the process, created on first use (after the application object).
    static Printer& instance();

    ~Printer();
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    // The installed printers as the system reports them, read afresh; the list last read when the
    // system does not answer within its limit. The caller waits (on the window's thread, handling
    // events meanwhile); startListing does not.
    QStringList printers();
    // Reads the installed printers on a thread of its own. When they come within the limit they
    // become the known list and arrived runs on context's thread; when they do not, nothing
    // changes. Nothing is chosen by it, and nothing else is asked of the server.
    void startListing(QObject* context, std::function<void(const QStringList&)> arrived);
    // The list last read (read again when it does not hold the current printer); before any, the
    // current printer alone. printerIndex and setPrinterIndex refer to it.
    QStringList knownPrinters();
    // The known list, checked for the current printer (asked at the server once within a look-up
    // scope, where the figures that follow take the same answer): when the current printer is no
    // longer installed the list is read again, and when no printer is installed at all, the list
    // is empty and no printer is current any more (a printer installed later is chosen as on
    // first use).
    QStringList checkedPrinters();
    // The position of the current printer in that list; on first use the system's default
    // printer becomes current (the first installed one when the system names no default).
    // -1 when the list does not hold it.
    int printerIndex();
    // Makes the printer at index current. Another printer starts from its own defaults, every
    // one of them (paper, orientation, resolution, colour, options); the printer that is current
    // already keeps its settings. When the printer's description cannot be read in time, it is
    // current all the same, its settings are read again when next needed, and this throws
    // "Operation not supported on selected printer".
    void setPrinterIndex(int index);
    // The current printer's name; empty before one is chosen.
    QString printerName() const { return current_; }

    Orientation orientation();
    void setOrientation(Orientation orientation);

    // The printable area of the current printer in its orientation, in device pixels: the paper
    // less the margins the printer reports for it, turned with the page.
    int pageWidth();
    int pageHeight();
    // The whole paper in its orientation, in device pixels, and the printable area's place on it
    // (its size is pageWidth() x pageHeight()).
    QSize paperSize();
    QRect printableOnPaper() { return area(); }
    // The printer's resolution in dots per inch, horizontally and vertically.
    int resolutionX();
    int resolutionY();

    // The page of the current printer as last read from the server, asking it nothing: the paper
    // and printable area as paperSize() and printableOnPaper() give them, and the resolution.
    // Nothing before a printer has been read (or while the current one could not be).
    struct KnownPage {
        QSize paper;
        QRect printable;
        Resolution resolution;
    };
    std::optional<KnownPage> knownPage() const;

    // While one lives, the current printer is looked up at the server once, at the first figure
    // that needs it, and that answer serves every later figure: a panel refresh asks the server
    // one question, not one per figure, and waits for a server that does not answer once.
    class OneLookUp {
    public:
        explicit OneLookUp(Printer& printer) : printer_(printer) { ++printer_.lookUpScopes_; }
        ~OneLookUp() {
            if (--printer_.lookUpScopes_ == 0) {
                printer_.lookedUp_ = Unknown;
                printer_.defaultUnanswered_ = false;
                printer_.relisted_ = false;
            }
        }
        OneLookUp(const OneLookUp&) = delete;
        OneLookUp& operator=(const OneLookUp&) = delete;

    private:
        Printer& printer_;
    };

    // The document name of the next job.
    QString title() const { return title_; }
    void setTitle(const QString& title) { title_ = title; }

    // Everything a job needs of the current printer, read when the job begins, so the job can be
    // made and handed over without the printer object (nor the print server's look-ups).
    struct JobSetup {
        QString printerId;
        QString title;
        // The paper in its orientation, with no margins: the job draws on the whole paper.
        QPageLayout layout;
        Resolution resolution;
        // The printable area in device pixels, and its place on the paper.
        QSize page;
        QRect printable;
        // The printer prints in grey: the job's pictures go to it in grey.
        bool grey = false;
        // What the job asks of the printer: paper, copies, sides, orientation, its options.
        JobSettings job;
    };
    // Opens a job of one page on the current printer with its current settings and returns
    // them; the printer is looked up with the patience of a job (serverLimit::job). Throws the
    // errors of the printer's figures ("Printer selected is not valid" when the printer is gone),
    // and then, for a printer that is there, "Printing in progress" while a job is open.
    JobSetup beginJob();
    // The open job is with the print server as job id, bytes spooled: it ends.
    void endJob(int id, qint64 bytes);
    // Ends the open job with nothing at the print server.
    void abort() noexcept { printing_ = false; }
    bool printing() const { return printing_; }

    // The last job handed to the print server: its id there and the size of what was spooled.
    int lastJobId() const { return lastJobId_; }
    qint64 lastJobBytes() const { return lastJobBytes_; }

    // The underlying printer, its margins kept within what the printer reports (as Qt keeps
    // them for a page that is not the whole paper).
    QPrinter& qprinter();

    // What the print set-up dialog needs, read beside the window before it opens: the printers
    // (the list last read), and the current printer's description and settings. Its description
    // is read with the limit of choosing a printer; throws "Operation not supported on selected
    // printer" when the server does not give it in time or no longer knows the printer (and the
    // errors of choosing the first printer).
    SetupView setupView();
    // The description of a printer chosen in the dialog, read in the same way.
    PrinterDescription describe(const QString& printer);
    // Takes what the dialog chose; the settings last until they are chosen again or another
    // printer is chosen. Another printer than the current one is read first, with the limit of
    // choosing a printer: when it cannot be, nothing changes and this throws "Operation not
    // supported on selected printer". Nothing else asks the server.
    void takeSetup(const SetupChoice& choice, const PrinterDescription& description);

private:
    // A printer read from the server away from the window (PrinterInternal.h).
    struct Prepared;
    struct FirstChoice;

    Printer();
    // The current printer, chosen on first use.
    QString currentPrinter();
    // Makes the system's default printer current when none is yet; false when there is none.
    bool chooseDefault();
    // Throws unless the current printer is installed; message for the failure.
    void requireInstalled(const QString& message);
    // Makes the printer current, reading its description and defaults on a thread of its own
    // with a time limit; when they do not come, it stays unread (prepared_ false).
    void select(const QString& name);
    // Reads a printer on a thread of its own: everything it touches is its own. needDevice: a
    // device is made even for a printer that is not installed (the printer object has none yet).
    // language: the program's, for a driverless printer's words.
    static Prepared prepare(ServerConnection& server, const QString& name, bool needDevice,
                            const QString& language);
    // Takes what was read of the current printer.
    void adopt(Prepared&& prepared);
    // Whether the server knows the current printer, asked with a time limit; a printer not yet
    // read is read now.
    bool lookUp();
    enum LookedUp { Unknown, Installed, Missing, Unanswered };
    // The same, telling a printer the server does not know from a server that did not answer.
    LookedUp lookUpState();
    // Reads a printer on a thread of its own with the time limit of a choice; nothing when it
    // did not come in time. takePrinter makes it current with what was read.
    std::optional<Prepared> readPrinter(const QString& name) const;
    void takePrinter(const QString& name, std::optional<Prepared>&& prepared);
    // The current printable area; throws unless the printer is installed.
    QRect area();
    // The printable area and the paper as printer_ holds them, asking nothing.
    QRect heldArea() const;
    QSize heldPaper() const;
    // The paper in portrait, in points.
    QSizeF heldPaperPoints() const;

    // Reads the installed printers now; false when the server did not answer in time.
    bool relist();
    // A list read from the server becomes the known list unless a reading begun after its own
    // has already given one: readings run side by side and may end in any order.
    bool takeList(unsigned reading, QStringList list);

    std::unique_ptr<QPrinter> printer_;
    QStringList list_;
    bool listed_ = false;
    // Readings of the list are numbered as they begin; the number of the one list_ came from.
    unsigned readingsBegun_ = 0;
    unsigned listReading_ = 0;
    QString current_;
    // Whether printer_ holds the current printer as the server describes it: false while its
    // description could not be read (the server did not answer, or does not know the printer).
    bool prepared_ = false;
    // The margins the printer cannot print on, for the paper in portrait, in points.
    QMarginsF paperMargins_;
    // The paper as the printer's description gives it, of its exact size: the job asks for it
    // by its name there. No key when the description has none (the page is then Qt's).
    PaperChoice paper_;
    // Whether the description has its own option for printing on both sides.
    bool describesDuplex_ = false;
    Resolution resolution_{300, 300};
    // The printer's own resolution, when its options name none.
    Resolution ownResolution_{300, 300};
    // The printer's own options chosen for it (name, value, name, value...), starting from the
    // user's saved defaults: every job carries them.
    QStringList options_;
    // Which way the print system turns the printer's landscape pages onto the paper.
    LandscapeTurn turn_ = LandscapeTurn::Clockwise;
    // The words the current printer's options are shown in, read with it (a driverless
    // printer's).
    PrinterWords words_;
    int lookUpScopes_ = 0;
    LookedUp lookedUp_ = Unknown;
    // How long a look-up waits for the server.
    int lookUpLimitMs_;
    // Within a look-up scope: the default was asked for in vain; the list was read again.
    bool defaultUnanswered_ = false;
    bool relisted_ = false;
    QString title_;
    bool printing_ = false;
    int lastJobId_ = 0;
    qint64 lastJobBytes_ = 0;
};

} // namespace corvane
