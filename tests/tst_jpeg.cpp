// JPEG photos: the pixels equal libjpeg-turbo's own djpeg at the same settings (float IDCT, fancy
// upsampling, block smoothing; greys through the 236-level Floyd-Steinberg quantizer) over many
// kinds of file; four-component files; the codec's errors; damaged files; photo-decode.

#include "photos/JpegDecoder.h"
#include "photos/LoadPhoto.h"
#include "platform/Errors.h"
#include "tst_photofiles.h"

#include <QApplication>
#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <cstdlib>

#include <jerror.h>
#include <jpeglib.h>

using namespace corvane;
using namespace corvane::test;

namespace {

// A four-component JPEG (CMYK or YCCK in the file) of the given CMYK samples, made with libjpeg.
QByteArray compressCmyk(int w, int h, const QByteArray& cmyk, J_COLOR_SPACE stored, bool adobe) {
    jpeg_compress_struct c{};
    jpeg_error_mgr err{};
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&c, &buffer, &size);
    c.image_width = JDIMENSION(w);
    c.image_height = JDIMENSION(h);
    c.input_components = 4;
    c.in_color_space = JCS_CMYK;
    jpeg_set_defaults(&c);
    jpeg_set_colorspace(&c, stored);
    jpeg_set_quality(&c, 95, TRUE);
    c.write_Adobe_marker = adobe ? TRUE : FALSE;
    jpeg_start_compress(&c, TRUE);
    while (c.next_scanline < c.image_height) {
        JSAMPROW row = reinterpret_cast<JSAMPROW>(const_cast<char*>(cmyk.constData()) +
                                                  qsizetype(c.next_scanline) * w * 4);
        jpeg_write_scanlines(&c, &row, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    QByteArray out(reinterpret_cast<const char*>(buffer), qsizetype(size));
    std::free(buffer);
    return out;
}

// Where a marker segment of the given kind starts, -1 when there is none before the scan.
qsizetype findMarker(const QByteArray& jpeg, uchar marker) {
    qsizetype i = 2;
    while (i + 4 <= jpeg.size() && uchar(jpeg[i]) == 0xff) {
        const uchar m = uchar(jpeg[i + 1]);
        if (m == marker)
            return i;
        if (m == 0xda)
            break;
        i += 2 + (uchar(jpeg[i + 2]) << 8 | uchar(jpeg[i + 3]));
    }
    return -1;
}

// The file with its last scan (from its start-of-scan marker to the end-of-image marker) repeated
// the given number of times; empty when the file does not have exactly the scans expected.
// Entropy-coded data never holds the byte pair FF DA (an FF there is followed by 00).
QByteArray withLastScanRepeated(QByteArray jpeg, int scans, int times) {
    const QByteArray sos("\xff\xda", 2);
    qsizetype last = -1;
    for (int i = 0; i < scans; ++i) {
        last = jpeg.indexOf(sos, last + 1);
        if (last < 0)
            return QByteArray();
    }
    if (jpeg.indexOf(sos, last + 1) >= 0 || !jpeg.endsWith("\xff\xd9"))
        return QByteArray();
    const QByteArray scan = jpeg.mid(last, jpeg.size() - 2 - last);
    return jpeg.insert(last, scan.repeated(times));
}

} // namespace

class TstJpeg : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    QString path(const QString& name) const { return dir_.filePath(name); }

    // djpeg's pixels for the file, with the flags for a colour or a grey file.
    QImage reference(const QString& jpeg, const QStringList& flags) {
        const QString out = path(QStringLiteral("reference.pnm"));
        QFile::remove(out);
        int code = -1;
        run(QStringLiteral("djpeg"), flags + QStringList{QStringLiteral("-outfile"), out, jpeg},
            &code);
        // Status 2 means warnings only (a truncated file), and the pixels are written.
        if (code != 0 && code != 2)
            return QImage();
        return readPnm(readFile(out));
    }

    // A cjpeg scan script of the given number of scans (up to 190): the DC of all three components,
    // then one AC coefficient of one component per scan. A valid progressive file: coefficients
    // that no scan sends are zero.
    QString scanScript(int scans) {
        QString text = QStringLiteral("0 1 2: 0-0, 0, 0;\n");
        for (int k = 0; k + 1 < scans; ++k)
            text += QStringLiteral("%1: %2-%2, 0, 0;\n").arg(k / 63).arg(k % 63 + 1);
        const QString file = path(QStringLiteral("scans-%1.txt").arg(scans));
        return writeFile(file, text.toLatin1()) ? file : QString();
    }

