/*
 * Turns a PWG raster file, read whole into memory, into one QImage per page, and finds the printed
 * area of such an image. A single offset walks the data: past the sync word, then for each page
 * over a fixed-size header and its compressed lines until the page height is filled. Each line is
 * unpacked into a buffer and copied to as many rows as its repeat count asks, with subtractive
 * values turned round so that white is high. The ink search relies on that: it takes low values as
 * print, whatever colour space the file used.
 */
#include "support/PwgRaster.h"

#include <QFile>
#include <QtEndian>

namespace corvane::test {

namespace {

constexpr int headerSize = 1796;

// Header numbers are big-endian; offset counts from the start of the page header, not of the file.
// The caller must have checked that a whole header is there.
quint32 field(const char* header, int offset) {
    return qFromBigEndian<quint32>(header + offset);
}

// Subtractive colour spaces (black, CMY, CMYK...) print where the value is high; the others, the
// PWG sGray and sRGB among them, where it is low.
bool subtractive(int colorSpace) {
    // Black (3) gives true, sGray (18) and sRGB (19) give false.
    return colorSpace >= 2 && colorSpace <= 8;
}

} // namespace

// Pages are returned only when the whole file decodes: a fault in the second page drops the first
// as well.
QList<PwgPage> readPwgRaster(const QString& path, QString* error) {
    auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return QList<PwgPage>();
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(file.errorString());
    const QByteArray data = file.readAll();
    if (!data.startsWith("RaS2"))
        return fail(QStringLiteral("not a PWG raster file"));
    QList<PwgPage> pages;
    qsizetype at = 4;
    while (at < data.size()) {
        if (data.size() - at < headerSize)
            return fail(QStringLiteral("page header cut short"));
        const char* h = data.constData() + at;
        at += headerSize;
        PwgPage page;
        page.resolutionX = int(field(h, 276));
        page.resolutionY = int(field(h, 280));
        const int width = int(field(h, 372));
        const int height = int(field(h, 376));
        page.bitsPerPixel = int(field(h, 388));
        const int bytesPerLine = int(field(h, 392));
        page.colorSpace = int(field(h, 400));
        page.mediaName = QString::fromLatin1(h + 1732, int(qstrnlen(h + 1732, 64)));
        const int bpp = page.bitsPerPixel;
        // Lines must be packed without padding: 10 one-bit pixels need (10 + 7) / 8 = 2 bytes.
        if (width <= 0 || height <= 0 || !(bpp == 1 || bpp == 8 || bpp == 24) ||
            bytesPerLine != (width * bpp + 7) / 8)
            return fail(QStringLiteral("unsupported page: %1 x %2, %3 bits per pixel")
                            .arg(width)
                            .arg(height)
                            .arg(bpp));
        const int pixelBytes = bpp == 1 ? 1 : bpp / 8; // one-bit lines run in whole bytes
        const bool inverted = subtractive(page.colorSpace);
        page.image =
            QImage(width, height, bpp == 24 ? QImage::Format_RGB888 : QImage::Format_Grayscale8);

        QByteArray line(bytesPerLine, '\0');
        int y = 0;
        while (y < height) {
            if (at >= data.size())
                return fail(QStringLiteral("page data cut short at line %1").arg(y));
            // Stored as one less than the number of rows: 0 means one row, 255 means 256.
            const int repeat = quint8(data[at++]) + 1;
            int filled = 0;
            while (filled < bytesPerLine) {
                if (at >= data.size())
                    return fail(QStringLiteral("line %1 cut short").arg(y));
                const int n = quint8(data[at++]);
                // 0 to 127 repeat one pixel n + 1 times; 128 to 255 announce 257 - n literal
                // pixels. So 255 means 2 literals, which is 6 bytes at 24 bits per pixel.
                const int count = n < 128 ? n + 1 : 257 - n;
                const int bytes = count * pixelBytes;
                if (filled + bytes > bytesPerLine)
                    return fail(QStringLiteral("line %1 overruns its length").arg(y));
                if (n < 128) { // one pixel repeated
                    if (data.size() - at < pixelBytes)
                        return fail(QStringLiteral("line %1 cut short").arg(y));
                    for (int i = 0; i < count; ++i)
                        memcpy(line.data() + filled + i * pixelBytes, data.constData() + at,
                               size_t(pixelBytes));
                    at += pixelBytes;
                } else { // literal pixels
                    if (data.size() - at < bytes)
                        return fail(QStringLiteral("line %1 cut short").arg(y));
                    memcpy(line.data() + filled, data.constData() + at, size_t(bytes));
                    at += bytes;
                }
                filled += bytes;
            }
            // Repeats that reach beyond the last row are dropped.
            for (int r = 0; r < repeat && y < height; ++r, ++y) {
                uchar* out = page.image.scanLine(y);
                const auto* in = reinterpret_cast<const uchar*>(line.constData());
                if (bpp == 1) {
                    for (int x = 0; x < width; ++x) {
                        // The leftmost pixel is the highest bit: x = 10 tests 0x20 in byte 1.
                        const bool set = in[x / 8] & (0x80 >> (x % 8));
                        out[x] = set != inverted ? 255 : 0;
                    }
                } else {
                    for (int i = 0; i < bytesPerLine; ++i)
                        out[i] = inverted ? uchar(255 - in[i]) : in[i];
                }
            }
        }
        pages.append(page);
    }
    return pages;
}

// Expects 8 bits per channel, as readPwgRaster makes. One channel below 240 is enough, so pure
// yellow (255, 255, 0) counts as ink through its blue.
QRect inkBox(const QImage& page) {
    const int channels = page.format() == QImage::Format_RGB888 ? 3 : 1;
    int left = page.width(), right = -1, top = page.height(), bottom = -1;
    for (int y = 0; y < page.height(); ++y) {
        const uchar* row = page.constScanLine(y);
        for (int x = 0; x < page.width(); ++x)
            for (int c = 0; c < channels; ++c)
                if (row[x * channels + c] < 240) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                    break;
                }
    }
    // Both corners are inclusive: a single inked pixel gives a 1 x 1 box.
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace corvane::test
