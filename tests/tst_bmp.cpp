// Windows bitmap photos: every uncompressed layout keeps its own bits per pixel and its pixels,
// run-length-encoded files are expanded into the display's format, files of ImageMagick read as
// ImageMagick reads them, and malformed or truncated files end in "Bitmap image is not valid"
// (or, for a huge size, the bitmap's own error) without reading outside the file.

#include "photos/BmpReader.h"
#include "photos/LoadPhoto.h"
#include "platform/Errors.h"
#include "tst_photofiles.h"

#include <QApplication>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using namespace corvane;
using namespace corvane::test;

namespace {

// A bitmap file as the test writes it.
struct BmpFile {
    int headerSize = 40; // 12 the OS/2 core header; 40 info; 52, 56 with masks; 108 V4; 124 V5
    int width = 0;
    int height = 0; // negative: rows top-down
    int bpp = 24;
    // The one value a bitmap may have here; malformed_data patches in 0 and 2 to see them refused.
    int planes = 1;
    // 0 is uncompressed, 1 is RLE8, 2 is RLE4, 3 is bit fields, and 6 is bit fields with an alpha
    // mask.
    quint32 compression = 0;
    QList<quint32> masks; // written after a 40-byte header or inside a larger one
    // Entries in index order. encode stores each as blue, green, red, followed by a zero byte
    // except after a core header.
    QList<QRgb> palette;
    // 0 stands for the full palette of the depth, 256 entries at 8 bits, so it needs setting only
    // for a shorter one. The core header has no such field and encode leaves it out there.
    quint32 colourCount = 0; // the header's count of palette entries
    // Already in file order and padded, from storeRows, or raw run-length codes; encode appends
    // them unchanged and does not check them against the width, height or depth.
    QByteArray pixels;       // as stored
    qint64 dataOffset = -1;  // -1: right after the palette
};

// Low byte first, as the format stores its numbers; bits above the lowest 16 are dropped.
void put16(QByteArray& b, quint32 v) {
    b.append(char(v & 0xff));
    b.append(char((v >> 8) & 0xff));
}

void put32(QByteArray& b, quint32 v) {
    put16(b, v & 0xffff);
    put16(b, v >> 16);
}

// Puts together the info header, masks and palette first and the 14-byte file header last, because
// the file header holds the offset of the pixels, which depends on how long the rest became.
// Nothing is validated, so a test can describe a file that contradicts itself.
QByteArray encode(const BmpFile& f) {
    QByteArray info;
    put32(info, quint32(f.headerSize));
    if (f.headerSize == 12) {
        // Sizes have only 16 bits in the core header, so a negative height cannot be expressed;
        // the core header rows of the tables are therefore all bottom-up.
        put16(info, quint32(f.width));
        put16(info, quint32(f.height));
        put16(info, quint32(f.planes));
        put16(info, quint32(f.bpp));
    } else {
        put32(info, quint32(f.width));
        // A negative height goes out in two's complement: -7 is stored as 0xfffffff9, which marks
        // the rows as top-down.
        put32(info, quint32(f.height));
        put16(info, quint32(f.planes));
        put16(info, quint32(f.bpp));
        put32(info, f.compression);
        put32(info, quint32(f.pixels.size()));
        put32(info, 2835);
        put32(info, 2835);
        put32(info, f.colourCount);
        put32(info, 0);
        // Larger headers hold the masks inside, red, green, blue and alpha; a mask that f.masks
        // lacks is written as 0.
        if (f.headerSize > 40)
            for (int i = 0; i < 4; ++i)
                put32(info, i < f.masks.size() ? f.masks[i] : 0);
        // Fits the header to its stated size. 40 bytes plus four masks make 56, so a 52-byte
        // header loses the alpha mask by truncation, while 108 and 124 bytes are filled up with
        // zeros.
        info = info.leftJustified(f.headerSize, '\0', true);
        // After a 40-byte header the masks follow as separate data, ahead of any palette, and they
        // move the pixel offset: three masks add 12 bytes.
        if (f.headerSize == 40)
            for (quint32 m : f.masks)
                put32(info, m);
    }
    for (QRgb c : f.palette) {
        info.append(char(qBlue(c)));
        info.append(char(qGreen(c)));
        info.append(char(qRed(c)));
        if (f.headerSize != 12)
            info.append('\0');
    }
    // 14 is the length of the file header. info holds the palette by now, so a 24-bit file with a
    // 40-byte header and no masks gets 14 + 40 = 54.
    const qint64 offset = f.dataOffset >= 0 ? f.dataOffset : 14 + info.size();
    QByteArray file("BM");
    put32(file, quint32(offset + f.pixels.size()));
    put32(file, 0);
    put32(file, quint32(offset));
    file.append(info);
    return file + f.pixels;
}

// Rows of pixel values (top row first) as a file stores them: bottom-up unless topDown, each row
// padded to four bytes.
QByteArray storeRows(const QList<QList<quint32>>& values, int bpp, bool topDown) {
    QByteArray out;
    const int h = int(values.size());
    for (int i = 0; i < h; ++i) {
        // Bottom-up storage takes the last row first: with 7 rows, i = 0 picks row 6.
        const QList<quint32>& row = values[topDown ? i : h - 1 - i];
        QByteArray bytes;
        if (bpp < 8) {
            // Rounds the bits up to whole bytes: 13 pixels take 2 bytes at 1 bit and 7 bytes at 4
            // bits.
            bytes.fill('\0', (row.size() * bpp + 7) / 8);
            for (int x = 0; x < row.size(); ++x) {
                const int bit = x * bpp;
                // The leftmost pixel goes into the highest bits. At 4 bits pixel 0 is shifted by 4
                // and pixel 1 by 0. A value wider than bpp would spill into its neighbour, so
                // callers mask their values first.
                bytes[bit / 8] = char(uchar(bytes[bit / 8]) | (row[x] << (8 - bpp - bit % 8)));
            }
        } else {
            // Low byte first, so a 24-bit value 0xRRGGBB is stored as blue, green, red.
            for (quint32 v : row)
                for (int k = 0; k < bpp / 8; ++k)
                    bytes.append(char((v >> (8 * k)) & 0xff));
        }
        // 13 pixels at 24 bits are 39 bytes and get one byte of padding; at 8 bits they get three.
        while (bytes.size() % 4)
            bytes.append('\0');
        out += bytes;
    }
    return out;
}

// The red steps by 37, which is odd, so the up to 256 entries all differ and a wrong index shows
// as a wrong colour. Entry 0 is (0, 40, 255) and no entry is black, which keeps pixels of entry 0
// apart from the black of missing entries.
QList<QRgb> somePalette(int n) {
    QList<QRgb> p;
    for (int i = 0; i < n; ++i)
        p.append(qRgb((i * 37) & 255, (i * 91 + 40) & 255, 255 - ((i * 53) & 255)));
    return p;
}

} // namespace

