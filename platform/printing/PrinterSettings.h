#pragma once
// What the print set-up dialog offers of a printer, read from its description (PPD), and what it
// shows and chooses: the printer, its paper, orientation, copies and the printer's own options.

#include "platform/printing/PrintOptions.h"

#include <QByteArray>
#include <QList>
#include <QMarginsF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <utility>

namespace corvane {

// A paper a printer's description offers: its name there (the job's media), the name it shows,
// its size, and the margins the printer cannot print on, for the paper in portrait, in points.
struct PaperChoice {
    QString key;
    QString text;
    QSizeF size;
    QMarginsF margins;
};

// An option of the printer's own, as its description offers it: its name and text, the names
// and texts of its choices, and the printer's default choice.
struct PrinterOption {
    QString keyword;
    QString text;
    QStringList choices;
    QStringList texts;
    QString defaultChoice;
};

// What the print set-up dialog offers of a printer: its papers and its own options (the paper
// is not among them).
struct PrinterDescription {
    QList<PaperChoice> papers;
    QString defaultPaper;
    QList<PrinterOption> options;
};

// The papers and options of a printer's description (PPD text); nothing when it is none.
PrinterDescription describePrinter(const QByteArray& ppd);

// The paper of a description by its name; null when it offers none of that name.
const PaperChoice* paperNamed(const PrinterDescription& description, const QString& key);

// The choice of an option that job options (name, value, name, value...) make, else the
// printer's default.
QString chosenValue(const PrinterOption& option, const QStringList& jobOptions);
// The job options (name, value...) of the choices that differ from the printer's defaults, in the
// order of the description.
QStringList jobOptionsOf(const PrinterDescription& description,
                         const QList<std::pair<QString, QString>>& choices);

// Whether a choice of the printer's colour model prints in grey.
bool greyColourModel(const QString& choice);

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
