// The bitmap: pixel format, white new pixels, drawing at a point, copies, sizes that cannot be
// allocated, and pixels converted to another format in memory of their own.

#include "platform/Errors.h"
#include "platform/pixels/Bitmap.h"

#include <QGuiApplication>
#include <QTest>
#include <limits>

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
#include <malloc.h>
#define CORVANE_HEAP_FIGURES 1
#endif

using namespace corvane;

namespace {
Bitmap filled(int w, int h, QColor c) {
    QImage img(w, h, QImage::Format_RGB888);
    img.fill(c);
    Bitmap b;
    b.setImage(img, 24);
    return b;
}

// A picture in a format whose every pixel differs from its neighbours in some way.
QImage pattern(int w, int h, QImage::Format format) {
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb((x * 7 + y) & 255, (y * 3) & 255, (x ^ y) & 255));
    if (format != QImage::Format_Indexed8)
        return img.convertToFormat(format);
    QList<QRgb> table;
    for (int i = 0; i < 256; ++i)
        table.append(qRgb(i, 255 - i, (i * 37) & 255));
    return img.convertToFormat(format, table, Qt::ThresholdDither);
}

#ifdef CORVANE_HEAP_FIGURES
// The bytes the heap has handed out and not had back (its own mappings included).
qint64 heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return qint64(info.uordblks) + qint64(info.hblkhd);
}
#endif
} // namespace