    static QStringList colourFlags() { return {QStringLiteral("-dct"), QStringLiteral("float")}; }
    static QStringList quantizedFlags() {
        return colourFlags() + QStringList{QStringLiteral("-colors"), QStringLiteral("236"),
                                           QStringLiteral("-dither"), QStringLiteral("fs")};
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(dir_.isValid()); }

    void conformance_data() {
        QTest::addColumn<QStringList>("cjpeg");
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        QTest::addColumn<double>("keep"); // the part of the file kept; 1 = whole
        const QString s = QStringLiteral("-sample");
        QTest::newRow("baseline 4:4:4") << QStringList{s, "1x1"} << 333 << 251 << 1.0;
        QTest::newRow("baseline 4:2:2") << QStringList{s, "2x1"} << 333 << 251 << 1.0;
        QTest::newRow("baseline 4:2:0") << QStringList{s, "2x2"} << 333 << 251 << 1.0;
        QTest::newRow("baseline 4:4:0") << QStringList{s, "1x2"} << 333 << 251 << 1.0;
        QTest::newRow("baseline 4:1:1") << QStringList{s, "4x1"} << 333 << 251 << 1.0;
        QTest::newRow("quality 100")
            << QStringList{"-quality", "100", s, "1x1"} << 120 << 90 << 1.0;
        QTest::newRow("optimized tables") << QStringList{"-optimize"} << 120 << 90 << 1.0;
        QTest::newRow("RGB components") << QStringList{"-rgb"} << 120 << 90 << 1.0;
        QTest::newRow("progressive 4:2:0") << QStringList{"-progressive"} << 333 << 251 << 1.0;
        QTest::newRow("progressive 4:4:4")
            << QStringList{"-progressive", s, "1x1"} << 333 << 251 << 1.0;
        QTest::newRow("restart every row") << QStringList{"-restart", "1"} << 333 << 251 << 1.0;
        QTest::newRow("restart every 3 blocks")
            << QStringList{"-restart", "3B"} << 200 << 150 << 1.0;
        QTest::newRow("arithmetic") << QStringList{"-arithmetic"} << 333 << 251 << 1.0;
        QTest::newRow("arithmetic progressive")
            << QStringList{"-arithmetic", "-progressive"} << 333 << 251 << 1.0;
        QTest::newRow("1 x 1") << QStringList{} << 1 << 1 << 1.0;
        QTest::newRow("17 x 13") << QStringList{} << 17 << 13 << 1.0;
        QTest::newRow("17 x 13 progressive") << QStringList{"-progressive"} << 17 << 13 << 1.0;
        QTest::newRow("grey baseline") << QStringList{"-grayscale"} << 333 << 251 << 1.0;
        QTest::newRow("grey progressive")
            << QStringList{"-grayscale", "-progressive"} << 333 << 251 << 1.0;
        QTest::newRow("grey 17 x 13") << QStringList{"-grayscale"} << 17 << 13 << 1.0;
        QTest::newRow("grey 1 x 1") << QStringList{"-grayscale"} << 1 << 1 << 1.0;
        QTest::newRow("progressive, 100 scans (the most taken)")
            << QStringList{"-scans", scanScript(100)} << 200 << 150 << 1.0;
        QTest::newRow("truncated baseline") << QStringList{} << 333 << 251 << 0.5;
        QTest::newRow("truncated progressive") << QStringList{"-progressive"} << 333 << 251 << 0.35;
        QTest::newRow("truncated progressive, first scan only")
            << QStringList{"-progressive"} << 333 << 251 << 0.08;
        QTest::newRow("truncated grey progressive")
            << QStringList{"-grayscale", "-progressive"} << 333 << 251 << 0.4;
    }

