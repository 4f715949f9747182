// Where a photo lands on the printer page: the fit of its proportions, the rectangle of each
// print type, and the part of the photo that is drawn there.

#include "print/Placement.h"
#include "print/PrintJob.h"

#include <QImage>
#include <QPainter>
#include <QTest>

using namespace corvane;

// Checks the placement functions with fixed rows of numbers and small in-memory images, so neither
// a printer nor a window is involved. The checks follow a photo's way to the page: AspectFit gives
// its fitted size, TargetRect turns a print type into a page rectangle, pieceOnPage cuts and
// shrinks the photo to what the page can show, and drawStretched paints it. The first three have
// tables whose rows travel through QVariant columns, which is why PageRect and PrintType are
// declared as metatypes. Rectangles hold edges rather than sizes, with right and bottom exclusive.
Q_DECLARE_METATYPE(corvane::PageRect)
Q_DECLARE_METATYPE(corvane::PrintType)

namespace QTest {
// QCOMPARE calls this to print both rectangles when they differ. The numbers are left, top, right
// and bottom, not a width and height. QTest frees the returned text with delete[], so it has to be
// a heap copy such as qstrdup makes.
template <> char* toString(const corvane::PageRect& r) {
    return qstrdup(QByteArray("(") + QByteArray::number(r.Left) + ", " + QByteArray::number(r.Top) +
                   ", " + QByteArray::number(r.Right) + ", " + QByteArray::number(r.Bottom) + ")");
}
} // namespace QTest

// QTest pairs a slot with its table by name: the slot with the _data suffix runs first, then the
// test runs once per row. Renaming one without the other breaks the pair.
class TstPlacement : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aspectFit_data();
    void aspectFit();
    void aspectFitStaysInsideTheBox();
    void targetRect_data();
    void targetRect();
    void pieceCarriesNoMorePixelsThanThePage_data();
    void pieceCarriesNoMorePixelsThanThePage();
    void drawnPhotoFillsItsRectangleAndIsClipped();
};

