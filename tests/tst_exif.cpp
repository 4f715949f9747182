// Exif orientation: photos stored sideways come out the right way up with djpeg's pixels moved,
// in both byte orders and for every orientation, through the loader, the restore of Un-duplicate
// and photo-decode; damaged Exif blocks are ignored without an error and without a read outside
// the block.

#include "photos/Exif.h"
#include "photos/JpegDecoder.h"
#include "photos/LoadPhoto.h"
#include "tst_photofiles.h"

#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <memory>

using namespace corvane;
using namespace corvane::test;

namespace {

// One entry of an image file directory: tag, type, count and a SHORT value (in the first two bytes
// of the value field, as TIFF keeps a value that fits).
struct Entry {
    quint16 tag;
    quint16 type;
    quint32 count;
    quint16 value;
};

class ExifWriter {
public:
    explicit ExifWriter(bool bigEndian) : big_(bigEndian) {}

    void u16(quint16 v) {
        if (big_) {
            tiff_.append(char(v >> 8));
            tiff_.append(char(v));
        } else {
            tiff_.append(char(v));
            tiff_.append(char(v >> 8));
        }
    }
    void u32(quint32 v) {
        u16(quint16(big_ ? v >> 16 : v));
        u16(quint16(big_ ? v : v >> 16));
    }
    void header(quint32 ifdOffset, quint16 magic = 42) {
        tiff_.append(big_ ? "MM" : "II");
        u16(magic);
        u32(ifdOffset);
    }
    void directory(const QList<Entry>& entries, quint32 next = 0) {
        u16(quint16(entries.size()));
        for (const Entry& e : entries) {
            u16(e.tag);
            u16(e.type);
            u32(e.count);
            u16(e.value);
            u16(0);
        }
        u32(next);
    }
    void pad(int n) { tiff_.append(QByteArray(n, '\0')); }
    qsizetype size() const { return tiff_.size(); }

    // The payload of the APP1 segment: the Exif identifier, then the TIFF structure.
    QByteArray payload() const { return QByteArray("Exif\0\0", 6) + tiff_; }

private:
    bool big_;
    QByteArray tiff_;
};

constexpr quint16 orientationTag = 0x0112;
constexpr quint16 typeShort = 3;
constexpr quint16 typeLong = 4;

// A plain Exif block giving one orientation.
QByteArray exifWith(int orientation, bool bigEndian) {
    ExifWriter w(bigEndian);
    w.header(8);
    w.directory({{orientationTag, typeShort, 1, quint16(orientation)}});
    return w.payload();
}

// The JPEG with an APP1 segment of the payload after its start marker (and after its JFIF
// segment, where Exif usually sits).
QByteArray withApp1(const QByteArray& jpeg, const QByteArray& payload) {
    qsizetype at = 2;
    if (jpeg.size() > 6 && uchar(jpeg[2]) == 0xff && uchar(jpeg[3]) == 0xe0)
        at = 4 + (uchar(jpeg[4]) << 8 | uchar(jpeg[5]));
    const qsizetype length = payload.size() + 2;
    QByteArray segment("\xff\xe1", 2);
    segment.append(char(length >> 8));
    segment.append(char(length));
    return jpeg.left(at) + segment + payload + jpeg.mid(at);
}

// The test's own statement of each move: the pixel of the source that lands at (x, y).
QImage movedByHand(const QImage& src, int orientation) {
    const int w = src.width();
    const int h = src.height();
    const bool swap = orientation >= 5;
    QImage out(swap ? h : w, swap ? w : h, QImage::Format_RGB888);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            QPoint from;
            switch (orientation) {
            case 2:
                from = {w - 1 - x, y};
                break;
            case 3:
                from = {w - 1 - x, h - 1 - y};
                break;
            case 4:
                from = {x, h - 1 - y};
                break;
            case 5:
                from = {y, x};
                break;
            case 6:
                from = {y, h - 1 - x};
                break;
            case 7:
                from = {w - 1 - y, h - 1 - x};
                break;
            case 8:
                from = {w - 1 - y, x};
                break;
            default:
                from = {x, y};
                break;
            }
            out.setPixel(x, y, src.pixel(from));
        }
    return out;
}

// exifOrientation over a copy of the payload in a buffer of exactly its size, so that a read past
// its end is a read past the allocation (which the sanitizer build reports).
int orientationOf(const QByteArray& payload) {
    const auto copy = std::make_unique<unsigned char[]>(size_t(payload.size()));
    std::memcpy(copy.get(), payload.constData(), size_t(payload.size()));
    return exifOrientation(copy.get(), size_t(payload.size()));
}

} // namespace