// Most tests encode a BmpFile, write it into the temporary directory and load it through
// LoadPhotoFile; damagedFiles hands its bytes straight to readBmp. The directory lives as long as
// the test object, so files made for one data row can serve the next.
class TstBmp : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    // Loads bytes written to a ".bmp" file as "Add..." loads them.
    Bitmap load(const QByteArray& bytes, const QString& name = QStringLiteral("photo.bmp")) {
        const QString file = dir_.filePath(name);
        writeFile(file, bytes);
        // A fresh bitmap for each load, so the size and depth seen afterwards come from the file.
        // An error of the loader passes on to the caller.
        Bitmap b;
        LoadPhotoFile(file, b);
        return b;
    }

    // A bottom-up file with a 40-byte header and a full palette where the depth uses one. The
    // malformed and damaged files start from it. The odd default width makes rows need padding at
    // 24 bits and below.
    static BmpFile validFile(int bpp, int w = 13, int h = 7) {
        BmpFile f;
        f.width = w;
        f.height = h;
        f.bpp = bpp;
        if (bpp <= 8)
            f.palette = somePalette(1 << bpp);
        // Values are cut to bpp bits, as storeRows needs. 32 bits has a mask of its own because
        // shifting a 32-bit 1 by 32 is undefined.
        QList<QList<quint32>> values;
        for (int y = 0; y < h; ++y) {
            values.append(QList<quint32>());
            for (int x = 0; x < w; ++x)
                values.last().append(quint32(x * 7 + y * 13) &
                                     ((bpp >= 32) ? 0xffffffffu : ((1u << bpp) - 1)));
        }
        f.pixels = storeRows(values, bpp, false);
        return f;
    }