// The column names and types must match the QFETCH lines in aspectFit(), and each row must supply
// its values in column order.
void TstPlacement::aspectFit_data() {
    QTest::addColumn<int>("photoWidth");
    QTest::addColumn<int>("photoHeight");
    QTest::addColumn<int>("boxWidth");
    QTest::addColumn<int>("boxHeight");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    // The limiting side takes the box's length and the other is cut to whole pixels, not rounded:
    // 4960 / 1.5 = 3306.67 gives 3306, and in the next row 7016 * 2 / 3 = 4677.33 gives 4677.
    QTest::newRow("wide photo, width limits") << 3000 << 2000 << 4960 << 7016 << 4960 << 3306;
    QTest::newRow("tall photo, height limits") << 2000 << 3000 << 4960 << 7016 << 4677 << 7016;
    QTest::newRow("square fills the shorter side") << 900 << 900 << 4960 << 7016 << 4960 << 4960;
    QTest::newRow("square on a landscape box") << 900 << 900 << 7016 << 4960 << 4960 << 4960;
    // The stored ratio of 4:3 lies just below 4/3: the product in extended precision is one
    // pixel short of the exact 6616 (in plain double it would round up to 6616).
    QTest::newRow("4:3 height limits, one pixel short")
        << 1600 << 1200 << 8000 << 4962 << 6615 << 4962;
    // The ratio is one division rounded to double: dividing in extended precision first and
    // then rounding to double gives another double for these shapes, and another fitted side.
    QTest::newRow("ratio rounded once, 4960 x 3071")
        << 4960 << 3071 << 4960 << 7016 << 4960 << 3071;
    // Here the width limits and the exact height is 4960 * 2531 / 2480 = 5062, so the expected
    // value is the exact one.
    QTest::newRow("ratio rounded once, 2480 x 2531")
        << 2480 << 2531 << 4960 << 7016 << 4960 << 5062;
    // The photo is as wide as the box, so exact arithmetic would give 4179. The computed height
    // falls just short of that and is cut to 4178; the row pins this result down.
    QTest::newRow("ratio rounded once, 7016 x 4179")
        << 7016 << 4179 << 7016 << 4960 << 7016 << 4178;
    // Every other shape up to 12000 x 12000 on A4 and Letter at 300 and 600 dpi whose fit
    // changed with that (listed by tools/fit-sweep, which checks them all against an
    // exact-arithmetic model of the rule).
    const struct {
        // Photo width and height, box width and height, then the expected fitted width and height.
        int pw, ph, bw, bh, w, h;
    } changed[] = {
        {2480, 2531, 2480, 3508, 2480, 2531},  {2480, 3071, 2480, 3508, 2480, 3071},
        {4960, 5062, 2480, 3508, 2480, 2531},  {4960, 6142, 2480, 3508, 2480, 3071},
        {7440, 7593, 2480, 3508, 2480, 2531},  {7440, 9213, 2480, 3508, 2480, 3071},
        {9920, 10124, 2480, 3508, 2480, 2531}, {2480, 3071, 4960, 7016, 4960, 6142},
        {4960, 2531, 4960, 7016, 4960, 2531},  {4960, 5062, 4960, 7016, 4960, 5062},
        {4960, 6142, 4960, 7016, 4960, 6142},  {7440, 7593, 4960, 7016, 4960, 5062},
        {7440, 9213, 4960, 7016, 4960, 6142},  {9920, 5062, 4960, 7016, 4960, 2531},
        {9920, 6142, 4960, 7016, 4960, 3071},  {9920, 10124, 4960, 7016, 4960, 5062},
        {3300, 2171, 3300, 2550, 3300, 2170},  {6600, 4342, 3300, 2550, 3300, 2170},
        {9900, 6513, 3300, 2550, 3300, 2170},  {5100, 6547, 5100, 6600, 5100, 6547},
        {3300, 2171, 6600, 5100, 6600, 4341},  {6600, 2171, 6600, 5100, 6600, 2170},
        {6600, 4342, 6600, 5100, 6600, 4341},  {9900, 6513, 6600, 5100, 6600, 4341},
    };
    // The sizes go into the row name, so a failure names its shape and that row can be run alone
    // from the command line.
    for (const auto& c : changed)
        QTest::addRow("ratio rounded once, %d x %d on %d x %d", c.pw, c.ph, c.bw, c.bh)
            << c.pw << c.ph << c.bw << c.bh << c.w << c.h;
    // This row and the next two expect one pixel less than the exact 6400, 4400 and 1700. The
    // doubles nearest to 4/3 and 2/3 lie just below those fractions, so the product ends just
    // under the whole number and is cut.
    QTest::newRow("4:3 on 6600 x 4800") << 4000 << 3000 << 6600 << 4800 << 6399 << 4800;
    QTest::newRow("2:3 on 4800 x 6600") << 4000 << 6000 << 4800 << 6600 << 4399 << 6600;
    QTest::newRow("2:3 on 3300 x 2550") << 4000 << 6000 << 3300 << 2550 << 1699 << 2550;
    QTest::newRow("tall photo on a wide box") << 1000 << 4000 << 3000 << 2000 << 500 << 2000;
    QTest::newRow("very wide photo on a tall box") << 4000 << 100 << 2000 << 3000 << 2000 << 50;
    // The limiting side depends on the box as well as on the photo's orientation. Filling the
    // height of 1000 would need a width of 333, but only 90 is there, so the width limits and the
    // height is 90 * 3 = 270.
    QTest::newRow("tall photo, width limits") << 100 << 300 << 90 << 1000 << 90 << 270;
    QTest::newRow("exact fit") << 300 << 200 << 600 << 400 << 600 << 400;
    // A photo without a positive width and height has no usable ratio. This row and the next two
    // expect the whole box instead of an empty or failed fit.
    QTest::newRow("no width: the whole box") << 0 << 1200 << 4960 << 7016 << 4960 << 7016;
    QTest::newRow("no height: the whole box") << 1600 << 0 << 4960 << 7016 << 4960 << 7016;
    QTest::newRow("negative size: the whole box") << -5 << 10 << 100 << 200 << 100 << 200;
    // The fit also enlarges: a single pixel grows to the box's shorter side.
    QTest::newRow("one pixel photo") << 1 << 1 << 2480 << 3508 << 2480 << 2480;
}

