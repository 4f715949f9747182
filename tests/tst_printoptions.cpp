// The printer page's arithmetic and a job's options, apart from any printer: resolutions as print
// options write them, margins turned with the page, the printable area in device pixels, and the
// options a job carries to the print server.

#include "platform/printing/PrintOptions.h"

#include <QTest>

using namespace corvane;

// Feeds literal values to the functions of PrintOptions.h and compares what comes back with
// literal results. Most slots come in pairs: the _data slot fills a table, and QtTest runs the
// slot of the same name once per row, where QFETCH reads each column by its name and type. The
// metatype declarations let the three enumerations travel through those tables. The two slots
// without a table check how margins and areas turn with the page. The tests share only constants,
// so none depends on another having run.
Q_DECLARE_METATYPE(corvane::Orientation)
Q_DECLARE_METATYPE(corvane::LandscapeTurn)
Q_DECLARE_METATYPE(QPrinter::DuplexMode)

using OptionList = QList<std::pair<QByteArray, QByteArray>>;

namespace {

// "name=value name=value..." for a readable comparison.
QByteArray optionText(const OptionList& options) {
    // The list's order is kept, so comparing two texts checks the order of the options as well as
    // their values: media, A4 then sides, one-sided gives "media=A4 sides=one-sided".
    QByteArrayList parts;
    for (const auto& [name, value] : options)
        parts << name + '=' + value;
    return parts.join(' ');
}

// The simulator's A4 in points (210 x 297 mm) and its margins: 3.4 mm left and right, 6.35 mm
// (18 points) top and bottom.
const QSizeF a4(595, 842);
// Left, top, right, bottom, in points: 3.4 mm x 72 / 25.4 = 9.6378.
const QMarginsF ippA4(9.6378, 18, 9.6378, 18);

} // namespace

// QtTest finds the tests through the meta-object: a new one has to be a private slot, and its
// table a slot of the same name with _data added.
class TstPrintOptions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void resolution_data();
    void resolution();
    void resolutionFromOptions_data();
    void resolutionFromOptions();
    void marginsTurnWithThePage();
    void turnFromTheDescription_data();
    void turnFromTheDescription();
    void printableArea_data();
    void printableArea();
    void landscapeIsPortraitTurned();
    void jobOptions_data();
    void jobOptions();
};

// A text that cannot be used gives 0 on both axes, never a half-read pair.
void TstPrintOptions::resolution_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::newRow("dpi") << "300dpi" << 300 << 300;
    QTest::newRow("per axis") << "600x1200dpi" << 600 << 1200;
    QTest::newRow("per axis, wider") << "1200x600dpi" << 1200 << 600;
    // Case does not matter, nor do spaces at the ends or between the parts.
    QTest::newRow("upper case, spaces") << " 600 X 600 DPI " << 600 << 600;
    // A number without a unit counts as dots per inch.
    QTest::newRow("bare number") << "360" << 360 << 360;
    QTest::newRow("bare pair") << "300x600" << 300 << 600;
    // 118 dots per centimetre are 299.72 per inch.
    QTest::newRow("dpcm") << "118dpcm" << 300 << 300;
    // Each axis is converted and then rounded by itself: 236 x 2.54 = 599.44 gives 599, although
    // twice the rounded 300 would be 600.
    QTest::newRow("dpcm per axis") << "118x236dpcm" << 300 << 599;
    QTest::newRow("empty") << "" << 0 << 0;
    QTest::newRow("zero") << "0dpi" << 0 << 0;
    // One zero axis spoils the pair: the result is 0 x 0, not 600 x 0.
    QTest::newRow("zero on one axis") << "600x0dpi" << 0 << 0;
    QTest::newRow("a word") << "High" << 0 << 0;
    QTest::newRow("negative") << "-300dpi" << 0 << 0;
    // The unit has to be a known one; the leading 300 is not taken as a bare number.
    QTest::newRow("other unit") << "300dpm" << 0 << 0;
    QTest::newRow("three axes") << "300x300x300dpi" << 0 << 0;
    // The number is beyond a 32-bit int (at most 2147483647) and is refused, not wrapped or cut.
    QTest::newRow("too many digits") << "99999999999dpi" << 0 << 0;
}

