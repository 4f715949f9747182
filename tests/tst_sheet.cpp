// The tile sheet without widgets: its size, the copies' places and drawing order, and the pixels
// of a built sheet for photos and sheets of every pixel format.

#include "duplicate/TileSheet.h"
#include "platform/Errors.h"

#include <QTest>

using namespace corvane;

namespace {

// A photo whose every pixel differs from white and from its neighbours, so a misplaced or
// missing copy shows.
QImage patternImage(int w, int h) {
    // Each channel is taken modulo 200 and so stays at 199 or below, which rules out white. The
    // last pixel of a 37 x 23 photo, (36, 22), gets red (252 + 22) % 200 = 74.
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb((x * 7 + y) % 200, (y * 5) % 200, (x + y * 3) % 200));
    return img;
}

// The pattern goes in at 32 bits and is then converted by the bitmap itself, so photos of every
// depth start from the same pixels.
Bitmap photoOf(int w, int h, int bpp) {
    Bitmap photo;
    photo.setImage(patternImage(w, h), 32);
    photo.setBitsPerPixel(bpp);
    return photo;
}

// Margins are the gaps between neighbouring copies; none is added around the outside of the sheet.
// The arguments come in the column order of the data tables below.
TileLayout layoutOf(int across, int down, int marginX, int marginY) {
    TileLayout layout;
    layout.across = across;
    layout.down = down;
    layout.marginX = marginX;
    layout.marginY = marginY;
    return layout;
}

} // namespace

// The size and position tests compare with literal numbers. builtSheet then takes its expected
// size and places from those same two functions, so when several tests fail, look at the size and
// position tests first.
class TstSheet : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sheetSize_data();
    void sheetSize();
    void positionsInDrawingOrder();
    void builtSheet_data();
    void builtSheet();
    void emptyPhotoGivesWhiteMargins();
    void tooLarge_data();
    void tooLarge();
};

void TstSheet::sheetSize_data() {
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::addColumn<int>("across");
    QTest::addColumn<int>("down");
    QTest::addColumn<int>("mx");
    QTest::addColumn<int>("my");
    QTest::addColumn<qint64>("width");
    QTest::addColumn<qint64>("height");
    // A side is copies times photo side plus one margin fewer than there are copies: 4 * 640 + 3 *
    // 20 = 2620 and 2 * 480 + 1 * 20 = 980.
    QTest::newRow("640x480 at 4x2, margins 20")
        << 640 << 480 << 4 << 2 << 20 << 20 << 2620LL << 980LL;
    QTest::newRow("1x1 ignores margins") << 640 << 480 << 1 << 1 << 100 << 37 << 640LL << 480LL;
    QTest::newRow("margins 0, copies touch")
        << 3000 << 2000 << 2 << 2 << 0 << 0 << 6000LL << 4000LL;
    // The gaps remain when the photo has no size: 3 * 20 = 60 across and 2 * 15 = 30 down.
    QTest::newRow("0x0 photo: margins only") << 0 << 0 << 4 << 3 << 20 << 15 << 60LL << 30LL;
    QTest::newRow("unequal margins") << 10 << 5 << 3 << 4 << 1 << 2 << 32LL << 26LL;
    // Each side still fits an int, but their product, about 242 thousand million pixels, does not.
    QTest::newRow("100x100 of 6000x4000")
        << 6000 << 4000 << 100 << 100 << 20 << 20 << 601980LL << 401980LL;
    // 100 * 30000000 + 99 * 100 = 3000009900 is above 2147483647, the largest int, so the sum has
    // to be made in 64 bits.
    QTest::newRow("beyond 32 bits, no wrap")
        << 30000000 << 1 << 100 << 1 << 100 << 0 << 3000009900LL << 1LL;
}

void TstSheet::sheetSize() {
    QFETCH(int, w);
    QFETCH(int, h);
    QFETCH(int, across);
    QFETCH(int, down);
    QFETCH(int, mx);
    QFETCH(int, my);
    QFETCH(qint64, width);
    QFETCH(qint64, height);
    const SheetSize size = tileSheetSize(w, h, layoutOf(across, down, mx, my));
    QCOMPARE(size.width, width);
    QCOMPARE(size.height, height);
}