void TstPlacement::aspectFit() {
    QFETCH(int, photoWidth);
    QFETCH(int, photoHeight);
    QFETCH(int, boxWidth);
    QFETCH(int, boxHeight);
    QFETCH(int, width);
    QFETCH(int, height);
    // The box starts at the origin, so the right and bottom edges equal the fitted width and
    // height.
    QCOMPARE(AspectFit(photoWidth, photoHeight, {0, 0, boxWidth, boxHeight}),
             (PageRect{0, 0, width, height}));
}

void TstPlacement::aspectFitStaysInsideTheBox() {
    // Every photo shape on every box: the result fills one side and never exceeds the other.
    for (int pw : {1, 2, 3, 7, 640, 1080, 1200, 1600, 1920, 2000, 3000, 4000, 4032, 6000})
        for (int ph : {1, 3, 5, 480, 768, 1080, 1200, 1920, 2448, 3000, 4000, 6000})
            for (int bw : {1, 300, 2480, 3508, 4800, 4960, 6600, 7016, 8000})
                for (int bh : {1, 300, 2480, 3508, 4800, 4962, 6600, 7016}) {
                    // The four lists make 14 * 12 * 9 * 8 = 12096 combinations, including
                    // one-pixel photos and boxes where cutting to whole pixels matters most.
                    const PageRect r = AspectFit(pw, ph, {0, 0, bw, bh});
                    QVERIFY(r.Left == 0 && r.Top == 0);
                    // Zero is allowed for a side: a 6000 x 1 photo on a box 300 wide has a height
                    // of 0.05, which is cut to 0.
                    QVERIFY2(r.Right >= 0 && r.Right <= bw && r.Bottom >= 0 && r.Bottom <= bh,
                             qPrintable(
                                 QStringLiteral("%1x%2 on %3x%4").arg(pw).arg(ph).arg(bw).arg(bh)));
                    // Cutting to whole pixels may shorten only the dependent side; the limiting
                    // side must match the box exactly.
                    QVERIFY(r.Right == bw || r.Bottom == bh);
                }
}