void TstPrintOptions::resolution() {
    QFETCH(QString, text);
    QFETCH(int, x);
    QFETCH(int, y);
    const Resolution r = parseResolution(text);
    QCOMPARE(r.x, x);
    QCOMPARE(r.y, y);
    // Testing x alone is enough, because each row has either both axes above zero or both at zero.
    QCOMPARE(r.valid(), x > 0);
}

// The options are one flat list in which names and values alternate, so a string's place decides
// which of the two it is.
void TstPrintOptions::resolutionFromOptions_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::newRow("none") << QStringList{} << 0 << 0;
    QTest::newRow("printer's own option")
        << QStringList{"MediaType", "Glossy", "Resolution", "600x1200dpi"} << 600 << 1200;
    QTest::newRow("IPP attribute") << QStringList{"printer-resolution", "300dpi"} << 300 << 300;
    // "Resolution" stands in the value's place here, so a plain search of the list for that string
    // would go wrong.
    QTest::newRow("a value is not a name") << QStringList{"Quality", "Resolution"} << 0 << 0;
    // A value that does not parse does not end the search: "Best" is passed over and the later
    // pair gives 720.
    QTest::newRow("unreadable value skipped")
        << QStringList{"Resolution", "Best", "printer-resolution", "720dpi"} << 720 << 720;
    // The list ends after the name, so the reader must not reach for a value past its end.
    QTest::newRow("name without value") << QStringList{"Resolution"} << 0 << 0;
}

void TstPrintOptions::resolutionFromOptions() {
    QFETCH(QStringList, options);
    QFETCH(int, x);
    QFETCH(int, y);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(optionResolution(options), (Resolution{x, y}));
}

// Turning keeps the margins in their circular order and only moves the start: 1 2 3 4 becomes 4 1
// 2 3 one way and 2 3 4 1 the other.
void TstPrintOptions::marginsTurnWithThePage() {
    // Four different margins show where each goes.
    const QMarginsF portrait(1, 2, 3, 4); // left, top, right, bottom
    // In portrait nothing is turned, so the direction must make no difference.
    for (const LandscapeTurn turn : {LandscapeTurn::CounterClockwise, LandscapeTurn::Clockwise})
        QCOMPARE(turnedMargins(portrait, Orientation::Portrait, turn), portrait);
    // Turned a quarter counter-clockwise: the paper's bottom edge is the page's left, its left
    // edge the page's top.
    QCOMPARE(turnedMargins(portrait, Orientation::Landscape, LandscapeTurn::CounterClockwise),
             QMarginsF(4, 1, 2, 3));
    // Turned a quarter clockwise: the paper's top edge is the page's left, its right edge the
    // page's top.
    QCOMPARE(turnedMargins(portrait, Orientation::Landscape, LandscapeTurn::Clockwise),
             QMarginsF(2, 3, 4, 1));
}

// There are two defaults: a description that does not settle the direction means clockwise, while
// no description at all means counter-clockwise.
void TstPrintOptions::turnFromTheDescription_data() {
    QTest::addColumn<QByteArray>("description");
    QTest::addColumn<bool>("described");
    QTest::addColumn<LandscapeTurn>("turn");
    const QByteArray head("*PPD-Adobe: \"4.3\"\n*ColorDevice: True\n");
    const QByteArray tail("*DefaultPageSize: A4\n");
    const auto ccw = LandscapeTurn::CounterClockwise;
    const auto cw = LandscapeTurn::Clockwise;
    QTest::newRow("Plus90") << head + "*LandscapeOrientation: Plus90\n" + tail << true << ccw;
    QTest::newRow("Minus90") << head + "*LandscapeOrientation: Minus90\n" + tail << true << cw;
    QTest::newRow("Any") << head + "*LandscapeOrientation: Any\n" + tail << true << cw;
    QTest::newRow("not said") << head + tail << true << cw;
    // The value is still recognised after a tab, before a trailing space and carriage return, and
    // with no line following.
    QTest::newRow("last line, CRLF, spaces") << head + tail + "*LandscapeOrientation:\tPlus90 \r\n"
                                             << true << ccw;
    // A line that starts with *% is a PPD comment; finding the keyword somewhere in the text is
    // not enough.
    QTest::newRow("in a comment") << head + "*% *LandscapeOrientation: Plus90\n" + tail << true
                                  << cw;
    // The whole keyword has to match. Matching only its beginning would read Plus90 here and give
    // counter-clockwise.
    QTest::newRow("another keyword") << head + "*LandscapeOrientationX: Plus90\n" << true << cw;
    QTest::newRow("no description") << QByteArray() << false << ccw;
}