// The order matters as well as the places: the list index of a copy is column * down + row, and
// builtSheet draws its reference in this order.
void TstSheet::positionsInDrawingOrder() {
    // Column by column, top to bottom within a column.
    const QList<QPoint> expected = {{0, 0},    {0, 500},    {660, 0},  {660, 500},
                                    {1320, 0}, {1320, 500}, {1980, 0}, {1980, 500}};
    // The step from copy to copy is photo side plus margin: 640 + 20 = 660 across, 480 + 20 = 500
    // down.
    QCOMPARE(tileSheetPositions(640, 480, layoutOf(4, 2, 20, 20)), expected);

    // The last column ends at the sheet's right edge, the last row at its bottom edge.
    const TileLayout odd = layoutOf(3, 5, 7, 0);
    // Steps are 31 + 7 = 38 across and 17 + 0 = 17 down. The last copy is at (76, 68), so it ends
    // at 107 = 3 * 31 + 2 * 7 and at 85 = 5 * 17.
    const QList<QPoint> at = tileSheetPositions(31, 17, odd);
    QCOMPARE(at.size(), 15);
    QCOMPARE(at.back().x() + 31, int(tileSheetSize(31, 17, odd).width));
    QCOMPARE(at.back().y() + 17, int(tileSheetSize(31, 17, odd).height));
    // Index 4 is the fifth and last row of the first column, at 4 * 17 = 68; index 5 starts the
    // second column.
    QCOMPARE(at[4], QPoint(0, 68));
    QCOMPARE(at[5], QPoint(38, 0));

    QCOMPARE(tileSheetPositions(640, 480, layoutOf(100, 100, 0, 0)).size(), 10000);
}

void TstSheet::builtSheet_data() {
    // The photo's pixel format against the sheet's: the sheet takes the display's format
    // (32 bits here; 16 on a 16-bit display, 8 with a palette on a 256-colour display).
    QTest::addColumn<int>("photoBpp");
    QTest::addColumn<int>("sheetBpp");
    QTest::addColumn<int>("across");
    QTest::addColumn<int>("down");
    QTest::addColumn<int>("mx");
    QTest::addColumn<int>("my");
    QTest::newRow("24 on 32, 4x2 margins 20") << 24 << 32 << 4 << 2 << 20 << 20;
    QTest::newRow("32 on 32, margins 0") << 32 << 32 << 2 << 3 << 0 << 0;
    QTest::newRow("8 on 32") << 8 << 32 << 3 << 2 << 5 << 1;
    QTest::newRow("4 on 32") << 4 << 32 << 2 << 2 << 3 << 3;
    QTest::newRow("1 on 32") << 1 << 32 << 3 << 1 << 9 << 0;
    QTest::newRow("16 on 32") << 16 << 32 << 2 << 2 << 1 << 1;
    QTest::newRow("24 on 16") << 24 << 16 << 3 << 2 << 4 << 2;
    QTest::newRow("24 on 8") << 24 << 8 << 2 << 2 << 3 << 3;
    // With a single copy there is no gap, so the margins of 50 must not show: the sheet is just
    // the photo's size.
    QTest::newRow("1x1") << 24 << 32 << 1 << 1 << 50 << 50;
    QTest::newRow("one column") << 24 << 32 << 1 << 3 << 50 << 6;
}