void TstPlacement::targetRect_data() {
    QTest::addColumn<PrintType>("type");
    QTest::addColumn<bool>("center");
    QTest::addColumn<double>("customWidth");
    // Units are markers that unitOfMarker() translates: in these rows 0 stands for inches and 1
    // for centimetres. Each side has its own, so they can be mixed: 2.54 cms at 600 dpi gives 600
    // pixels, beside 2 inches giving 1200.
    QTest::addColumn<int>("widthUnit");
    QTest::addColumn<double>("customHeight");
    QTest::addColumn<int>("heightUnit");
    QTest::addColumn<int>("pageWidth");
    QTest::addColumn<int>("pageHeight");
    QTest::addColumn<int>("dpiX");
    QTest::addColumn<int>("dpiY");
    QTest::addColumn<int>("photoWidth");
    QTest::addColumn<int>("photoHeight");
    // The near edge is half the free space, cut toward zero, and the far edge adds the size. For
    // the tall photo (4960 - 4677) / 2 = 141.5 gives 141, and 141 + 4677 = 4818. Halving both
    // edges separately would lose the odd pixel. Custom sizes round to nearest instead, with ties
    // to even: 112.5 becomes 112, while 37.5 becomes 38.
    QTest::addColumn<PageRect>("expected");

    // The rows for maximum size and full page still fill the custom columns, because a row needs a
    // value for each column. The full-page rows give 4 x 6 inches and expect the whole page, which
    // shows that the custom size is ignored there.
    const PrintType max = PrintType::MaximumSize;
    const PrintType full = PrintType::FullPage;
    const PrintType custom = PrintType::CustomDimensions;
    // newRow() returns a reference to an object that cannot be copied, and a lambda with a deduced
    // return type would drop the reference. Hence the pointer, which each row dereferences before
    // streaming its values.
    auto row = [](const char* name) { return &QTest::newRow(name); };
    *row("max, wide photo, centred") << max << true << 1.0 << 0 << 1.0 << 0 << 4960 << 7016 << 600
                                     << 600 << 3000 << 2000 << PageRect{0, 1855, 4960, 5161};
    *row("max, tall photo, centred") << max << true << 1.0 << 0 << 1.0 << 0 << 4960 << 7016 << 600
                                     << 600 << 2000 << 3000 << PageRect{141, 0, 4818, 7016};
    *row("max, square photo, centred") << max << true << 1.0 << 0 << 1.0 << 0 << 4960 << 7016 << 600
                                       << 600 << 2000 << 2000 << PageRect{0, 1028, 4960, 5988};
    *row("max, 4:3 on landscape, centred")
        << max << true << 1.0 << 0 << 1.0 << 0 << 8000 << 4962 << 600 << 600 << 1600 << 1200
        << PageRect{692, 0, 7307, 4962};
    *row("max, 4:3 on landscape, not centred")
        << max << false << 1.0 << 0 << 1.0 << 0 << 8000 << 4962 << 600 << 600 << 1600 << 1200
        << PageRect{0, 0, 6615, 4962};
    *row("max, empty photo stretches over the page")
        << max << true << 1.0 << 0 << 1.0 << 0 << 4960 << 7016 << 600 << 600 << 0 << 0
        << PageRect{0, 0, 4960, 7016};
    *row("full page, centred") << full << true << 4.0 << 0 << 6.0 << 0 << 4960 << 7016 << 600 << 600
                               << 3000 << 2000 << PageRect{0, 0, 4960, 7016};
    *row("full page, not centred") << full << false << 4.0 << 0 << 6.0 << 0 << 4960 << 7016 << 600
                                   << 600 << 3000 << 2000 << PageRect{0, 0, 4960, 7016};
    *row("custom 4 x 6 in, centred")
        << custom << true << 4.0 << 0 << 6.0 << 0 << 4960 << 7016 << 600 << 600 << 3000 << 2000
        << PageRect{1280, 1708, 3680, 5308};
    *row("custom 4 x 6 in at 600 x 1200 dpi")
        << custom << false << 4.0 << 0 << 6.0 << 0 << 4960 << 7016 << 600 << 1200 << 3000 << 2000
        << PageRect{0, 0, 2400, 7200};
    *row("custom 10 x 15 cms") << custom << false << 10.0 << 1 << 15.0 << 1 << 4960 << 7016 << 600
                               << 600 << 3000 << 2000 << PageRect{0, 0, 2362, 3543};
    *row("custom width in cms, height in inches")
        << custom << false << 2.54 << 1 << 2.0 << 0 << 4960 << 7016 << 600 << 600 << 1 << 1
        << PageRect{0, 0, 600, 1200};
    *row("custom 3.5 in and 0.1 in") << custom << false << 3.5 << 0 << 0.1 << 0 << 4960 << 7016
                                     << 600 << 600 << 1 << 1 << PageRect{0, 0, 2100, 60};
    *row("custom 0.375 in at 300 dpi: 112.5 goes to 112")
        << custom << false << 0.375 << 0 << 0.125 << 0 << 2480 << 3508 << 300 << 300 << 1 << 1
        << PageRect{0, 0, 112, 38};
    *row("custom larger than the page, centred")
        << custom << true << 10.0 << 0 << 14.0 << 0 << 4960 << 7016 << 600 << 600 << 1 << 1
        << PageRect{-520, -692, 5480, 7708};
    *row("custom larger than the page, not centred")
        << custom << false << 10.0 << 0 << 14.0 << 0 << 4960 << 7016 << 600 << 600 << 1 << 1
        << PageRect{0, 0, 6000, 8400};
    // 5961 pixels on a 4960 page: the difference -1001 halves toward zero, to -500.
    *row("odd negative difference") << custom << true << 5.961 << 0 << 1.0 << 0 << 4960 << 7016
                                    << 1000 << 600 << 1 << 1 << PageRect{-500, 3208, 5461, 3808};
    *row("odd positive difference goes to the right")
        << custom << true << 1.001 << 0 << 1.0 << 0 << 4960 << 7016 << 1000 << 600 << 1 << 1
        << PageRect{1979, 3208, 2980, 3808};
    *row("no resolution: nothing to draw") << custom << false << 4.0 << 0 << 6.0 << 0 << 4960
                                           << 7016 << 0 << 0 << 1 << 1 << PageRect{0, 0, 0, 0};
}