void TstPrintOptions::turnFromTheDescription() {
    QFETCH(QByteArray, description);
    QFETCH(bool, described);
    QFETCH(LandscapeTurn, turn);
    QCOMPARE(landscapeTurnOf(description, described), turn);
}

// Points become pixels as points x dpi / 72, rounded to the nearest: 595 x 300 / 72 = 2479.2 gives
// 2479, and the simulator's width (595 - 19.2756) x 600 / 72 = 4797.7 gives 4798.
void TstPrintOptions::printableArea_data() {
    QTest::addColumn<QSizeF>("paper");
    QTest::addColumn<QMarginsF>("margins");
    QTest::addColumn<Orientation>("orientation");
    QTest::addColumn<int>("dpiX");
    QTest::addColumn<int>("dpiY");
    QTest::addColumn<LandscapeTurn>("turn");
    QTest::addColumn<QRect>("area");
    const auto cw = LandscapeTurn::Clockwise;
    // No margins: the whole paper.
    QTest::newRow("A4 at 300, no margins") << a4 << QMarginsF() << Orientation::Portrait << 300
                                           << 300 << cw << QRect(0, 0, 2479, 3508);
    QTest::newRow("A4 landscape at 300, no margins") << a4 << QMarginsF() << Orientation::Landscape
                                                     << 300 << 300 << cw << QRect(0, 0, 3508, 2479);
    // 210 - 6.8 mm = 4800 pixels; 297 - 12.7 mm = 6715 (the paper is 842 points, not 841.89).
    QTest::newRow("simulator's A4 portrait")
        << a4 << ippA4 << Orientation::Portrait << 600 << 600 << cw << QRect(80, 150, 4798, 6717);
    // The top and bottom margins now lie left and right.
    QTest::newRow("simulator's A4 landscape")
        << a4 << ippA4 << Orientation::Landscape << 600 << 600 << cw << QRect(150, 80, 6717, 4798);
    QTest::newRow("Letter with quarter-inch margins")
        << QSizeF(612, 792) << QMarginsF(18, 18, 18, 18) << Orientation::Portrait << 600 << 600
        << cw << QRect(150, 150, 4800, 6300);
    // Each axis at its own resolution: the vertical figures double.
    QTest::newRow("600 x 1200 portrait")
        << QSizeF(612, 792) << QMarginsF(18, 18, 18, 18) << Orientation::Portrait << 600 << 1200
        << cw << QRect(150, 300, 4800, 12600);
    // The resolutions belong to the page's axes after the turn and are not swapped with the paper:
    // across (792 - 36) x 600 / 72 = 6300, down (612 - 36) x 1200 / 72 = 9600.
    QTest::newRow("600 x 1200 landscape")
        << QSizeF(612, 792) << QMarginsF(18, 18, 18, 18) << Orientation::Landscape << 600 << 1200
        << cw << QRect(150, 300, 6300, 9600);
    // Clockwise, the top margin of 36 becomes the left and the right margin of 72 the top. At 72
    // dpi a point is a pixel, so the 432 x 288 page leaves 396 x 216.
    QTest::newRow("uneven margins, landscape")
        << QSizeF(288, 432) << QMarginsF(0, 36, 72, 0) << Orientation::Landscape << 72 << 72 << cw
        << QRect(36, 72, 396, 216);
    // The same margins turned the other way fall on the page's right and bottom: the size is
    // unchanged, but the area starts at the corner.
    QTest::newRow("uneven margins, landscape turned counter-clockwise")
        << QSizeF(288, 432) << QMarginsF(0, 36, 72, 0) << Orientation::Landscape << 72 << 72
        << LandscapeTurn::CounterClockwise << QRect(0, 0, 396, 216);
    // 100 - 120 points would be a width of -20; it stops at 0, while the left edge and the height
    // keep their values.
    QTest::newRow("margins wider than the paper")
        << QSizeF(100, 100) << QMarginsF(60, 0, 60, 0) << Orientation::Portrait << 72 << 72 << cw
        << QRect(60, 0, 0, 100);
}