// Checks the sheet twice: whole against one drawn copy by copy, then pixel by pixel against the
// photo, so an error shared by both ways of drawing can still show.
void TstSheet::builtSheet() {
    QFETCH(int, photoBpp);
    QFETCH(int, sheetBpp);
    QFETCH(int, across);
    QFETCH(int, down);
    QFETCH(int, mx);
    QFETCH(int, my);
    // An odd width makes rows of 1, 4 and 24-bit photos end inside a byte or word.
    const int w = 37;
    // A row of 37 pixels takes 111 bytes at 24 bits, 18 and a half at 4 bits, and 4 bytes and 5
    // bits at 1 bit.
    const int h = 23;
    const Bitmap photo = photoOf(w, h, photoBpp);
    const TileLayout layout = layoutOf(across, down, mx, my);

    Bitmap sheet;
    // The depth is chosen before building, and buildTileSheet must keep it while it changes the
    // size.
    sheet.setBitsPerPixel(sheetBpp);
    buildTileSheet(photo, layout, sheet);
    const SheetSize size = tileSheetSize(w, h, layout);
    QCOMPARE(sheet.width(), int(size.width));
    QCOMPARE(sheet.height(), int(size.height));
    QCOMPARE(sheet.bitsPerPixel(), sheetBpp);

    // The same sheet drawn the plain way, copy by copy, by the bitmap itself.
    Bitmap reference;
    // Nothing paints a background here, so the comparison of whole images also needs setSize to
    // leave the new pixels white.
    reference.setBitsPerPixel(sheetBpp);
    reference.setSize(int(size.width), int(size.height));
    for (const QPoint& at : tileSheetPositions(w, h, layout))
        reference.draw(at.x(), at.y(), photo);
    QCOMPARE(sheet.image().format(), reference.image().format());
    QCOMPARE(sheet.image(), reference.image());

    // Each copy holds the photo's colours (as the sheet's format shows them); the rest is white.
    const QImage got = sheet.image().convertToFormat(QImage::Format_RGB32);
    // The photo goes through the sheet's format first, so colour lost on a 16-bit sheet is lost in
    // the expected pixels too.
    const QImage own = photo.image().convertToFormat(sheet.image().format());
    const QImage expected = own.convertToFormat(QImage::Format_RGB32);
    // A mask with one bit per sheet pixel: 1 where some copy lies, 0 in the margins.
    QImage covered(got.size(), QImage::Format_Mono);
    covered.fill(0);
    if (sheetBpp > 8) {
        for (const QPoint& at : tileSheetPositions(w, h, layout)) {
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    covered.setPixel(at.x() + x, at.y() + y, 1);
                    if (got.pixel(at.x() + x, at.y() + y) != expected.pixel(x, y))
                        QFAIL(qPrintable(QStringLiteral("copy at %1,%2 differs at %3,%4")
                                             .arg(at.x())
                                             .arg(at.y())
                                             .arg(x)
                                             .arg(y)));
                }
        }
    } else {
        // On a palette sheet a separately converted photo may get other palette colours, so the
        // copies are only marked here; their pixels rest on the comparison with the reference.
        for (const QPoint& at : tileSheetPositions(w, h, layout))
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    covered.setPixel(at.x() + x, at.y() + y, 1);
    }
    // Where margins are 0 or there is one copy, the mask covers the whole sheet and this loop
    // finds nothing to check.
    for (int y = 0; y < got.height(); ++y)
        for (int x = 0; x < got.width(); ++x)
            if (!covered.pixelIndex(x, y) && got.pixel(x, y) != qRgb(255, 255, 255))
                QFAIL(qPrintable(QStringLiteral("margin pixel %1,%2 is not white").arg(x).arg(y)));
}

void TstSheet::emptyPhotoGivesWhiteMargins() {
    Bitmap empty;
    Bitmap sheet;
    // Three gaps across and one down leave 60 x 20. No depth was set on the sheet, so it is
    // expected to have the display's.
    buildTileSheet(empty, layoutOf(4, 2, 20, 20), sheet);
    QCOMPARE(sheet.width(), 60);
    QCOMPARE(sheet.height(), 20);
    QCOMPARE(sheet.bitsPerPixel(), Bitmap::displayBitsPerPixel());
    QImage white(60, 20, sheet.image().format());
    white.fill(Qt::white);
    QCOMPARE(sheet.image(), white);

    // With one copy across, nothing is left at all.
    Bitmap none;
    // One column has no gap across, but three rows have two: 0 x 40. A bitmap with one side at 0
    // counts as empty even though the other side is kept.
    buildTileSheet(empty, layoutOf(1, 3, 20, 20), none);
    QCOMPARE(none.width(), 0);
    QCOMPARE(none.height(), 40);
    QVERIFY(none.isEmpty());
}

void TstSheet::tooLarge_data() {
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::addColumn<int>("across");
    QTest::addColumn<int>("down");
    QTest::addColumn<QString>("message");
    QTest::newRow("100x100 of 6000x4000")
        << 6000 << 4000 << 100 << 100
        << QStringLiteral("Not enough memory for a bitmap of 601980 x 401980 pixels");
    // 100 * 30000000 + 99 * 20 = 3000001980: the message has to print the full 64-bit width, not a
    // wrapped one.
    QTest::newRow("width beyond 32 bits")
        << 30000000 << 1 << 100 << 1
        << QStringLiteral("Not enough memory for a bitmap of 3000001980 x 1 pixels");
}

// The photo itself is of a size that can be held, 72 million bytes for 6000 x 4000 at 24 bits;
// only the sheet is out of reach.
void TstSheet::tooLarge() {
    QFETCH(int, w);
    QFETCH(int, h);
    QFETCH(int, across);
    QFETCH(int, down);
    QFETCH(QString, message);
    Bitmap photo;
    photo.setBitsPerPixel(24);
    photo.setSize(w, h);
    Bitmap sheet;
    try {
        buildTileSheet(photo, layoutOf(across, down, 20, 20), sheet);
        // Reached only when nothing was thrown. An exception of a type other than Error is not
        // caught here and does not pass for the expected failure.
        QFAIL("a sheet too large was built");
    } catch (const Error& e) {
        QCOMPARE(e.message(), message);
    }
    // After the failure the caller's sheet must still have no image, not a partly built one.
    QVERIFY(sheet.image().isNull());
}

QTEST_MAIN(TstSheet)
#include "tst_sheet.moc"