void TstPlacement::targetRect() {
    QFETCH(PrintType, type);
    QFETCH(bool, center);
    QFETCH(double, customWidth);
    QFETCH(int, widthUnit);
    QFETCH(double, customHeight);
    QFETCH(int, heightUnit);
    QFETCH(int, pageWidth);
    QFETCH(int, pageHeight);
    QFETCH(int, dpiX);
    QFETCH(int, dpiY);
    QFETCH(int, photoWidth);
    QFETCH(int, photoHeight);
    QFETCH(PageRect, expected);
    // The two resolutions apply to their own axes: 4 x 6 inches at 600 x 1200 dpi becomes 2400 x
    // 7200. That is taller than the 7016-pixel page and is left so, since cutting to the page
    // happens later, in pieceOnPage().
    const PageRect r = TargetRect(type, center, {customWidth, unitOfMarker(widthUnit)},
                                  {customHeight, unitOfMarker(heightUnit)}, pageWidth, pageHeight,
                                  dpiX, dpiY, photoWidth, photoHeight);
    QCOMPARE(r, expected);
}

void TstPlacement::pieceCarriesNoMorePixelsThanThePage_data() {
    QTest::addColumn<QSize>("photo");
    QTest::addColumn<PageRect>("target");
    QTest::addColumn<QSize>("page");
    // The pixel count the piece should carry: per axis, the smaller of the photo pixels that are
    // visible and the page pixels they cover. In the overhanging row 2000 of 4000 photo columns
    // are visible on 1000 page columns, so 1000 remain.
    QTest::addColumn<QSize>("imageSize");
    // Where the piece goes, in page coordinates and already cut to the page.
    QTest::addColumn<QRectF>("drawnInto");
    // A 24-megapixel photo fitted to an A4 page at 300 dpi: scaled down to the rectangle.
    QTest::newRow("large photo scaled down")
        << QSize(6000, 4000) << PageRect{0, 927, 2480, 2580} << QSize(2480, 3508)
        << QSize(2480, 1653) << QRectF(0, 927, 2480, 1653);
    // A small photo keeps its pixels; the printer enlarges it.
    QTest::newRow("small photo kept")
        << QSize(300, 200) << PageRect{0, 0, 2480, 1653} << QSize(2480, 3508) << QSize(300, 200)
        << QRectF(0, 0, 2480, 1653);
    // Each side on its own: more pixels across than the rectangle, fewer down.
    QTest::newRow("one side scaled")
        << QSize(4000, 100) << PageRect{0, 0, 1000, 1000} << QSize(2480, 3508) << QSize(1000, 100)
        << QRectF(0, 0, 1000, 1000);
    // Twice the page in each direction, centred: only the middle quarter of the photo reaches
    // the page, at the page's own pixel count.
    QTest::newRow("overhanging photo cut to the page")
        << QSize(4000, 6000) << PageRect{-500, -750, 1500, 2250} << QSize(1000, 1500)
        << QSize(1000, 1500) << QRectF(0, 0, 1000, 1500);
    // The rectangle starts at 3000, beyond the page width of 2480. The expected size is 0 x 0
    // because that is what a null QImage reports, whereas a default QSize() would be -1 x -1 and
    // fail the comparison.
    QTest::newRow("off the page: nothing") << QSize(100, 100) << PageRect{3000, 0, 3100, 100}
                                           << QSize(2480, 3508) << QSize(0, 0) << QRectF();
    QTest::newRow("zero width: nothing") << QSize(100, 100) << PageRect{10, 10, 10, 200}
                                         << QSize(2480, 3508) << QSize(0, 0) << QRectF();
}

