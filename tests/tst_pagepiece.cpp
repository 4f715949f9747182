// The pixels of a photo prepared for the page: cut to what lands there, averaged down to the
// page's pixels in strips, in colour without transparency, whatever the photo's own format.

#include "platform/Errors.h"
#include "print/PrintJob.h"

#include <QTest>

using namespace corvane;

Q_DECLARE_METATYPE(PageRect)

namespace {

// The photo in a format of the store: one bit, 8-bit indexed, 16-bit, 24-bit, 32-bit.
QImage inFormat(const QImage& rgb, QImage::Format format) {
    if (format == QImage::Format_Mono || format == QImage::Format_Indexed8)
        return rgb.convertToFormat(format, Qt::ThresholdDither | Qt::AvoidDither);
    return rgb.convertToFormat(format);
}

// The largest difference of any colour channel between two images of one size.
int largestDifference(const QImage& a, const QImage& b) {
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q))});
        }
    return worst;
}

} // namespace

class TstPagePiece : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void blocksBecomeTheirMean_data();
    void blocksBecomeTheirMean();
    void stripsJoinWithoutSeams();
    void onlyThePartOnThePageIsTaken();
    void sharedPixelsAreWeighedByTheirShare();
    void pagePictureShowsThePhotoWhereTheJobPutsIt_data();
    void pagePictureShowsThePhotoWhereTheJobPutsIt();
};

void TstPagePiece::blocksBecomeTheirMean_data() {
    QTest::addColumn<int>("format");
    QTest::newRow("one bit") << int(QImage::Format_Mono);
    QTest::newRow("indexed") << int(QImage::Format_Indexed8);
    QTest::newRow("16 bits") << int(QImage::Format_RGB16);
    QTest::newRow("24 bits") << int(QImage::Format_RGB888);
    QTest::newRow("32 bits") << int(QImage::Format_RGB32);
    QTest::newRow("32 bits, transparent") << int(QImage::Format_ARGB32);
}

// A photo of 4 x 4-pixel blocks averaged to a pixel per block: each pixel is its block's mean,
// whatever the photo's format; alpha plays no part.
void TstPagePiece::blocksBecomeTheirMean() {
    QFETCH(int, format);
    const QList<QRgb> colours = {qRgb(0, 0, 0), qRgb(255, 255, 255)};
    QImage rgb(40, 24, QImage::Format_RGB32);
    QImage expected(10, 6, QImage::Format_RGB32);
    for (int by = 0; by < 6; ++by)
        for (int bx = 0; bx < 10; ++bx) {
            // A block with (bx + by) % 5 of its 16 pixels white.
            const int white = ((bx + by) % 5) * 4;
            for (int i = 0; i < 16; ++i)
                rgb.setPixel(bx * 4 + i % 4, by * 4 + i / 4, colours[i < white ? 1 : 0]);
            const int mean = (white * 255 + 8) / 16;
            expected.setPixel(bx, by, qRgb(mean, mean, mean));
        }
    QImage photo = inFormat(rgb, QImage::Format(format));
    if (photo.hasAlphaChannel())
        for (int y = 0; y < photo.height(); ++y)
            for (int x = 0; x < photo.width(); ++x)
                photo.setPixel(x, y, photo.pixel(x, y) & 0x00ffffffu);
    const PagePiece piece = pieceOnPage(photo, PageRect{0, 0, 10, 6}, QSize(100, 100));
    QCOMPARE(piece.image.size(), QSize(10, 6));
    QVERIFY(!piece.image.hasAlphaChannel());
    QCOMPARE(piece.target, QRectF(0, 0, 10, 6));
    QCOMPARE(largestDifference(piece.image, expected), 0);
}

// A photo far wider than a strip holds: its rows come in strips of a few rows. Bands of colour
// down the photo, each a whole number of target rows tall, stay pure colours: no strip's edge
// leaks into the next row.
void TstPagePiece::stripsJoinWithoutSeams() {
    const QRgb bands[] = {qRgb(200, 10, 10), qRgb(10, 200, 10), qRgb(10, 10, 200),
                          qRgb(250, 250, 0)};
    QImage photo(60000, 400, QImage::Format_RGB888);
    for (int y = 0; y < photo.height(); ++y) {
        const QRgb c = bands[y / 100];
        uchar* line = photo.scanLine(y);
        for (int x = 0; x < photo.width(); ++x) {
            line[x * 3] = uchar(qRed(c));
            line[x * 3 + 1] = uchar(qGreen(c));
            line[x * 3 + 2] = uchar(qBlue(c));
        }
    }
    const PagePiece piece = pieceOnPage(photo, PageRect{0, 0, 600, 8}, QSize(1000, 1000));
    QCOMPARE(piece.image.size(), QSize(600, 8));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 600; x += 37)
            QCOMPARE(piece.image.pixel(x, y), bands[y / 2]);
}

// A photo overhanging the page: only its middle reaches the page, and only that is averaged
// down, into the page's pixels.
void TstPagePiece::onlyThePartOnThePageIsTaken() {
    // Left half black, right half white, one bit; twice the page each way, centred.
    QImage photo(800, 1200, QImage::Format_Mono);
    photo.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, x < 400 ? 0 : 1);
    const PagePiece piece = pieceOnPage(photo, PageRect{-50, -75, 150, 225}, QSize(100, 150));
    QCOMPARE(piece.target, QRectF(0, 0, 100, 150));
    QCOMPARE(piece.image.size(), QSize(100, 150));
    QCOMPARE(piece.image.pixel(49, 75), qRgb(0, 0, 0));
    QCOMPARE(piece.image.pixel(50, 75), qRgb(255, 255, 255));
    QCOMPARE(piece.image.pixel(0, 0), qRgb(0, 0, 0));
    QCOMPARE(piece.image.pixel(99, 149), qRgb(255, 255, 255));
}