private Q_SLOTS:
    // When this fails, Qt Test skips the test functions, which could not write their files without
    // the directory.
    void initTestCase() { QVERIFY(dir_.isValid()); }

    void uncompressed_data() {
        QTest::addColumn<int>("headerSize");
        QTest::addColumn<int>("bpp");
        QTest::addColumn<int>("compression");
        QTest::addColumn<QList<quint32>>("masks");
        QTest::addColumn<int>("paletteSize");
        QTest::addColumn<bool>("topDown");
        QTest::addColumn<int>("format"); // the QImage format the pixels are kept in
        using M = QList<quint32>;
        // The image format need not match the depth: 4-bit files are held one index a byte and
        // 4-4-4 fields as 32-bit pixels, while the bitmap still reports 4 and 16 bits.
        const int mono = QImage::Format_Mono;
        const int indexed = QImage::Format_Indexed8;
        const int rgb555 = QImage::Format_RGB555;
        const int rgb16 = QImage::Format_RGB16;
        const int rgb888 = QImage::Format_RGB888;
        const int rgb32 = QImage::Format_RGB32;
        QTest::newRow("1 bit, core header") << 12 << 1 << 0 << M{} << 2 << false << mono;
        QTest::newRow("1 bit") << 40 << 1 << 0 << M{} << 2 << false << mono;
        // Only entry 0 is stored, so pixels of value 1 have no entry and must come out black.
        QTest::newRow("1 bit, one colour") << 40 << 1 << 0 << M{} << 1 << false << mono;
        QTest::newRow("4 bits") << 40 << 4 << 0 << M{} << 16 << false << indexed;
        // Indexes 5 to 15 occur in the pixels but have no entry; uncompressed expects black for
        // them.
        QTest::newRow("4 bits, 5 colours") << 40 << 4 << 0 << M{} << 5 << false << indexed;
        QTest::newRow("4 bits, core header") << 12 << 4 << 0 << M{} << 16 << false << indexed;
        QTest::newRow("8 bits") << 40 << 8 << 0 << M{} << 256 << false << indexed;
        QTest::newRow("8 bits, 10 colours") << 40 << 8 << 0 << M{} << 10 << false << indexed;
        QTest::newRow("8 bits, top-down") << 40 << 8 << 0 << M{} << 256 << true << indexed;
        QTest::newRow("8 bits, V5 header") << 124 << 8 << 0 << M{} << 256 << false << indexed;
        QTest::newRow("16 bits 5-5-5") << 40 << 16 << 0 << M{} << 0 << false << rgb555;
        QTest::newRow("16 bits, fields 5-6-5")
            << 40 << 16 << 3 << M{0xf800, 0x07e0, 0x001f} << 0 << false << rgb16;
        QTest::newRow("16 bits, fields 5-5-5 in a V4 header")
            << 108 << 16 << 3 << M{0x7c00, 0x03e0, 0x001f} << 0 << true << rgb555;
        QTest::newRow("16 bits, fields 4-4-4")
            << 40 << 16 << 3 << M{0x0f00, 0x00f0, 0x000f} << 0 << false << rgb32;
        QTest::newRow("16 bits, fields with alpha, 56-byte header")
            << 56 << 16 << 6 << M{0x0f00, 0x00f0, 0x000f, 0xf000} << 0 << false << rgb32;
        QTest::newRow("24 bits") << 40 << 24 << 0 << M{} << 0 << false << rgb888;
        QTest::newRow("24 bits, top-down") << 40 << 24 << 0 << M{} << 0 << true << rgb888;
        QTest::newRow("24 bits, core header") << 12 << 24 << 0 << M{} << 0 << false << rgb888;
        QTest::newRow("24 bits, V4 header") << 108 << 24 << 0 << M{} << 0 << false << rgb888;
        QTest::newRow("24 bits, V5 header") << 124 << 24 << 0 << M{} << 0 << true << rgb888;
        QTest::newRow("32 bits") << 40 << 32 << 0 << M{} << 0 << false << rgb32;
        QTest::newRow("32 bits, fields 8-8-8")
            << 40 << 32 << 3 << M{0xff0000, 0x00ff00, 0x0000ff} << 0 << false << rgb32;
        QTest::newRow("32 bits, fields blue first")
            << 52 << 32 << 3 << M{0x0000ff, 0x00ff00, 0xff0000} << 0 << false << rgb32;
        QTest::newRow("32 bits, fields 10-10-10, V5 header")
            << 124 << 32 << 3 << M{0x3ff00000, 0x000ffc00, 0x000003ff} << 0 << true << rgb32;
    }

    // The bitmap keeps the file's bits per pixel and size, and every pixel its colour; palette
    // entries a short palette leaves out are black. The colours of bit-field pixels are checked
    // against hand-computed rows in bitFields.
    void uncompressed() {
        QFETCH(int, headerSize);
        QFETCH(int, bpp);
        QFETCH(int, compression);
        QFETCH(QList<quint32>, masks);
        QFETCH(int, paletteSize);
        QFETCH(bool, topDown);
        QFETCH(int, format);
        const int w = 13;
        const int h = 7;
        // The seed depends only on depth and header size, so a failing row can be repeated. "8
        // bits" and "8 bits, top-down" share the seed 8040 and so store the same picture in
        // opposite row orders.
        QRandomGenerator random(quint32(bpp * 1000 + headerSize));
        QList<QList<quint32>> values;
        for (int y = 0; y < h; ++y) {
            values.append(QList<quint32>());
            for (int x = 0; x < w; ++x) {
                const quint32 v = random.generate();
                values.last().append(bpp == 32 ? v : v & ((1u << bpp) - 1));
            }
        }
        BmpFile f;
        f.headerSize = headerSize;
        f.width = w;
        // The sign must agree with the order storeRows uses below, or the picture is read upside
        // down.
        f.height = topDown ? -h : h;
        f.bpp = bpp;
        f.compression = quint32(compression);
        f.masks = masks;
        f.palette = somePalette(paletteSize);
        // A count is written only for a short palette: 5 colours at 4 bits give 5, while 16 give
        // 0, meaning all. The min keeps the shift within an int at 24 and 32 bits.
        f.colourCount =
            (headerSize != 12 && paletteSize < (1 << std::min(bpp, 16))) ? quint32(paletteSize) : 0;
        f.pixels = storeRows(values, bpp, topDown);
        const Bitmap photo = load(encode(f));

        // The reported depth is the file's own, even where the pixels are held in a wider format.
        QCOMPARE(photo.bitsPerPixel(), bpp);
        QCOMPARE(photo.width(), w);
        QCOMPARE(photo.height(), h);
        QCOMPARE(int(photo.image().format()), format);
        if (bpp == 16 || bpp == 32)
            return;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const quint32 v = values[y][x];
                // For 24 bits the value is the colour itself, with red in the high byte. Otherwise
                // it is an index: with 5 colours, value 4 is the last palette entry and value 7 is
                // black.
                const QRgb want = bpp == 24
                                      ? qRgb(int(v >> 16) & 255, int(v >> 8) & 255, int(v) & 255)
                                  : int(v) < paletteSize ? f.palette[int(v)]
                                                         : qRgb(0, 0, 0);
                const QRgb got = photo.image().pixel(x, y);
                // Only the colour is compared; the alpha byte is masked off on both sides.
                QVERIFY2((got & 0xffffff) == (want & 0xffffff),
                         qPrintable(QStringLiteral("(%1, %2): %3, expected %4")
                                        .arg(x)
                                        .arg(y)
                                        .arg(got & 0xffffff, 6, 16)
                                        .arg(want & 0xffffff, 6, 16)));
            }
    }

    void bitFields_data() {
        QTest::addColumn<int>("headerSize");
        QTest::addColumn<int>("bpp");
        QTest::addColumn<int>("compression");
        QTest::addColumn<QList<quint32>>("masks");
        QTest::addColumn<bool>("topDown");
        QTest::addColumn<QList<quint32>>("pixels");
        QTest::addColumn<QList<QRgb>>("colours"); // worked out by hand from the masks
        using M = QList<quint32>;
        using P = QList<quint32>;
        using C = QList<QRgb>;
        // 5 bits abcde widen to abcdeabc, 6 bits abcdef to abcdefab, 4 bits abcd to abcdabcd; a
        // field wider than 8 bits keeps its 8 highest bits. Bits outside the masks are ignored.
        // 5-5-5: 0x0421 is 1, 1, 1 (8 each); 0x5294 is 20, 20, 20 (165); 0x1234 is 4, 17, 20.
        const P p555{0x7fff, 0x0000, 0x7c00, 0x0421, 0x5294, 0x1234, 0x8001};
        // 0x1234 worked through: red 4 is 00100 and widens to 00100001, 33; green 17 is 10001 and
        // gives 10001100, 140; blue 20 is 10100 and gives 10100101, 165. 0x8001 has its top bit
        // outside every mask, which leaves blue 1, widened to 8.
        const C c555{qRgb(255, 255, 255), qRgb(0, 0, 0),      qRgb(255, 0, 0), qRgb(8, 8, 8),
                     qRgb(165, 165, 165), qRgb(33, 140, 165), qRgb(0, 0, 8)};
        QTest::newRow("16 bits 5-5-5") << 40 << 16 << 0 << M{} << false << p555 << c555;
        QTest::newRow("16 bits, fields 5-5-5 in a V4 header")
            << 108 << 16 << 3 << M{0x7c00, 0x03e0, 0x001f} << true << p555 << c555;
        // 5-6-5: 0x0821 is 1, 1, 1; 0x1234 is 2, 17, 20; 0xabcd is 21, 30, 13.
        QTest::newRow("16 bits, fields 5-6-5")
            << 40 << 16 << 3 << M{0xf800, 0x07e0, 0x001f} << false
            << P{0xffff, 0xf800, 0x07e0, 0x0821, 0x1234, 0xabcd, 0x001f}
            << C{qRgb(255, 255, 255), qRgb(255, 0, 0),     qRgb(0, 255, 0), qRgb(8, 4, 8),
                 qRgb(16, 69, 165),   qRgb(173, 121, 107), qRgb(0, 0, 255)};
        // 0xf000 sets only the four bits above the colours, so it must be black whether those bits
        // are unused or named as alpha; both rows below share these pixels. 0x0a5c is 10, 5, 12,
        // which widen to 170, 85, 204.
        const P p444{0x0fff, 0xf000, 0x0123, 0x0a5c, 0x0f00, 0x00f0, 0x000f};
        const C c444{qRgb(255, 255, 255), qRgb(0, 0, 0),   qRgb(17, 34, 51), qRgb(170, 85, 204),
                     qRgb(255, 0, 0),     qRgb(0, 255, 0), qRgb(0, 0, 255)};
        QTest::newRow("16 bits, fields 4-4-4")
            << 40 << 16 << 3 << M{0x0f00, 0x00f0, 0x000f} << false << p444 << c444;
        QTest::newRow("16 bits, fields with alpha, 56-byte header")
            << 56 << 16 << 6 << M{0x0f00, 0x00f0, 0x000f, 0xf000} << false << p444 << c444;
        // 0xff000000 and 0xabcdef01 carry a high byte that no mask covers; it must not reach the
        // colour, so they read as black and as cd, ef, 01.
        const P p888{0x00ffffff, 0xff000000, 0x00123456, 0xabcdef01,
                     0x00ff0000, 0x0000ff00, 0x000000ff};
        const C c888{qRgb(255, 255, 255),    qRgb(0, 0, 0),   qRgb(0x12, 0x34, 0x56),
                     qRgb(0xcd, 0xef, 0x01), qRgb(255, 0, 0), qRgb(0, 255, 0),
                     qRgb(0, 0, 255)};
        // Without masks the 32-bit layout is 8-8-8 with red highest, so this row and the next
        // expect the same colours.
        QTest::newRow("32 bits") << 40 << 32 << 0 << M{} << false << p888 << c888;
        QTest::newRow("32 bits, fields 8-8-8")
            << 40 << 32 << 3 << M{0xff0000, 0x00ff00, 0x0000ff} << false << p888 << c888;
        // Masks are given red first, so here red is the low byte: 0x00123456 reads as 56, 34, 12.
        // Colours taken by a fixed byte order would show red and blue exchanged.
        QTest::newRow("32 bits, fields blue first")
            << 52 << 32 << 3 << M{0x0000ff, 0x00ff00, 0xff0000} << false << p888
            << C{qRgb(255, 255, 255),    qRgb(0, 0, 0),   qRgb(0x56, 0x34, 0x12),
                 qRgb(0x01, 0xef, 0xcd), qRgb(0, 0, 255), qRgb(0, 255, 0),
                 qRgb(255, 0, 0)};
        // 10-10-10: 0x004801ff is 4, 0x200, 0x1ff, kept as 1, 128, 127.
        QTest::newRow("32 bits, fields 10-10-10, V5 header")
            << 124 << 32 << 3 << M{0x3ff00000, 0x000ffc00, 0x000003ff} << true
            << P{0x3fffffff, 0xc0000000, 0x3ff00003, 0x004801ff, 0x000ffc00, 0x000003ff, 0x00100401}
            << C{qRgb(255, 255, 255), qRgb(0, 0, 0),   qRgb(255, 0, 0), qRgb(1, 128, 127),
                 qRgb(0, 255, 0),     qRgb(0, 0, 255), qRgb(0, 0, 0)};
    }

    // Pixels with bit fields: each channel cut out by its mask and widened to 8 bits. The row is
    // stored twice, the second time reversed, so both row orders are seen.
    void bitFields() {
        QFETCH(int, headerSize);
        QFETCH(int, bpp);
        QFETCH(int, compression);
        QFETCH(QList<quint32>, masks);
        QFETCH(bool, topDown);
        QFETCH(QList<quint32>, pixels);
        QFETCH(QList<QRgb>, colours);
        // Reversing the second row makes it differ from the first, so rows read in the wrong order
        // are noticed; two equal rows would hide that.
        QList<quint32> reversed(pixels.rbegin(), pixels.rend());
        BmpFile f;
        f.headerSize = headerSize;
        f.width = int(pixels.size());
        f.height = topDown ? -2 : 2;
        f.bpp = bpp;
        f.compression = quint32(compression);
        f.masks = masks;
        f.pixels = storeRows({pixels, reversed}, bpp, topDown);
        const Bitmap photo = load(encode(f));
        QCOMPARE(photo.bitsPerPixel(), bpp);
        QCOMPARE(photo.height(), 2);
        const int w = int(pixels.size());
        QCOMPARE(photo.width(), w);
        for (int x = 0; x < w; ++x) {
            QCOMPARE(photo.image().pixel(x, 0) & 0xffffff, colours[x] & 0xffffff);
            // Pixel w - 1 - x of the reversed row holds the same stored value as pixel x of the
            // first, so both are checked against one expected colour.
            QCOMPARE(photo.image().pixel(w - 1 - x, 1) & 0xffffff, colours[x] & 0xffffff);
        }
    }

    void runLength_data() {
        QTest::addColumn<int>("bpp");
        QTest::addColumn<QByteArray>("codes");
        QTest::addColumn<QList<QList<int>>>("rows"); // palette indexes, top row first
        // 8 x 4, bottom row first in the codes: a run, an absolute run with its padding byte, end
        // of line; a delta over a row and a half; a run; a run longer than the row (clipped);
        // end of bitmap. Pixels no code reaches keep entry 0.
        QTest::newRow("RLE8") << 8
                              << QByteArray::fromHex("0301"
                                                     "0003020304"
                                                     "00"
                                                     "0000"
                                                     "00020201"
                                                     "0205"
                                                     "0000"
                                                     "0a06"
                                                     "0001")
                              << QList<QList<int>>{{6, 6, 6, 6, 6, 6, 6, 6},
                                                   {0, 0, 5, 5, 0, 0, 0, 0},
                                                   {0, 0, 0, 0, 0, 0, 0, 0},
                                                   {1, 1, 1, 2, 3, 4, 0, 0}};
        // 05 12 alternates 1 and 2 over five pixels; 00 03 34 50 gives 3, 4, 5 literally and
        // leaves the last half byte unused. After the end of line, 00 02 01 01 moves one right and
        // one up, where 02 ff puts two pixels of 15. The next end of line leads to the top row,
        // and 0c 9a asks for twelve pixels, of which eight fit.
        QTest::newRow("RLE4") << 4
                              << QByteArray::fromHex("0512"
                                                     "00033450"
                                                     "0000"
                                                     "00020101"
                                                     "02ff"
                                                     "0000"
                                                     "0c9a"
                                                     "0001")
                              << QList<QList<int>>{{9, 10, 9, 10, 9, 10, 9, 10},
                                                   {0, 15, 15, 0, 0, 0, 0, 0},
                                                   {0, 0, 0, 0, 0, 0, 0, 0},
                                                   {1, 2, 1, 2, 1, 3, 4, 5}};
        // The codes may stop after the last row's end of line without an end-of-bitmap code.
        QTest::newRow("RLE8, no end of bitmap") << 8
                                                << QByteArray::fromHex("08010000"
                                                                       "08020000"
                                                                       "08030000"
                                                                       "08040000")
                                                << QList<QList<int>>{{4, 4, 4, 4, 4, 4, 4, 4},
                                                                     {3, 3, 3, 3, 3, 3, 3, 3},
                                                                     {2, 2, 2, 2, 2, 2, 2, 2},
                                                                     {1, 1, 1, 1, 1, 1, 1, 1}};
    }

    void runLength() {
        QFETCH(int, bpp);
        QFETCH(QByteArray, codes);
        QFETCH(QList<QList<int>>, rows);
        BmpFile f;
        f.width = 8;
        f.height = 4;
        f.bpp = bpp;
        // The codes fit only their own depth: 1, RLE8, goes with 8 bits and 2, RLE4, with 4 bits.
        // malformed_data holds mixed pairs that are refused.
        f.compression = bpp == 8 ? 1 : 2;
        f.palette = somePalette(1 << bpp);
        f.pixels = codes;
        const Bitmap photo = load(encode(f));
        // Unlike uncompressed files, these do not keep the 8 or 4 bits of the file.
        QCOMPARE(photo.bitsPerPixel(), Bitmap::displayBitsPerPixel());
        QCOMPARE(photo.width(), 8);
        QCOMPARE(photo.height(), 4);
        // rows lists the top row first, although the codes fill the picture from the bottom.
        // Pixels that were skipped must show palette entry 0, which is a blue and not the black of
        // untouched memory.
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 8; ++x)
                QCOMPARE(photo.image().pixel(x, y) & 0xffffff, f.palette[rows[y][x]] & 0xffffff);
    }

    // The last string of each list is the output format prefix, to which the test joins the file
    // path; the strings before it are options.
    void imageMagickFiles_data() {
        QTest::addColumn<QStringList>("convert");
        QTest::addColumn<int>("bpp");
        // Only the RLE8 row expects this depth, because run-length files are expanded; the other
        // rows name the depth of the file.
        const int display = Bitmap::displayBitsPerPixel();
        QTest::newRow("24 bits, info header") << QStringList{"BMP3:"} << 24;
        QTest::newRow("24 bits, V5 header") << QStringList{"BMP:"} << 24;
        QTest::newRow("24 bits, core header") << QStringList{"BMP2:"} << 24;
        QTest::newRow("8 bits") << QStringList{"-type", "Palette", "-compress", "None", "BMP3:"}
                                << 8;
        QTest::newRow("RLE8") << QStringList{"-type", "Palette", "-compress", "RLE", "BMP3:"}
                              << display;
        QTest::newRow("4 bits") << QStringList{"-colors", "16", "-type", "Palette", "BMP3:"} << 4;
        QTest::newRow("1 bit") << QStringList{"-monochrome", "BMP3:"} << 1;
        QTest::newRow("16 bits 5-6-5")
            << QStringList{"-define", "bmp:subtype=RGB565", "BMP:"} << 16;
        QTest::newRow("32 bits with alpha") << QStringList{"-type", "TrueColorAlpha", "BMP:"} << 32;
    }

    // Files of an independent writer read as that writer's own reader reads them.
    void imageMagickFiles() {
        QFETCH(QStringList, convert);
        QFETCH(int, bpp);
        // The source has at most 200 colours, so it fits the 256 entries of an 8-bit palette. It
        // is made by the first data row that runs and then reused.
        const QString few = dir_.filePath(QStringLiteral("im-few.ppm"));
        if (!QFile::exists(few)) {
            const QString source = dir_.filePath(QStringLiteral("im-source.ppm"));
            QVERIFY(writePpm(source, patternImage(45, 31, 3)));
            // Starting at -1 keeps a command that never reports an exit code from passing as a
            // success.
            int code = -1;
            run(QStringLiteral("convert"), {source, "-colors", "200", few}, &code);
            QCOMPARE(code, 0);
        }
        int code = -1;
        const QString bmp = dir_.filePath(QStringLiteral("im.bmp"));
        QStringList args{few};
        // {"-monochrome", "BMP3:"} becomes: convert im-few.ppm -monochrome BMP3:<dir>/im.bmp.
        args += convert.mid(0, convert.size() - 1);
        args.append(convert.last() + bmp);
        run(QStringLiteral("convert"), args, &code);
        QCOMPARE(code, 0);
        // The expected pixels are read back from the BMP itself and not taken from the source,
        // because reducing to 16 colours or to black and white changes them.
        const QImage want = readPnm(run(QStringLiteral("convert"), {bmp, "-depth", "8", "ppm:-"}));
        QVERIFY(!want.isNull());
        Bitmap photo;
        LoadPhotoFile(bmp, photo);
        QCOMPARE(photo.bitsPerPixel(), bpp);
        // Both sides are brought to 24 bits, so palette indexes and alpha play no part in the
        // comparison; the file's depth was checked just before.
        const QString difference =
            pixelDifference(photo.image().convertToFormat(QImage::Format_RGB888), want);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    void zeroLength() {
        Bitmap photo;
        // Starts with a size, so the test can tell a bitmap that was emptied from one left alone.
        // An empty file is no error, whereas a single byte is refused in malformed_data.
        photo.setSize(4, 3);
        const QString file = dir_.filePath(QStringLiteral("empty.bmp"));
        QVERIFY(writeFile(file, QByteArray()));
        LoadPhotoFile(file, photo);
        QCOMPARE(photo.width(), 0);
        QCOMPARE(photo.height(), 0);
        QCOMPARE(PhotoSizeText(photo), QStringLiteral("0 x 0"));
    }

    // An image with no pixels (a side of 0) is an empty bitmap of the file's format.
    void noPixels() {
        // A row of no pixels has no bytes either, so no pixel data is missing, and the height of 5
        // survives next to the width of 0.
        BmpFile f = validFile(8, 0, 5);
        f.pixels.clear();
        const Bitmap photo = load(encode(f));
        QCOMPARE(photo.width(), 0);
        QCOMPARE(photo.height(), 5);
        QCOMPARE(photo.bitsPerPixel(), 8);
    }

    void malformed_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        const QString invalid = invalidBitmapText();
        // 334 bytes: 14 of file header, 40 of info header and 7 rows of 40 bytes.
        const QByteArray good = encode(validFile(24));
        // Overwrites size bytes at a file offset, low byte first, in a copy, so good stays intact.
        // The offsets used below are 10 for the pixel offset, 14 header size, 18 width, 22 height,
        // 26 planes, 28 bits per pixel and 30 compression.
        auto patched = [](QByteArray b, int at, quint32 v, int size = 4) {
            for (int i = 0; i < size; ++i)
                b[at + i] = char((v >> (8 * i)) & 0xff);
            return b;
        };
        // Changes the description before encoding, so offsets and the file size follow the change;
        // the pixels remain those of the 24-bit picture unless the change replaces them.
        auto withFile = [](auto change) {
            BmpFile f = validFile(24);
            change(f);
            return encode(f);
        };
        QTest::newRow("one byte") << QByteArray("B") << invalid;
        QTest::newRow("no signature") << patched(good, 0, 'X', 1) << invalid;
        QTest::newRow("signature only") << QByteArray("BM") << invalid;
        QTest::newRow("file header only") << good.left(14) << invalid;
        // 30 bytes leave 16 of the 40 that the info header announces.
        QTest::newRow("info header cut short") << good.left(30) << invalid;
        QTest::newRow("header of 20 bytes") << patched(good, 14, 20) << invalid;
        QTest::newRow("header larger than the file") << patched(good, 14, 100000) << invalid;
        QTest::newRow("two planes") << patched(good, 26, 2, 2) << invalid;
        QTest::newRow("no planes") << patched(good, 26, 0, 2) << invalid;
        QTest::newRow("0 bits per pixel") << patched(good, 28, 0, 2) << invalid;
        QTest::newRow("7 bits per pixel") << patched(good, 28, 7, 2) << invalid;
        QTest::newRow("JPEG inside") << patched(good, 30, 4) << invalid;
        QTest::newRow("PNG inside") << patched(good, 30, 5) << invalid;
        QTest::newRow("unknown compression") << patched(good, 30, 9) << invalid;
        QTest::newRow("RLE8 at 24 bits") << patched(good, 30, 1) << invalid;
        QTest::newRow("bit fields at 24 bits") << patched(good, 30, 3) << invalid;
        QTest::newRow("negative width") << patched(good, 18, quint32(-13)) << invalid;
        // This height has no positive counterpart in 32 bits, so negating it to count the rows
        // would overflow.
        QTest::newRow("height of -2^31") << patched(good, 22, 0x80000000u) << invalid;
        // The offset is 335 in a file of 334 bytes.
        QTest::newRow("pixels past the end")
            << patched(good, 10, quint32(good.size() + 1)) << invalid;
        // Offset 20 points into the info header, which takes bytes 14 to 53.
        QTest::newRow("pixels inside the header") << patched(good, 10, 20) << invalid;
        // 40 bytes are exactly one stored row: 39 of pixels and one of padding.
        QTest::newRow("rows missing") << good.left(good.size() - 40) << invalid;
        // Only one byte of the last row is padding, so cutting six also loses pixel data.
        QTest::newRow("last row cut") << good.left(good.size() - 6) << invalid;
        // 20 bytes end right after the width: 14 of file header, 4 of header size and 2 of width.
        QTest::newRow("core header cut short")
            << withFile([](BmpFile& f) { f.headerSize = 12; }).left(20) << invalid;
        // The first mask has a gap between two groups of bits, and a channel must be a single run.
        QTest::newRow("fields not contiguous") << withFile([](BmpFile& f) {
            f.bpp = 32;
            f.compression = 3;
            f.masks = {0xff00ff, 0xff00, 0};
        }) << invalid;
        // The red mask covers bits 16 to 20, which a 16-bit pixel does not have. The 280 pixel
        // bytes exceed the 196 needed at 16 bits, so the mask is the only thing wrong.
        QTest::newRow("16-bit field beyond 16 bits") << withFile([](BmpFile& f) {
            f.bpp = 16;
            f.compression = 3;
            f.masks = {0x1f0000, 0x7e0, 0x1f};
        }) << invalid;
        // An 8-bit file 8 pixels wide around the given codes, with a palette whose length matches
        // its count.
        auto rle = [&](const QByteArray& codes, int height = 4, int colours = 256) {
            BmpFile f;
            f.width = 8;
            f.height = height;
            f.bpp = 8;
            f.compression = 1;
            f.palette = somePalette(colours);
            f.colourCount = quint32(colours);
            f.pixels = codes;
            return encode(f);
        };
        QTest::newRow("RLE8 top-down") << rle(QByteArray::fromHex("08010001"), -4) << invalid;
        QTest::newRow("RLE8 without codes") << rle(QByteArray()) << invalid;
        // The first row is complete, then four of eight pixels follow and the data ends without an
        // end code. runLength_data shows that ending without one is accepted once the last row is
        // finished.
        QTest::newRow("RLE8 stopping in the second row")
            << rle(QByteArray::fromHex("080100000401")) << invalid;
        // The code announces six literal pixels and three bytes follow.
        QTest::newRow("RLE8 absolute run past the end")
            << rle(QByteArray::fromHex("0006010203")) << invalid;
        // The step to the right is there, the step upwards is missing.
        QTest::newRow("RLE8 delta cut short") << rle(QByteArray::fromHex("000201")) << invalid;
        QTest::newRow("RLE4 at 8 bits")
            << patched(rle(QByteArray::fromHex("0001")), 30, 2) << invalid;
        // Claims of huge sizes in files of 200 bytes: the bitmap's error, nothing allocated.
        QTest::newRow("100000 x 100000 at 24 bits") << withFile([](BmpFile& f) {
            // The message expected here is the one about memory, although 146 bytes are also far
            // too few for the rows, so the size must be judged before the missing pixels are.
            f.width = 100000;
            f.height = 100000;
            f.pixels = QByteArray(146, '\x7f');
        }) << QStringLiteral("Not enough memory for a bitmap of 100000 x 100000 pixels");
        // rle has a fixed width of 8, so the width at offset 18 is replaced afterwards: a0 86 01
        // 00 is 100000, low byte first.
        QTest::newRow("100000 x 100000 RLE8")
            << rle(QByteArray(142, '\x01'), 100000, 1)
                   .replace(18, 4, QByteArray::fromHex("a0860100"))
            << QStringLiteral("Not enough memory for a bitmap of 100000 x 100000 pixels");
        // 1.25 GB at one bit per pixel is within the bound; the missing rows refuse it first.
        QTest::newRow("100000 x 100000 at 1 bit") << withFile([](BmpFile& f) {
            // A row is 100000 bits or 12500 bytes, already a multiple of four, and 100000 rows
            // make the 1.25 GB.
            f.bpp = 1;
            f.palette = somePalette(2);
            f.width = 100000;
            f.height = 100000;
            f.pixels = QByteArray(146, '\x7f');
        }) << invalid;
    }

    // Every malformed file fails with its message and leaves the target as it was.
    void malformed() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        const QString file = dir_.filePath(QStringLiteral("bad.bmp"));
        QVERIFY(writeFile(file, bytes));
        Bitmap target;
        target.setSize(3, 2);
        // The key of a QImage changes when its pixels are written or the image is replaced, so an
        // equal key shows that a refused file did not touch the target, not merely that its size
        // was kept.
        const qint64 before = target.image().cacheKey();
        QCOMPARE(errorOf([&] { LoadPhotoFile(file, target); }), message);
        QCOMPARE(target.width(), 3);
        QCOMPARE(target.height(), 2);
        QCOMPARE(target.image().cacheKey(), before);
    }

    // Damaged and cut files of every layout end in pixels or in an error, never in a read past
    // their end (the address sanitizer build checks that) or a crash.
    void damagedFiles() {
        // Two kinds of damage are tried on each layout, cutting at every length and overwriting a
        // few bytes, and attempt counts whether the result was read or refused.
        QList<QByteArray> files;
        for (int bpp : {1, 4, 8, 16, 24, 32})
            files.append(encode(validFile(bpp, 9, 6)));
        BmpFile core = validFile(8, 9, 6);
        core.headerSize = 12;
        files.append(encode(core));
        BmpFile fields = validFile(16, 9, 6);
        fields.compression = 3;
        fields.masks = {0xf800, 0x07e0, 0x001f};
        files.append(encode(fields));
        for (int bpp : {4, 8}) {
            BmpFile f;
            f.width = 9;
            f.height = 6;
            f.bpp = bpp;
            f.compression = bpp == 8 ? 1 : 2;
            f.palette = somePalette(1 << bpp);
            f.pixels = QByteArray::fromHex("0501"
                                           "00030102030000"
                                           "00020103"
                                           "0a020000"
                                           "0001");
            files.append(encode(f));
        }
        // A fixed seed repeats the same damage on each run, so a failure can be reproduced.
        QRandomGenerator random(77);
        int read = 0;
        int refused = 0;
        for (const QByteArray& whole : files) {
            auto attempt = [&](const QByteArray& bytes) {
                // Damage to the size fields may claim a picture that is large but allowed; the
                // cut and damaged pixels are what this is about.
                if (bytes.size() >= 26) {
                    // The values are widened with their sign, so a top-down height counts by its
                    // magnitude, and the product of two 32-bit numbers fits 64 bits. In an info
                    // header a height of 6 damaged to 65286 gives 587574 pixels at width 9 and is
                    // still tried, below the limit of 4194304.
                    const qint64 w = qint32(qFromLittleEndian<quint32>(bytes.constData() + 18));
                    const qint64 h = qint32(qFromLittleEndian<quint32>(bytes.constData() + 22));
                    if (std::abs(w * h) > (1 << 22))
                        return;
                }
                Bitmap b;
                try {
                    // Called directly on bytes in memory, which spares a file for each of the
                    // thousands of attempts.
                    readBmp(bytes, b);
                    ++read;
                } catch (const Error& e) {
                    // QVERIFY returns from the lambda only: a wrong message is recorded as a
                    // failure and the loops go on. An exception of another type is not caught here
                    // and does not count as a refusal.
                    QVERIFY(e.message() == invalidBitmapText() ||
                            e.message().startsWith(QStringLiteral("Not enough memory")));
                    ++refused;
                }
            };
            // Runs from no bytes at all to the whole file, so the undamaged file is tried as well.
            for (qsizetype n = 0; n <= whole.size(); ++n)
                attempt(whole.left(n));
            for (int i = 0; i < 400; ++i) {
                // A new copy for each round, so damage does not pile up over the 400 rounds.
                QByteArray bytes = whole;
                // One to three bytes, since bounded(3) gives 0 to 2. The same byte may be hit
                // twice or get the value it had.
                const int flips = 1 + int(random.bounded(3));
                for (int k = 0; k < flips; ++k)
                    bytes[random.bounded(int(bytes.size()))] = char(random.bounded(256));
                attempt(bytes);
            }
        }
        // Both outcomes must occur; otherwise a reader that refused everything, or a size limit
        // that skipped everything, would pass unnoticed.
        QVERIFY(read > 0);
        QVERIFY(refused > 0);
    }
};

QTEST_MAIN(TstBmp)
#include "tst_bmp.moc"