void TstPrintOptions::printableArea() {
    QFETCH(QSizeF, paper);
    QFETCH(QMarginsF, margins);
    QFETCH(Orientation, orientation);
    QFETCH(int, dpiX);
    QFETCH(int, dpiY);
    QFETCH(LandscapeTurn, turn);
    QFETCH(QRect, area);
    // The namespace is needed: inside the class the plain name means this slot, not the function
    // under test. The same holds for jobOptions below.
    QCOMPARE(corvane::printableArea(paper, margins, orientation, {dpiX, dpiY}, turn), area);
}

void TstPrintOptions::landscapeIsPortraitTurned() {
    // On a square grid, the landscape area is the portrait area turned on the paper, either way,
    // for margins of every shape: the same pixels, only seen the other way round.
    const QSizeF paper(612, 792); // 5100 x 6600 pixels
    // Margins of 1, 2, 3 and 4 points are 8.33, 16.67, 25 and 33.33 pixels, so the comparisons
    // below also require that rounding agrees between the orientations.
    for (const QMarginsF& m : {QMarginsF(0, 0, 0, 0), QMarginsF(9.6, 18, 9.6, 18),
                               QMarginsF(1, 2, 3, 4), QMarginsF(36, 0, 0, 72)}) {
        const auto area = [&](Orientation orientation, LandscapeTurn turn) {
            return corvane::printableArea(paper, m, orientation, {600, 600}, turn);
        };
        const QRect portrait = area(Orientation::Portrait, LandscapeTurn::Clockwise);
        QCOMPARE(area(Orientation::Portrait, LandscapeTurn::CounterClockwise), portrait);
        const QRect ccw = area(Orientation::Landscape, LandscapeTurn::CounterClockwise);
        const QRect cw = area(Orientation::Landscape, LandscapeTurn::Clockwise);
        // A quarter turn swaps width and height exactly, without a pixel gained or lost to
        // rounding.
        QCOMPARE(ccw.size(), portrait.size().transposed());
        QCOMPARE(cw.size(), portrait.size().transposed());
        // Counter-clockwise, the paper's bottom margin is the page's left one, its left margin
        // the page's top.
        QCOMPARE(ccw.left(), 6600 - (portrait.top() + portrait.height()));
        QCOMPARE(ccw.top(), portrait.left());
        // Clockwise, the paper's top margin is the page's left one, its right margin the page's
        // top.
        QCOMPARE(cw.left(), portrait.top());
        // Left plus width is used because QRect::right() is one pixel less. For margins 1, 2, 3,
        // 4: 5100 - (8 + 5067) = 25, the right margin of 3 points.
        QCOMPARE(cw.top(), 5100 - (portrait.left() + portrait.width()));
    }
}