// Three pixels to two: the middle pixel is shared half and half between the two.
void TstPagePiece::sharedPixelsAreWeighedByTheirShare() {
    QImage photo(3, 1, QImage::Format_RGB32);
    photo.setPixel(0, 0, qRgb(0, 0, 0));
    photo.setPixel(1, 0, qRgb(90, 150, 255));
    photo.setPixel(2, 0, qRgb(255, 255, 255));
    const PagePiece piece = pieceOnPage(photo, PageRect{0, 0, 2, 1}, QSize(10, 10));
    QCOMPARE(piece.image.size(), QSize(2, 1));
    // (2 * 0 + 1 * c) / 3 and (1 * c + 2 * 255) / 3, rounded.
    QCOMPARE(piece.image.pixel(0, 0), qRgb(30, 50, 85));
    QCOMPARE(piece.image.pixel(1, 0), qRgb(200, 220, 255));

    // The same down a column.
    const QImage column = photo.transformed(QTransform().rotate(90));
    const PagePiece down = pieceOnPage(column, PageRect{0, 0, 1, 2}, QSize(10, 10));
    QCOMPARE(down.image.size(), QSize(1, 2));
    QCOMPARE(down.image.pixel(0, 0), qRgb(30, 50, 85));
    QCOMPARE(down.image.pixel(0, 1), qRgb(200, 220, 255));
}

void TstPagePiece::pagePictureShowsThePhotoWhereTheJobPutsIt_data() {
    QTest::addColumn<QSize>("paper");
    QTest::addColumn<QRect>("printable");
    QTest::addColumn<PageRect>("target");
    // A4 at 600 dpi with a printer's margins, the photo centred at its maximum size.
    QTest::newRow("A4, margins") << QSize(4961, 7016) << QRect(80, 150, 4801, 6716)
                                 << PageRect{0, 1558, 4801, 5158};
    // The same paper turned: the margins turn with it.
    QTest::newRow("A4 landscape") << QSize(7016, 4961) << QRect(150, 80, 6716, 4801)
                                  << PageRect{1000, 0, 5716, 4801};
    // Borderless 4x6: the printable area is the paper, the photo stretched over all of it.
    QTest::newRow("4x6 borderless")
        << QSize(2400, 3600) << QRect(0, 0, 2400, 3600) << PageRect{0, 0, 2400, 3600};
    // A custom size larger than the page, from its corner: what falls outside is not shown.
    QTest::newRow("beyond the page")
        << QSize(2550, 3300) << QRect(75, 75, 2400, 3150) << PageRect{600, 900, 3600, 4500};
}

// The picture in the confirmation of Print: the paper scaled into the picture, the photo in the
// target rectangle of the printable area, clipped to it; the printable area's frame only where it
// is not the paper.
void TstPagePiece::pagePictureShowsThePhotoWhereTheJobPutsIt() {
    QFETCH(QSize, paper);
    QFETCH(QRect, printable);
    QFETCH(PageRect, target);
    QImage photo(600, 400, QImage::Format_RGB888);
    photo.fill(qRgb(255, 0, 0));
    const QImage picture = pagePicture(photo, nullptr, target, paper, printable, QSize(220, 220));
    QVERIFY(!picture.isNull());
    QVERIFY(picture.width() <= 220 && picture.height() <= 220);

    // Where the photo must be: its rectangle on the paper, cut to the printable area, scaled
    // with the paper into the picture (a ground of 4 pixels around the paper).
    const double s = std::min(212.0 / paper.width(), 212.0 / paper.height());
    const QRectF onPaper = QRectF(printable.left() + target.Left, printable.top() + target.Top,
                                  target.Right - target.Left, target.Bottom - target.Top)
                               .intersected(QRectF(printable));
    const QRectF expected(4 + onPaper.left() * s, 4 + onPaper.top() * s, onPaper.width() * s,
                          onPaper.height() * s);
    QRect red;
    bool blue = false;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb c = picture.pixel(x, y);
            if (qRed(c) > 200 && qGreen(c) < 80 && qBlue(c) < 80)
                red |= QRect(x, y, 1, 1);
            blue = blue || (qBlue(c) > 150 && qRed(c) < 100);
        }
    const auto near = [](double a, double b) { return std::abs(a - b) <= 1.5; };
    QVERIFY2(near(red.left(), expected.left()) && near(red.top(), expected.top()) &&
                 near(red.right() + 1, expected.right()) &&
                 near(red.bottom() + 1, expected.bottom()),
             qPrintable(QStringLiteral("photo at (%1, %2)-(%3, %4), expected (%5, %6)-(%7, %8)")
                            .arg(red.left())
                            .arg(red.top())
                            .arg(red.right() + 1)
                            .arg(red.bottom() + 1)
                            .arg(expected.left())
                            .arg(expected.top())
                            .arg(expected.right())
                            .arg(expected.bottom())));
    QCOMPARE(blue, printable != QRect(QPoint(0, 0), paper));
}

QTEST_APPLESS_MAIN(TstPagePiece)
#include "tst_pagepiece.moc"