void TstPlacement::pieceCarriesNoMorePixelsThanThePage() {
    QFETCH(QSize, photo);
    QFETCH(PageRect, target);
    QFETCH(QSize, page);
    QFETCH(QSize, imageSize);
    QFETCH(QRectF, drawnInto);
    // RGB888 has no alpha channel, so the last check shows that cutting and scaling do not add
    // one.
    QImage image(photo, QImage::Format_RGB888);
    image.fill(Qt::blue);
    const PagePiece piece = pieceOnPage(image, target, page);
    QCOMPARE(piece.image.size(), imageSize);
    QCOMPARE(piece.target, drawnInto);
    // A null image has no format to examine; the rows that expect nothing stop at the size and
    // rectangle.
    if (!piece.image.isNull())
        QVERIFY(!piece.image.hasAlphaChannel());
}

void TstPlacement::drawnPhotoFillsItsRectangleAndIsClipped() {
    // A photo of four coloured quarters drawn on a white page larger than it, centred and
    // overhanging: the page shows the middle of the photo, the quarters meeting at its centre.
    QImage photo(400, 600, QImage::Format_ARGB32);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x) {
            // The quarters meet at photo pixel (200, 300), the exact centre.
            const bool right = x >= 200;
            const bool bottom = y >= 300;
            // Fully transparent pixels: a stretched draw ignores alpha and shows the colours.
            photo.setPixel(x, y,
                           !bottom ? (right ? qRgba(0, 255, 0, 0) : qRgba(255, 0, 0, 0))
                                   : (right ? qRgba(255, 255, 0, 0) : qRgba(0, 0, 255, 0)));
        }

    QImage page(100, 150, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter canvas(&page);
    // The rectangle is 200 x 300, half the photo's scale, and overhangs the page by 50 and 75 on
    // each side. Page pixel (25, 37) is therefore 75 and 112 into the rectangle, about photo pixel
    // (150, 224), in the red quarter. The quarters meet at page pixel (50, 75).
    drawStretched(canvas, PageRect{-50, -75, 150, 225}, page.size(), photo);
    // The painter must let go of the page before its pixels are read and before it is filled
    // again; begin() then attaches it anew.
    canvas.end();
    QCOMPARE(page.pixelColor(25, 37), QColor(255, 0, 0));
    QCOMPARE(page.pixelColor(75, 37), QColor(0, 255, 0));
    QCOMPARE(page.pixelColor(25, 112), QColor(0, 0, 255));
    QCOMPARE(page.pixelColor(75, 112), QColor(255, 255, 0));

    // Not centred, smaller than the page: the rest of the page stays white.
    page.fill(Qt::white);
    canvas.begin(&page);
    drawStretched(canvas, PageRect{10, 20, 50, 80}, page.size(), photo);
    canvas.end();
    // The probes lie two or more pixels from the rectangle's edges, inside and outside, so
    // blending at an edge cannot affect them. With right and bottom at 50 and 80, pixel (47, 77)
    // is photo and 52 and 82 are page.
    QCOMPARE(page.pixelColor(12, 22), QColor(255, 0, 0));
    QCOMPARE(page.pixelColor(47, 77), QColor(255, 255, 0));
    QCOMPARE(page.pixelColor(8, 50), QColor(Qt::white));
    QCOMPARE(page.pixelColor(52, 50), QColor(Qt::white));
    QCOMPARE(page.pixelColor(30, 18), QColor(Qt::white));
    QCOMPARE(page.pixelColor(30, 82), QColor(Qt::white));
}

// No application object is created: painting on a QImage without text needs none, so the test runs
// without a display.
QTEST_APPLESS_MAIN(TstPlacement)
#include "tst_placement.moc"