// The expected text fixes the order too: paper, copies with collation, sides, then the printer's
// own options.
void TstPrintOptions::jobOptions_data() {
    QTest::addColumn<QString>("media");
    QTest::addColumn<int>("copies");
    QTest::addColumn<bool>("collate");
    QTest::addColumn<QPrinter::DuplexMode>("duplex");
    QTest::addColumn<Orientation>("orientation");
    QTest::addColumn<QStringList>("printerOptions");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("one copy, portrait")
        << "A4" << 1 << true << QPrinter::DuplexNone << Orientation::Portrait << QStringList{}
        << QByteArray("media=A4 sides=one-sided");
    // The orientation adds no option of its own; it shows only in the edge that automatic duplex
    // picks.
    QTest::newRow("landscape") << "Letter" << 1 << true << QPrinter::DuplexNone
                               << Orientation::Landscape << QStringList{}
                               << QByteArray("media=Letter sides=one-sided");
    // Copies and collation appear together, and only for more than one copy.
    QTest::newRow("copies collated")
        << "A4" << 3 << true << QPrinter::DuplexNone << Orientation::Portrait << QStringList{}
        << QByteArray("media=A4 copies=3 Collate=True sides=one-sided");
    QTest::newRow("copies not collated")
        << "A4" << 2 << false << QPrinter::DuplexNone << Orientation::Portrait << QStringList{}
        << QByteArray("media=A4 copies=2 Collate=False sides=one-sided");
    // A count of 0 is treated as 1, and collation is left out with it although it is false here.
    QTest::newRow("no copies asked for is one")
        << "A4" << 0 << false << QPrinter::DuplexNone << Orientation::Portrait << QStringList{}
        << QByteArray("media=A4 sides=one-sided");
    // Automatic duplex follows the orientation: long edge in portrait, short edge in landscape.
    QTest::newRow("duplex auto, portrait")
        << "A4" << 1 << true << QPrinter::DuplexAuto << Orientation::Portrait << QStringList{}
        << QByteArray("media=A4 sides=two-sided-long-edge");
    QTest::newRow("duplex auto, landscape")
        << "A4" << 1 << true << QPrinter::DuplexAuto << Orientation::Landscape << QStringList{}
        << QByteArray("media=A4 sides=two-sided-short-edge");
    // A side that was chosen outright is kept, whatever the orientation.
    QTest::newRow("long side, landscape")
        << "A4" << 1 << true << QPrinter::DuplexLongSide << Orientation::Landscape << QStringList{}
        << QByteArray("media=A4 sides=two-sided-long-edge");
    QTest::newRow("short side") << "A4" << 1 << true << QPrinter::DuplexShortSide
                                << Orientation::Portrait << QStringList{}
                                << QByteArray("media=A4 sides=two-sided-short-edge");
    QTest::newRow("custom paper") << "w288h432" << 1 << true << QPrinter::DuplexNone
                                  << Orientation::Portrait << QStringList{}
                                  << QByteArray("media=w288h432 sides=one-sided");
    QTest::newRow("no paper name")
        << "" << 1 << true << QPrinter::DuplexNone << Orientation::Portrait << QStringList{}
        << QByteArray("sides=one-sided");
    // The printer's own options follow, in their order; a name left without a value is dropped.
    QTest::newRow("printer options")
        << "A4" << 1 << true << QPrinter::DuplexNone << Orientation::Portrait
        << QStringList{"cupsPrintQuality", "High", "MediaType", "Glossy", "InputSlot"}
        << QByteArray("media=A4 sides=one-sided cupsPrintQuality=High MediaType=Glossy");
}

void TstPrintOptions::jobOptions() {
    QFETCH(QString, media);
    QFETCH(int, copies);
    QFETCH(bool, collate);
    QFETCH(QPrinter::DuplexMode, duplex);
    QFETCH(Orientation, orientation);
    QFETCH(QStringList, printerOptions);
    QFETCH(QByteArray, expected);
    // The values are matched to the fields of JobSettings by position, so their order here has to
    // follow the declaration.
    const JobSettings job{media, copies, collate, duplex, orientation, printerOptions};
    QCOMPARE(optionText(corvane::jobOptions(job)), expected);
}

// No application object is created, so tests added here cannot rely on one.
QTEST_APPLESS_MAIN(TstPrintOptions)
#include "tst_printoptions.moc"