    // Every file is loaded as "Add..." loads it, onto a 24-bit bitmap, and compared pixel by pixel
    // with djpeg's output.
    void conformance() {
        QFETCH(QStringList, cjpeg);
        QFETCH(int, w);
        QFETCH(int, h);
        QFETCH(double, keep);
        const QString name = QStringLiteral("conformance-%1.jpg")
                                 .arg(QTest::currentDataTag())
                                 .replace(QLatin1Char(' '), QLatin1Char('_'));
        const QString jpeg = makeJpeg(dir_.path(), name, w, h, cjpeg);
        QVERIFY2(!jpeg.isEmpty(), "cjpeg failed");
        if (keep < 1.0) {
            const QByteArray whole = readFile(jpeg);
            QVERIFY(writeFile(jpeg, whole.left(qsizetype(whole.size() * keep))));
        }
        const bool grey = cjpeg.contains(QStringLiteral("-grayscale"));
        const QImage want = reference(jpeg, grey ? quantizedFlags() : colourFlags());
        QVERIFY2(!want.isNull(), "djpeg failed");

        Bitmap photo;
        LoadPhotoFile(jpeg, photo);
        QCOMPARE(photo.bitsPerPixel(), 24);
        QCOMPARE(photo.image().format(), QImage::Format_RGB888);
        QCOMPARE(photo.width(), w);
        QCOMPARE(photo.height(), h);
        const QString difference = pixelDifference(photo.image(), want);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        if (grey) {
            // 236 evenly spaced grey levels, and only those.
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const QRgb c = photo.image().pixel(x, y);
                    QVERIFY(qRed(c) == qGreen(c) && qGreen(c) == qBlue(c));
                    const int level = (qRed(c) * 235 + 127) / 255;
                    QCOMPARE(qRed(c), (level * 255 + 117) / 235);
                }
        }
    }

    // On displays of 256 colours or fewer colour photos go through the two-pass quantizer too.
    void quantizedColour() {
        const QString jpeg = makeJpeg(dir_.path(), QStringLiteral("quantize.jpg"), 160, 120, {});
        QVERIFY(!jpeg.isEmpty());
        const QImage want = reference(jpeg, quantizedFlags());
        QVERIFY(!want.isNull());
        const QByteArray data = readFile(jpeg);
        const QImage rgb = JpegDecoder(data).decode(true, JpegDecoder::Output::Rgb888);
        QVERIFY2(pixelDifference(rgb, want).isEmpty(), qPrintable(pixelDifference(rgb, want)));
        const QImage indexed = JpegDecoder(data).decode(true, JpegDecoder::Output::Indexed);
        QCOMPARE(indexed.format(), QImage::Format_Indexed8);
        const QString expanded =
            pixelDifference(indexed.convertToFormat(QImage::Format_RGB888), want);
        QVERIFY2(expanded.isEmpty(), qPrintable(expanded));
    }

    // A photo restored in place of its tile sheet takes the display's colour format, same colours.
    void displayFormat() {
        const QString jpeg = makeJpeg(dir_.path(), QStringLiteral("display.jpg"), 64, 48, {});
        QVERIFY(!jpeg.isEmpty());
        Bitmap bits24;
        Bitmap display;
        LoadPhotoFile(jpeg, bits24);
        LoadPhotoFile(jpeg, display, JpegTarget::DisplayFormat);
        QCOMPARE(display.bitsPerPixel(), Bitmap::displayBitsPerPixel());
        QVERIFY2(pixelDifference(display.image(), bits24.image()).isEmpty(),
                 qPrintable(pixelDifference(display.image(), bits24.image())));
    }

    void fourComponents_data() {
        QTest::addColumn<int>("stored"); // J_COLOR_SPACE in the file
        QTest::addColumn<bool>("adobe");
        QTest::newRow("CMYK, Adobe") << int(JCS_CMYK) << true;
        QTest::newRow("YCCK, Adobe") << int(JCS_YCCK) << true;
    }

    // CMYK and YCCK files are converted to RGB, as djpeg converts them (Adobe files store the
    // samples inverted).
    void fourComponents() {
        QFETCH(int, stored);
        QFETCH(bool, adobe);
        const int w = 61;
        const int h = 37;
        const QImage pattern = patternImage(w, h, 7);
        QByteArray cmyk;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const QRgb c = pattern.pixel(x, y);
                cmyk.append(char(qRed(c)));
                cmyk.append(char(qGreen(c)));
                cmyk.append(char(qBlue(c)));
                cmyk.append(char((x * 255) / (w - 1)));
            }
        const QString jpeg = path(QStringLiteral("four-%1.jpg").arg(stored));
        QVERIFY(writeFile(jpeg, compressCmyk(w, h, cmyk, J_COLOR_SPACE(stored), adobe)));
        const QImage want = reference(jpeg, colourFlags());
        QVERIFY(!want.isNull());
        Bitmap photo;
        LoadPhotoFile(jpeg, photo);
        QCOMPARE(photo.bitsPerPixel(), 24);
        QVERIFY2(pixelDifference(photo.image(), want).isEmpty(),
                 qPrintable(pixelDifference(photo.image(), want)));
    }

    // Without the Adobe marker the samples are ink amounts: cyan 0, magenta and yellow full, black
    // 0 is red. With it they are stored inverted, and the same red needs inverted samples.
    void cmykInkAmounts() {
        const int w = 16;
        const int h = 16;
        QByteArray plain;
        QByteArray inverted;
        for (int i = 0; i < w * h; ++i) {
            plain.append(QByteArray::fromHex("00ffff00"));
            inverted.append(QByteArray::fromHex("ff0000ff"));
        }
        const QString a = path(QStringLiteral("cmyk-plain.jpg"));
        const QString b = path(QStringLiteral("cmyk-adobe.jpg"));
        QVERIFY(writeFile(a, compressCmyk(w, h, plain, JCS_CMYK, false)));
        QVERIFY(writeFile(b, compressCmyk(w, h, inverted, JCS_CMYK, true)));
        for (const QString& file : {a, b}) {
            Bitmap photo;
            LoadPhotoFile(file, photo);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const QRgb c = photo.image().pixel(x, y);
                    QVERIFY2(qRed(c) >= 254 && qGreen(c) <= 1 && qBlue(c) <= 1,
                             qPrintable(file + QString::number(c, 16)));
                }
        }
    }

    void errors_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        const QString small = makeJpeg(dir_.path(), QStringLiteral("small.jpg"), 16, 16, {});
        const QByteArray jpeg = readFile(small);
        const qsizetype sof = findMarker(jpeg, 0xc0);
        QVERIFY(sof > 0);
        auto withSize = [&](int w, int h) {
            QByteArray b = jpeg;
            b[sof + 5] = char(h >> 8);
            b[sof + 6] = char(h);
            b[sof + 7] = char(w >> 8);
            b[sof + 8] = char(w);
            return b;
        };
        QTest::newRow("empty file") << QByteArray() << jpegErrorText(JERR_INPUT_EMPTY);
        QTest::newRow("text file") << QByteArray("Dear diary,\n") << jpegErrorText(JERR_NO_SOI);
        QTest::newRow("a bitmap") << QByteArray("BM\x36\0\0\0", 6) << jpegErrorText(JERR_NO_SOI);
        QTest::newRow("start marker only")
            << QByteArray("\xff\xd8") << jpegErrorText(JERR_NO_IMAGE);
        QTest::newRow("header cut short") << jpeg.left(sof + 6) << jpegErrorText(JERR_BAD_LENGTH);
        QTest::newRow("zero width") << withSize(0, 16) << jpegErrorText(JERR_EMPTY_IMAGE);
        QTest::newRow("beyond the codec's limit")
            << withSize(65535, 65535) << jpegErrorText(JERR_IMAGE_TOO_BIG);
        // The largest size a JPEG header can give that the codec takes: 12 GB of pixels claimed by
        // a file of a few hundred bytes.
        // More scans than any camera or encoder writes (cjpeg itself writes at most 100): a file
        // of 100 with its last scan once more, and a file whose second scan is repeated a
        // thousand times (each scan is a pass over the whole picture).
        const QString hundred = makeJpeg(dir_.path(), QStringLiteral("100 scans.jpg"), 64, 48,
                                         {"-scans", scanScript(100)});
        const QString two = makeJpeg(dir_.path(), QStringLiteral("2 scans.jpg"), 333, 251,
                                     {"-scans", scanScript(2)});
        QVERIFY(!hundred.isEmpty() && !two.isEmpty());
        QTest::newRow("101 scans")
            << withLastScanRepeated(readFile(hundred), 100, 1) << jpegTooManyScansText();
        QTest::newRow("one scan 1000 times")
            << withLastScanRepeated(readFile(two), 2, 999) << jpegTooManyScansText();
        QTest::newRow("huge size claimed")
            << withSize(65000, 65000)
            << QStringLiteral("Not enough memory for a bitmap of 65000 x 65000 pixels");
    }

    // Errors leave the target bitmap as it was.
    void errors() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        const QString file = path(QStringLiteral("error.jpg"));
        QVERIFY(writeFile(file, bytes));
        Bitmap target;
        target.setBitsPerPixel(8);
        target.setSize(3, 2);
        const qint64 before = target.image().cacheKey();
        QCOMPARE(errorOf([&] { LoadPhotoFile(file, target); }), message);
        QCOMPARE(target.width(), 3);
        QCOMPARE(target.height(), 2);
        QCOMPARE(target.bitsPerPixel(), 8);
        QCOMPARE(target.image().cacheKey(), before);
    }

    void cannotOpen() {
        const QString missing = path(QStringLiteral("no such photo.jpg"));
        QCOMPARE(errorOf([&] {
                     Bitmap b;
                     LoadPhotoFile(missing, b);
                 }),
                 QStringLiteral("Cannot open file \"%1\". No such file or directory").arg(missing));
        const QString folder = path(QStringLiteral("folder.jpeg"));
        QVERIFY(QDir().mkpath(folder));
        QCOMPARE(errorOf([&] {
                     Bitmap b;
                     LoadPhotoFile(folder, b);
                 }),
                 QStringLiteral("Cannot open file \"%1\". Is a directory").arg(folder));
    }

    // Damaged files end in the codec's error or in pixels, never anywhere else.
    void damagedFiles() {
        const QStringList kinds[] = {
            {}, {"-progressive"}, {"-arithmetic"}, {"-grayscale", "-progressive"}};
        QRandomGenerator random(20240611);
        int decoded = 0;
        int failed = 0;
        for (const QStringList& kind : kinds) {
            const QString file =
                makeJpeg(dir_.path(), QStringLiteral("damage-%1.jpg").arg(kind.join(QString())), 48,
                         40, kind);
            QVERIFY(!file.isEmpty());
            const QByteArray whole = readFile(file);
            auto attempt = [&](const QByteArray& bytes, bool quantize) {
                try {
                    JpegDecoder decoder(bytes);
                    // Damage to the size fields may claim a large picture: enough to know it
                    // is taken or refused, without decoding hundreds of megapixels of nothing.
                    if (qint64(decoder.width()) * decoder.height() > (1 << 22))
                        return;
                    const QImage image = decoder.decode(quantize, JpegDecoder::Output::Rgb888);
                    QCOMPARE(image.size(), QSize(decoder.width(), decoder.height()));
                    ++decoded;
                } catch (const Error& e) {
                    QVERIFY(e.message().startsWith(QStringLiteral("JPEG error #")) ||
                            e.message().startsWith(QStringLiteral("Not enough memory")));
                    ++failed;
                }
            };
            for (qsizetype n = 0; n < whole.size(); n += 7)
                attempt(whole.left(n), false);
            for (int i = 0; i < 300; ++i) {
                QByteArray bytes = whole;
                const int flips = 1 + int(random.bounded(4));
                for (int f = 0; f < flips; ++f)
                    bytes[random.bounded(int(bytes.size()))] = char(random.bounded(256));
                attempt(bytes, i % 4 == 0);
            }
        }
        QVERIFY(decoded > 0);
        QVERIFY(failed > 0);
    }

    // photo-decode prints the size and format, writes djpeg's pixels, and reports errors.
    void photoDecodeTool() {
        const QString tool = QStringLiteral(CORVANE_BINARY_DIR "/tools/photo-decode");
        const QString jpeg = makeJpeg(dir_.path(), QStringLiteral("tool.jpg"), 101, 77, {});
        const QString ours = path(QStringLiteral("tool.ppm"));
        const QString theirs = path(QStringLiteral("tool-djpeg.ppm"));
        int code = -1;
        QCOMPARE(run(tool, {jpeg, ours}, &code), QByteArray("101 77 24\n"));
        QCOMPARE(code, 0);
        run(QStringLiteral("djpeg"), colourFlags() + QStringList{"-outfile", theirs, jpeg}, &code);
        QCOMPARE(code, 0);
        QVERIFY(readFile(ours) == readFile(theirs));

        const QString text = path(QStringLiteral("not a photo.jpg"));
        QVERIFY(writeFile(text, "hello"));
        QCOMPARE(run(tool, {text}, &code),
                 QStringLiteral("error: %1\n").arg(jpegErrorText(JERR_NO_SOI)).toUtf8());
        QCOMPARE(code, 1);
    }
};

QTEST_MAIN(TstJpeg)
#include "tst_jpeg.moc"
