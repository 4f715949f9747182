// The pixels of a photo prepared for the page: cut to what lands there, averaged down to the
// page's pixels in strips, in colour without transparency, whatever the photo's own format.

#include "platform/Errors.h"
#include "print/PrintJob.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTest>

#include <cstring>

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

// A photo of noise, the same for the same seed.
QImage noisePhoto(int w, int h, quint32 seed) {
    QImage photo(w, h, QImage::Format_RGB888);
    QRandomGenerator random(seed);
    for (int y = 0; y < h; ++y) {
        uchar* line = photo.scanLine(y);
        for (int x = 0; x < w * 3; ++x)
            line[x] = uchar(random.bounded(256));
    }
    return photo;
}

// The photo averaged down to w x h, worked out pixel by pixel: each target pixel is the photo
// over its area, every source pixel weighed by the part of it the area covers (in units where a
// source pixel is w x h and a target pixel pw x ph), rounded to the nearest level.
QImage areaMeans(const QImage& photo, int w, int h) {
    const QImage rgb = photo.convertToFormat(QImage::Format_RGB32);
    const qint64 pw = rgb.width();
    const qint64 ph = rgb.height();
    // The overlap of source span [i * m, (i + 1) * m) with target span [j * n, (j + 1) * n).
    const auto overlap = [](qint64 i, qint64 m, qint64 j, qint64 n) {
        return std::max<qint64>(0, std::min((i + 1) * m, (j + 1) * n) - std::max(i * m, j * n));
    };
    QImage out(w, h, QImage::Format_RGB32);
    for (int ty = 0; ty < h; ++ty)
        for (int tx = 0; tx < w; ++tx) {
            qint64 sum[3] = {0, 0, 0};
            for (qint64 y = ty * ph / h; y <= std::min(ph - 1, (ty + 1) * ph / h); ++y) {
                const qint64 oy = overlap(y, h, ty, ph);
                if (oy == 0)
                    continue;
                const QRgb* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(int(y)));
                for (qint64 x = tx * pw / w; x <= std::min(pw - 1, (tx + 1) * pw / w); ++x) {
                    const qint64 weight = overlap(x, w, tx, pw) * oy;
                    sum[0] += qRed(line[x]) * weight;
                    sum[1] += qGreen(line[x]) * weight;
                    sum[2] += qBlue(line[x]) * weight;
                }
            }
            const double area = double(pw) * double(ph);
            out.setPixel(tx, ty,
                         qRgb(int(double(sum[0]) * (1.0 / area) + 0.5),
                              int(double(sum[1]) * (1.0 / area) + 0.5),
                              int(double(sum[2]) * (1.0 / area) + 0.5)));
        }
    return out;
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
    void largePhotosAverageExactly_data();
    void largePhotosAverageExactly();
    void colourFollowsTheAverage();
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

void TstPagePiece::largePhotosAverageExactly_data() {
    QTest::addColumn<QSize>("photo");
    QTest::addColumn<QSize>("piece");
    QTest::addColumn<int>("format");
    // Large photos are averaged in bands of rows side by side; a band's edge falls inside a
    // source row (shared by the target rows on both sides) or between two. The result is as
    // large as a page's piece, so it also gets memory of its own kind.
    QTest::newRow("rows shared at the bands' edges, 24 bits")
        << QSize(2100, 1500) << QSize(1700, 1235) << int(QImage::Format_RGB888);
    QTest::newRow("rows shared at the bands' edges, 32 bits")
        << QSize(2100, 1500) << QSize(1700, 1235) << int(QImage::Format_RGB32);
    QTest::newRow("rows shared at the bands' edges, 16 bits")
        << QSize(2100, 1500) << QSize(1700, 1235) << int(QImage::Format_RGB16);
    QTest::newRow("bands meet between rows, 24 bits")
        << QSize(1600, 1000) << QSize(1203, 500) << int(QImage::Format_RGB888);
    QTest::newRow("only across, 24 bits")
        << QSize(1500, 900) << QSize(1111, 900) << int(QImage::Format_RGB888);
    QTest::newRow("only down, 32 bits")
        << QSize(1200, 1300) << QSize(1200, 977) << int(QImage::Format_RGB32);
}

// Every pixel of a large photo's piece is the mean of the area it covers, to the level, wherever
// the bands it is made in begin and end.
void TstPagePiece::largePhotosAverageExactly() {
    QFETCH(QSize, photo);
    QFETCH(QSize, piece);
    QFETCH(int, format);
    const QImage source =
        noisePhoto(photo.width(), photo.height(), quint32(photo.width() + piece.height()))
            .convertToFormat(QImage::Format(format));
    const PagePiece made =
        pieceOnPage(source, PageRect{0, 0, piece.width(), piece.height()}, QSize(5000, 5000));
    QCOMPARE(made.image.size(), piece);
    QCOMPARE(made.image.format(), QImage::Format_RGB32);
    const QImage expected = areaMeans(source, piece.width(), piece.height());
    for (int y = 0; y < piece.height(); ++y)
        if (std::memcmp(made.image.constScanLine(y), expected.constScanLine(y),
                        std::size_t(piece.width()) * 4) != 0)
            for (int x = 0; x < piece.width(); ++x)
                QVERIFY2(made.image.pixel(x, y) == expected.pixel(x, y),
                         qPrintable(QStringLiteral("pixel (%1, %2): %3, expected %4")
                                        .arg(x)
                                        .arg(y)
                                        .arg(made.image.pixel(x, y), 8, 16)
                                        .arg(expected.pixel(x, y), 8, 16)));
}

// A tagged photo's piece is the untagged piece turned into sRGB: the colour step converts the
// averaged pixels in place, whatever memory they are in.
void TstPagePiece::colourFollowsTheAverage() {
    QFile profile(QStringLiteral("/usr/share/color/icc/colord/AdobeRGB1998.icc"));
    if (!profile.open(QIODevice::ReadOnly))
        QSKIP("no Adobe RGB (1998) profile (colord-data)");
    const ColourSpaceRef adobe = ColourSpace::fromIcc(profile.readAll(), ColourModel::Rgb);
    QVERIFY(adobe);
    const QImage photo = noisePhoto(2100, 1500, 11);
    const PageRect target{0, 0, 1700, 1235};
    const PagePiece untagged = pieceOnPage(photo, target, QSize(5000, 5000));
    const PagePiece tagged = pieceOnPage(photo, target, QSize(5000, 5000), adobe.get());
    QImage expected = untagged.image.copy();
    adobe->toSrgb(expected);
    QVERIFY(expected != untagged.image);
    QCOMPARE(tagged.image, expected);
    QCOMPARE(tagged.target, untagged.target);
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
