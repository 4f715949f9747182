#pragma once
// The arithmetic of a printer's page and the options of a print job, apart from any printer:
// resolutions as print options write them, the margins the printer cannot reach turned with the
// page, the printable area in device pixels, and the options a job carries to the print server.

#include <QByteArray>
#include <QList>
#include <QMarginsF>
#include <QPrinter>
#include <QRect>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <utility>

namespace corvane {

enum class Orientation { Portrait, Landscape };

// Dots per inch along each axis of the page.
struct Resolution {
    int x = 0;
    int y = 0;
    bool valid() const { return x > 0 && y > 0; }
    friend bool operator==(const Resolution&, const Resolution&) = default;
};

// A resolution as print options write it: "300dpi", "600x1200dpi" (horizontal by vertical),
// "118dpcm", "300x600" or a bare number; invalid ({0, 0}) when it is none of these.
Resolution parseResolution(const QString& text);

// The resolution of a job's printer options (name, value, name, value...): "Resolution" as the
// printer's own options name it, or "printer-resolution"; invalid when they set none.
Resolution optionResolution(const QStringList& options);

// Which way the print system turns a landscape page onto the paper.
//   CounterClockwise: the page's left edge lies along the paper's bottom, its top along the
//                     paper's left edge;
//   Clockwise:        the page's left edge lies along the paper's top, its top along the paper's
//                     right edge.
enum class LandscapeTurn { CounterClockwise, Clockwise };

// The way CUPS's filters turn a landscape page for a printer, from the printer's description
// (PPD): counter-clockwise where it says "*LandscapeOrientation: Plus90", clockwise where it
// says otherwise or nothing; counter-clockwise for a printer that has no description.
LandscapeTurn landscapeTurnOf(const QByteArray& description, bool described);

// The margins of the paper that the printer cannot print on, given for the paper in portrait,
// as they lie on the page in an orientation, the landscape page turned onto the paper as given.
QMarginsF turnedMargins(const QMarginsF& portrait, Orientation orientation, LandscapeTurn turn);

// The printable area of the paper in an orientation, in device pixels of the page at the
// resolution of each axis: its position on the page and its size. The paper is given in portrait,
// in points, with its unprintable margins for portrait.
QRect printableArea(const QSizeF& paperPoints, const QMarginsF& portraitMarginsPoints,
                    Orientation orientation, Resolution resolution, LandscapeTurn turn);

// What a job asks of the printer besides its printer options.
struct JobSettings {
    QString media; // the paper's name: "A4", "Letter", "w288h432"
    int copies = 1;
    bool collate = true;
    QPrinter::DuplexMode duplex = QPrinter::DuplexNone;
    Orientation orientation = Orientation::Portrait;
    QStringList printerOptions; // name, value, name, value... as the print dialog set them
};

// The options (name, value) a job carries to the print server, in order: media, copies and
// collation (only for more than one copy), sides, then the printer's own options. A landscape
// job says so by its page's shape alone.
QList<std::pair<QByteArray, QByteArray>> jobOptions(const JobSettings& job);

} // namespace corvane
