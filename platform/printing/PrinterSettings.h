#pragma once
// What the print set-up dialog offers of a printer, read from its description (PPD), and what it
// shows and chooses: the printer, its paper, orientation, copies and the printer's own options;
// the description's rules (which choices cannot go together) and the user's saved defaults.

#include "platform/printing/PrintOptions.h"
#include "platform/printing/PrinterWords.h"

#include <QByteArray>
#include <QList>
#include <QMarginsF>
#include <QPageSize>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <utility>

namespace corvane {

// A paper a printer's description offers: its name there (the job's paper), the name it shows,
// its size, and the margins the printer cannot print on, for the paper in portrait, in points
// (fractions of a point as the description gives them).
struct PaperChoice {
    QString key;
    QString text;
    QSizeF size;
    QMarginsF margins;
    // A size of the user's own: "Custom.WxH" with its width and height in points.
    bool custom() const { return key.startsWith(QLatin1String("Custom.")); }
};

// An option of the printer's own, as its description offers it: its name and text, the names
// and texts of its choices, the printer's default choice, the group it is shown in and the
// subgroup of that group (their texts; no subgroup when it is in the group itself), and the
// resolution each choice sets (invalid where it sets none).
struct PrinterOption {
    QString keyword;
    QString text;
    QStringList choices;
    QStringList texts;
    QString defaultChoice;
    QString group;
    QString subgroup;
    QList<Resolution> resolutions;
    // Where the driver applies it among the options (later ones win).
    double order = 0;
};

// The sizes of the user's own that a description allows, in points, and the margins it keeps on
// them; none when it allows none.
struct CustomSizes {
    bool allowed = false;
    QSizeF minimum;
    QSizeF maximum;
    QMarginsF margins;
};

// The user's saved defaults for a printer: a paper (empty: the description's default) and the
// job options that differ from the description's defaults (name, value...).
struct SavedDefaults {
    QString paper;
    QStringList options;
};

// What the print set-up dialog offers of a printer: its papers and its own options (the paper
// is not among them), sizes of the user's own, and the description itself (for its rules).
struct PrinterDescription {
    QList<PaperChoice> papers;
    QString defaultPaper;
    QList<PrinterOption> options;
    CustomSizes custom;
    QByteArray text;
    // The user's saved defaults for the printer, where they were read with the description.
    SavedDefaults saved;
};

// The papers and options of a printer's description (PPD text); nothing when it is none. Texts
// are those of the description's translations for the user's language where it has them, else
// its own; a keyword is shown only where the description has no text at all. A description the
// print server generated for a driverless printer is shown in the words given, where they have
// one (the printer's own strings, then CUPS's), before its own texts.
PrinterDescription describePrinter(const QByteArray& ppd, const PrinterWords& words = {});

// Whether a description is one the print server generated for a driverless (IPP Everywhere)
// printer, from what the printer reports.
bool generatedForDriverless(const QByteArray& ppd);

// A paper as Qt's page size, of its exact size and named by its own text, so Qt does not take it
// for another paper of the same size.
QPageSize pageSizeOf(const PaperChoice& paper);

// The paper of a description by its name, sizes of the user's own ("Custom.WxH", in points, or
// with a unit: in, cm, mm) included where the description allows them; null (an empty key) when
// it offers none of that name.
PaperChoice paperNamed(const PrinterDescription& description, const QString& key);
// A size of the user's own, in points, as the description keeps it within its limits.
PaperChoice customPaper(const PrinterDescription& description, const QSizeF& points);

// The choice of an option that job options (name, value, name, value...) make, else the
// printer's default.
QString chosenValue(const PrinterOption& option, const QStringList& jobOptions);
// The job options (name, value...) of the choices that differ from the printer's defaults, in the
// order of the description.
QStringList jobOptionsOf(const PrinterDescription& description,
                         const QList<std::pair<QString, QString>>& choices);

// Whether a choice of the printer's colour model prints in grey.
bool greyColourModel(const QString& choice);

// The resolution the driver prints at with these job options: that of the choice set last among
// those that set one, else the choice of the Resolution option as its keyword writes it; invalid
// when the description says nothing.
Resolution declaredResolution(const PrinterDescription& description, const QStringList& options);

// The user's saved defaults for a printer (the destination's options, as the print server and
// the lpoptions files give them: name, value...) as a paper and the job options that differ from
// the description's defaults, less those that need what the printer does not have installed.
SavedDefaults savedDefaults(const PrinterDescription& description, const QStringList& destOptions);

// The rules of a printer's description: which choices cannot go together, and what the printer
// has installed. Opened once from the description's text; free of any server.
class PrinterRules {
public:
    explicit PrinterRules(const QByteArray& ppd);
    ~PrinterRules();
    PrinterRules(const PrinterRules&) = delete;
    PrinterRules& operator=(const PrinterRules&) = delete;

    // The options (keywords; "PageSize" for the paper) in conflict with one another when the
    // paper and the job options (name, value...) are chosen; empty when none.
    QStringList conflicts(const QString& paper, const QStringList& options);
    // A set of the job options (with the paper as "PageSize") that the description allows, made
    // from these by changing as few other choices as its rules say, keeping the choice of
    // `keep`; nothing when the library cannot resolve them.
    std::optional<QStringList> resolved(const QString& paper, const QStringList& options,
                                        const QString& keep);
    // Whether a choice cannot be made with what the printer has installed (a duplexer, a tray).
    bool notInstalled(const QString& keyword, const QString& choice);

private:
    struct File;
    std::unique_ptr<File> file_;
};

// What the print set-up dialog shows when it opens, and what the printer object takes when it is
// accepted: the printer, its paper (by its name in the description), orientation, copies and the
// printer's own options that differ from its defaults. ownDefaults: the printer was chosen in the
// dialog and its properties were not opened; it takes its own defaults, as a printer chosen in
// the printer box does.
struct SetupChoice {
    QString printer;
    QString paper;
    Orientation orientation = Orientation::Portrait;
    int copies = 1;
    QStringList options;
    bool ownDefaults = false;
};

// Everything the dialog needs, read beside the window before it opens: the printers, and the
// description and settings of the current one.
struct SetupView {
    QStringList printers;
    PrinterDescription description;
    SetupChoice choice;
};

} // namespace corvane