class TstExif : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString base_;     // a colour JPEG of odd sides and 4:2:0 sampling
    QString greyBase_; // a grey one
    QString tallBase_; // one tall enough to be moved on a second thread, strip after strip

    QString path(const QString& name) const { return dir_.filePath(name); }

    // djpeg's pixels for the file, as the conformance tests of the decoder take them.
    QImage reference(const QString& jpeg, bool grey) {
        QStringList flags{QStringLiteral("-dct"), QStringLiteral("float")};
        if (grey)
            flags += QStringList{"-colors", "236", "-dither", "fs"};
        const QString out = path(QStringLiteral("reference.pnm"));
        QFile::remove(out);
        int code = -1;
        run(QStringLiteral("djpeg"), flags + QStringList{QStringLiteral("-outfile"), out, jpeg},
            &code);
        // Status 2 means warnings only (a truncated file), and the pixels are written.
        return code == 0 || code == 2 ? readPnm(readFile(out)) : QImage();
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        base_ = makeJpeg(dir_.path(), QStringLiteral("base.jpg"), 37, 23, {});
        greyBase_ = makeJpeg(dir_.path(), QStringLiteral("grey.jpg"), 29, 18, {"-grayscale"});
        tallBase_ = makeJpeg(dir_.path(), QStringLiteral("tall.jpg"), 203, 517, {});
        QVERIFY(!base_.isEmpty());
        QVERIFY(!greyBase_.isEmpty());
        QVERIFY(!tallBase_.isEmpty());
    }

    void orientations_data() {
        QTest::addColumn<int>("orientation");
        QTest::addColumn<bool>("bigEndian");
        QTest::addColumn<QString>("base");
        QTest::addColumn<double>("keep"); // the part of the coded picture kept
        for (int o = 1; o <= 8; ++o)
            for (bool big : {false, true})
                QTest::addRow("%d, %s", o, big ? "MM" : "II") << o << big << base_ << 1.0;
        QTest::newRow("grey, 6, MM") << 6 << true << greyBase_ << 1.0;
        QTest::newRow("grey, 7, II") << 7 << false << greyBase_ << 1.0;
        for (int o : {2, 5, 6, 7, 8})
            QTest::addRow("tall, %d", o) << o << (o % 2 == 0) << tallBase_ << 1.0;
        // The rows the codec does not give are black, wherever the move takes them.
        QTest::newRow("truncated, 8, II") << 8 << false << base_ << 0.6;
        QTest::newRow("truncated, 3, MM") << 3 << true << base_ << 0.6;
        QTest::newRow("tall, truncated, 6, II") << 6 << false << tallBase_ << 0.5;
        QTest::newRow("tall, truncated, 7, MM") << 7 << true << tallBase_ << 0.3;
    }

    // Each orientation in each byte order: the photo has djpeg's pixels of the file, moved; as
    // "Add..." loads it and as Un-duplicate restores it (the display's colour format).
    void orientations() {
        QFETCH(int, orientation);
        QFETCH(bool, bigEndian);
        QFETCH(QString, base);
        QFETCH(double, keep);
        const bool grey = base == greyBase_;
        const QString file = path(QStringLiteral("turned.jpg"));
        const QByteArray whole = withApp1(readFile(base), exifWith(orientation, bigEndian));
        // A cut file ends inside the picture's data, which begins after the scan's header.
        const qsizetype scan = whole.indexOf(QByteArray("\xff\xda", 2));
        QVERIFY(scan > 0);
        QVERIFY(writeFile(file, whole.left(scan + qsizetype(double(whole.size() - scan) * keep))));
        const QImage decoded = reference(file, grey);
        QVERIFY2(!decoded.isNull(), "djpeg failed");
        const QImage want = movedByHand(decoded, orientation);

        QCOMPARE(JpegDecoder(readFile(file)).orientation(), orientation);
        Bitmap photo;
        LoadPhotoFile(file, photo);
        QCOMPARE(photo.bitsPerPixel(), 24);
        QCOMPARE(QSize(photo.width(), photo.height()), want.size());
        QVERIFY2(pixelDifference(photo.image(), want).isEmpty(),
                 qPrintable(pixelDifference(photo.image(), want)));

        Bitmap restored;
        LoadPhotoFile(file, restored, JpegTarget::DisplayFormat);
        QCOMPARE(QSize(restored.width(), restored.height()), want.size());
        QVERIFY2(pixelDifference(restored.image(), want).isEmpty(),
                 qPrintable(pixelDifference(restored.image(), want)));

        // On a display of 256 colours or fewer: the quantizer's indexes, moved likewise.
        const QByteArray bytes = readFile(file);
        const QImage stored = JpegDecoder(bytes).decode(true, JpegDecoder::Output::Indexed);
        const QImage moved =
            JpegDecoder(bytes).decode(true, JpegDecoder::Output::Indexed, orientation);
        QCOMPARE(moved.format(), QImage::Format_Indexed8);
        const QImage wantIndexed =
            movedByHand(stored.convertToFormat(QImage::Format_RGB888), orientation);
        QVERIFY2(pixelDifference(moved, wantIndexed).isEmpty(),
                 qPrintable(pixelDifference(moved, wantIndexed)));
    }

    // The moves on every pixel format a decoded photo can have, on sizes whose rows are padded and
    // larger than one tile of the move: the same pixels as the test's own statement of each move.
    void movesOnEveryFormat_data() {
        QTest::addColumn<int>("format");
        QTest::addColumn<QSize>("size");
        QTest::newRow("RGB888 131 x 70") << int(QImage::Format_RGB888) << QSize(131, 70);
        QTest::newRow("Indexed8 67 x 129") << int(QImage::Format_Indexed8) << QSize(67, 129);
        QTest::newRow("RGB32 65 x 64") << int(QImage::Format_RGB32) << QSize(65, 64);
        QTest::newRow("RGB888 1 x 1") << int(QImage::Format_RGB888) << QSize(1, 1);
        QTest::newRow("RGB888 1 x 200") << int(QImage::Format_RGB888) << QSize(1, 200);
    }

    void movesOnEveryFormat() {
        QFETCH(int, format);
        QFETCH(QSize, size);
        QImage source = patternImage(size.width(), size.height(), 3);
        if (format == QImage::Format_Indexed8) {
            QList<QRgb> table;
            for (int i = 0; i < 256; ++i)
                table.append(qRgb(i, (i * 7) & 255, 255 - i));
            QImage indexed(size, QImage::Format_Indexed8);
            indexed.setColorTable(table);
            for (int y = 0; y < size.height(); ++y)
                for (int x = 0; x < size.width(); ++x)
                    indexed.setPixel(x, y, uint((x * 13 + y * 29) & 255));
            source = indexed;
        } else {
            source = source.convertToFormat(QImage::Format(format));
        }
        for (int o = 1; o <= 8; ++o) {
            const QImage turned = orientedImage(source, o);
            QCOMPARE(turned.format(), source.format());
            const QImage want = movedByHand(source.convertToFormat(QImage::Format_RGB888), o);
            const QString difference = pixelDifference(turned, want);
            QVERIFY2(difference.isEmpty(),
                     qPrintable(QStringLiteral("orientation %1: %2").arg(o).arg(difference)));
        }
    }

    void malformed_data() {
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<int>("orientation"); // what the block gives: 1 when it is ignored
        const auto entry = [](quint16 value) { return Entry{orientationTag, typeShort, 1, value}; };
        const QList<Entry> others{{0x010f, 2, 1, 0}, {0x0110, 2, 1, 0}};
        {
            ExifWriter w(false);
            w.header(8);
            w.directory(others + QList<Entry>{entry(3)} + others);
            QTest::newRow("among other tags, II") << w.payload() << 3;
        }
        {
            ExifWriter w(true);
            w.header(20);
            w.pad(12);
            w.directory({entry(5)});
            QTest::newRow("directory further on, MM") << w.payload() << 5;
        }
        {
            ExifWriter w(true);
            w.header(8);
            w.directory({entry(8)}, 8);
            QTest::newRow("next directory is itself (never followed)") << w.payload() << 8;
        }
        {
            ExifWriter w(false);
            w.header(8);
            w.directory(others, 8);
            QTest::newRow("no orientation, next directory is itself") << w.payload() << 1;
        }
        for (quint16 bad : {quint16(0), quint16(9), quint16(0xffff)}) {
            ExifWriter w(bad == 9);
            w.header(8);
            w.directory({entry(bad)});
            QTest::addRow("value %d", bad) << w.payload() << 1;
        }
        {
            ExifWriter w(false);
            w.header(8);
            w.directory({{orientationTag, typeLong, 1, 6}});
            QTest::newRow("value of type LONG") << w.payload() << 1;
        }
        {
            ExifWriter w(true);
            w.header(8);
            w.directory({{orientationTag, typeShort, 2, 6}});
            QTest::newRow("two values") << w.payload() << 1;
        }
        const QByteArray good = exifWith(6, false);
        QTest::newRow("good block") << good << 6;
        QTest::newRow("empty") << QByteArray() << 1;
        QTest::newRow("identifier only") << good.left(6) << 1;
        QTest::newRow("one nul after Exif") << good.left(5) + good.mid(6) << 1;
        QTest::newRow("other APP1 (XMP)")
            << QByteArray("http://ns.adobe.com/xap/1.0/\0<x:xmpmeta/>", 41) << 1;
        QTest::newRow("cut in the header") << good.left(6 + 7) << 1;
        QTest::newRow("cut before the directory") << good.left(6 + 8) << 1;
        QTest::newRow("cut in the count") << good.left(6 + 9) << 1;
        QTest::newRow("cut in the entry") << good.left(6 + 10 + 9) << 1;
        QTest::newRow("cut in the value") << good.left(6 + 10 + 8 + 1) << 1;
        {
            QByteArray b = good;
            b[7] = 'M'; // "IM"
            QTest::newRow("mixed byte order mark") << b << 1;
        }
        {
            QByteArray b = good;
            b[8] = 43;
            QTest::newRow("magic 43") << b << 1;
        }
        for (quint32 offset :
             {quint32(4), quint32(7), quint32(4096), quint32(0xfffffff0), quint32(0xffffffff)}) {
            ExifWriter w(offset & 1);
            w.header(offset);
            w.directory({entry(6)});
            QTest::addRow("directory at %u", offset) << w.payload() << 1;
        }
        {
            // Only the last byte of the offset lies outside: the directory's count is cut.
            ExifWriter w(false);
            w.header(8);
            w.directory({entry(6)});
            const qsizetype last = w.size() - 1;
            ExifWriter v(false);
            v.header(quint32(last));
            v.directory({entry(6)});
            QTest::newRow("count is the last byte") << v.payload() << 1;
        }
        for (quint16 count : {quint16(2), quint16(0xffff)}) {
            ExifWriter w(count == 2);
            w.header(8);
            w.u16(count);
            w.u16(orientationTag);
            w.u16(typeShort);
            w.u32(1);
            w.u16(6);
            w.u16(0);
            QTest::addRow("%d entries claimed, one there", count) << w.payload() << 1;
        }
    }

    // A damaged or foreign block is ignored: the pure reader gives 1 (or the value a sound
    // structure holds), and a JPEG carrying it decodes as the block says, without an error.
    void malformed() {
        QFETCH(QByteArray, payload);
        QFETCH(int, orientation);
        QCOMPARE(orientationOf(payload), orientation);
        if (payload.size() > 65533)
            return;
        const QString file = path(QStringLiteral("malformed.jpg"));
        QVERIFY(writeFile(file, withApp1(readFile(base_), payload)));
        Bitmap photo;
        LoadPhotoFile(file, photo);
        QCOMPARE(QSize(photo.width(), photo.height()),
                 orientation >= 5 ? QSize(23, 37) : QSize(37, 23));
    }

    // Only the first Exif block counts; an XMP segment before it is passed over.
    void firstExifBlockCounts() {
        const QByteArray xmp("http://ns.adobe.com/xap/1.0/\0<x:xmpmeta/>", 41);
        const QByteArray jpeg = withApp1(
            withApp1(withApp1(readFile(base_), exifWith(3, true)), exifWith(8, false)), xmp);
        QCOMPARE(JpegDecoder(jpeg).orientation(), 8);
        QCOMPARE(JpegDecoder(readFile(base_)).orientation(), 1);
    }

    // photo-decode prints the turned size and writes the turned pixels.
    void photoDecodeTool() {
        const QString tool = QStringLiteral(CORVANE_BINARY_DIR "/tools/photo-decode");
        const QString file = path(QStringLiteral("tool.jpg"));
        QVERIFY(writeFile(file, withApp1(readFile(base_), exifWith(6, true))));
        const QString out = path(QStringLiteral("tool.ppm"));
        int code = -1;
        QCOMPARE(run(tool, {file, out}, &code), QByteArray("23 37 24\n"));
        QCOMPARE(code, 0);
        const QImage want = movedByHand(reference(file, false), 6);
        const QImage got = readPnm(readFile(out));
        QVERIFY2(pixelDifference(got, want).isEmpty(), qPrintable(pixelDifference(got, want)));
    }
};

QTEST_MAIN(TstExif)
#include "tst_exif.moc"