class TstBitmap : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void newBitmapIsEmptyInTheDisplayFormat() {
        Bitmap b;
        QCOMPARE(b.width(), 0);
        QCOMPARE(b.height(), 0);
        QVERIFY(b.isEmpty());
        QCOMPARE(b.bitsPerPixel(), Bitmap::displayBitsPerPixel());
        // Pins the display depth that drawAtAPointClipsAtTheEdges expects of a sheet whose depth
        // it never sets.
        QCOMPARE(Bitmap::displayBitsPerPixel(), 32);
    }

    void widthThenHeightGivesWhitePixels_data() {
        QTest::addColumn<int>("bpp");
        for (int bpp : {1, 4, 8, 16, 24, 32})
            QTest::addRow("%d bits", bpp) << bpp;
    }
    void widthThenHeightGivesWhitePixels() {
        QFETCH(int, bpp);
        Bitmap b;
        b.setBitsPerPixel(bpp);
        b.setWidth(7);
        QCOMPARE(b.width(), 7);
        QCOMPARE(b.height(), 0); // a bitmap can be 7 x 0: it just has no pixels
        QVERIFY(b.isEmpty());
        b.setHeight(5);
        QCOMPARE(b.bitsPerPixel(), bpp);
        QCOMPARE(b.image().size(), QSize(7, 5));
        // pixel() looks indexed formats up in their colour table, so the same comparison with
        // white serves 1 bit and 32 bits alike.
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 7; ++x)
                QCOMPARE(QColor(b.image().pixel(x, y)), QColor(Qt::white));
    }

    void growingKeepsPixelsAndWhitensTheRest() {
        Bitmap b = filled(3, 2, Qt::red);
        b.setSize(5, 4);
        // (2, 1) is the last pixel of the old 3 x 2 picture; (3, 1) lies in the first new column
        // and (0, 2) in the first new row.
        QCOMPARE(QColor(b.image().pixel(2, 1)), QColor(Qt::red));
        QCOMPARE(QColor(b.image().pixel(3, 1)), QColor(Qt::white));
        QCOMPARE(QColor(b.image().pixel(0, 2)), QColor(Qt::white));
        // Shrinking crops: the left column stays, red at its top, and the height of 4 is kept.
        b.setWidth(1);
        QCOMPARE(b.image().size(), QSize(1, 4));
        QCOMPARE(QColor(b.image().pixel(0, 0)), QColor(Qt::red));
    }

    void drawAtAPointClipsAtTheEdges() {
        Bitmap sheet;
        sheet.setSize(10, 8);
        const Bitmap photo = filled(4, 3, Qt::blue);
        sheet.draw(2, 1, photo);
        // The photo would cover x 8 to 11 and y 6 to 8; the sheet ends at x 9 and y 7, so 2 x 2
        // pixels land.
        sheet.draw(8, 6, photo); // hangs over the right and bottom edges
        const QImage& img = sheet.image();
        // The first photo covers x 2 to 5 and y 1 to 3: two opposite corners are blue, and a point
        // just outside on either side is still white.
        QCOMPARE(QColor(img.pixel(2, 1)), QColor(Qt::blue));
        QCOMPARE(QColor(img.pixel(5, 3)), QColor(Qt::blue));
        QCOMPARE(QColor(img.pixel(6, 3)), QColor(Qt::white));
        QCOMPARE(QColor(img.pixel(1, 1)), QColor(Qt::white));
        QCOMPARE(QColor(img.pixel(9, 7)), QColor(Qt::blue));
        QCOMPARE(QColor(img.pixel(7, 7)), QColor(Qt::white));
        QCOMPARE(sheet.bitsPerPixel(), 32);
    }

    void copyIsIndependentOfLaterWrites() {
        Bitmap a = filled(4, 4, Qt::green);
        Bitmap copy;
        copy.assign(a);
        QCOMPARE(copy.bitsPerPixel(), 24);
        QCOMPARE(copy.image().constBits(), a.image().constBits()); // shared until written
        // The write goes to the source while the data is shared, so draw must part the two before
        // it changes a pixel.
        a.draw(0, 0, filled(2, 2, Qt::black));
        QCOMPARE(QColor(copy.image().pixel(0, 0)), QColor(Qt::green));
        QCOMPARE(QColor(a.image().pixel(0, 0)), QColor(Qt::black));
    }

    void sizesThatCannotBeMadeRaiseAClearError_data() {
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        QTest::newRow("100000 x 100000") << 100000 << 100000;
        // 32768 x 3 is 98304 bytes a row; 21846 rows make 2147549184 bytes, 65536 more than 2 GiB,
        // and one row fewer would stay below it.
        QTest::newRow("just over 2 GiB at 24 bits") << 32768 << 21846;
        QTest::newRow("negative") << -5 << 10;
        // Bytes beyond what 64 bits hold.
        QTest::newRow("largest sides")
            << std::numeric_limits<int>::max() << std::numeric_limits<int>::max();
    }
    void sizesThatCannotBeMadeRaiseAClearError() {
        QFETCH(int, w);
        QFETCH(int, h);
        Bitmap b = filled(3, 3, Qt::red);
        try {
            b.setSize(w, h);
            // QFAIL leaves the function, so a size accepted without an error does not reach the
            // checks after the catch.
            QFAIL("no error");
        } catch (const Error& e) {
            QVERIFY2(e.message().startsWith(QStringLiteral("Not enough memory for a bitmap of")),
                     qPrintable(e.message()));
        }
        // The bitmap is as it was.
        QCOMPARE(b.width(), 3);
        QCOMPARE(QColor(b.image().pixel(1, 1)), QColor(Qt::red));
    }

    // A photo's pixels converted to another format (a run-length-encoded bitmap or a JPEG read
    // again, kept in the display's format) are Qt's conversion of them, pixel for pixel, in memory
    // of their own rather than the heap's: they go back to the system with the photo.
    void largeFormatChangeInMemoryOfItsOwn_data() {
        QTest::addColumn<int>("from"); // a QImage::Format
        QTest::addColumn<int>("bpp");
        QTest::newRow("indexed to 32 bits") << int(QImage::Format_Indexed8) << 32;
        QTest::newRow("24 to 32 bits") << int(QImage::Format_RGB888) << 32;
        QTest::newRow("32 to 24 bits") << int(QImage::Format_RGB32) << 24;
        QTest::newRow("24 to 16 bits") << int(QImage::Format_RGB888) << 16;
        QTest::newRow("32 to 8 bits") << int(QImage::Format_RGB32) << 8;
        QTest::newRow("32 to 1 bit") << int(QImage::Format_RGB32) << 1;
    }
    void largeFormatChangeInMemoryOfItsOwn() {
        QFETCH(int, from);
        QFETCH(int, bpp);
        // An odd width, so rows are padded; bands of rows meet many times over the height.
        const QImage source = pattern(3001, 1000, QImage::Format(from));
        Bitmap b;
        b.setImage(source, source.depth() == 8 ? 8 : source.depth());
#ifdef CORVANE_HEAP_FIGURES
        const qint64 before = heapInUse();
#endif
        b.setBitsPerPixel(bpp);
        const QImage& converted = b.image();
        QCOMPARE(b.bitsPerPixel(), bpp);
        QCOMPARE(converted.format(), Bitmap::formatFor(bpp));
#ifdef CORVANE_HEAP_FIGURES
        const qint64 grown = heapInUse() - before;
        QVERIFY2(grown < converted.sizeInBytes() / 4,
                 qPrintable(QStringLiteral("the heap grew by %1 bytes for %2 bytes of pixels")
                                .arg(grown)
                                .arg(converted.sizeInBytes())));
#endif
        const QImage expected =
            converted.colorCount() > 0
                ? source.convertToFormat(converted.format(), converted.colorTable(),
                                         Qt::ThresholdDither)
                : source.convertToFormat(converted.format());
        QCOMPARE(converted.colorTable(), expected.colorTable());
        QCOMPARE(converted, expected);
    }

    void pixelFormatChangeConvertsPixels() {
        Bitmap b = filled(2, 2, Qt::white);
        b.setBitsPerPixel(8);
        QCOMPARE(b.bitsPerPixel(), 8);
        QCOMPARE(b.image().format(), QImage::Format_Indexed8);
        QCOMPARE(QColor(b.image().pixel(1, 1)), QColor(Qt::white));
        QVERIFY_THROWS_EXCEPTION(Error, b.setBitsPerPixel(7));
    }
};

QTEST_MAIN(TstBitmap)
#include "tst_bitmap.moc"
