#include "photos/Exif.h"

#include "platform/pixels/Bitmap.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace corvane {

namespace {

constexpr unsigned char exifIdentifier[6] = {'E', 'x', 'i', 'f', 0, 0};
constexpr std::uint16_t orientationTag = 0x0112;
constexpr std::uint16_t typeShort = 3;
constexpr std::size_t entryBytes = 12;

// Reads the TIFF structure of an Exif block; every read is checked against the block's end.
class TiffReader {
public:
    TiffReader(const unsigned char* data, std::size_t size) : data_(data), size_(size) {}

    // Reads the byte order mark and the magic number 42; false when they are not there.
    bool readHeader() {
        if (size_ < 8)
            return false;
        if (data_[0] == 'I' && data_[1] == 'I')
            bigEndian_ = false;
        else if (data_[0] == 'M' && data_[1] == 'M')
            bigEndian_ = true;
        else
            return false;
        std::uint16_t magic = 0;
        return u16(2, &magic) && magic == 42;
    }

    bool u16(std::size_t at, std::uint16_t* out) const {
        if (at > size_ || size_ - at < 2)
            return false;
        const unsigned a = data_[at];
        const unsigned b = data_[at + 1];
        *out = std::uint16_t(bigEndian_ ? (a << 8 | b) : (b << 8 | a));
        return true;
    }

    bool u32(std::size_t at, std::uint32_t* out) const {
        std::uint16_t first = 0;
        std::uint16_t second = 0;
        if (!u16(at, &first) || !u16(at + 2, &second))
            return false;
        *out = bigEndian_ ? (std::uint32_t(first) << 16 | second)
                          : (std::uint32_t(second) << 16 | first);
        return true;
    }

    std::size_t size() const { return size_; }

private:
    const unsigned char* data_;
    std::size_t size_;
    bool bigEndian_ = false;
};

// The first directory's orientation; 0 when there is none or the directory is damaged. Only the
// first directory is read, so a chain of directories that loops is never followed.
int readOrientation(const TiffReader& tiff) {
    std::uint32_t ifd = 0;
    if (!tiff.u32(4, &ifd) || ifd < 8)
        return 0;
    std::uint16_t count = 0;
    if (!tiff.u16(ifd, &count))
        return 0;
    // The whole entry table lies inside the block, or the directory is not trusted at all.
    const std::size_t first = std::size_t(ifd) + 2;
    if (first > tiff.size() || (tiff.size() - first) / entryBytes < count)
        return 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t entry = first + i * entryBytes;
        std::uint16_t tag = 0;
        std::uint16_t type = 0;
        std::uint32_t values = 0;
        std::uint16_t value = 0;
        if (!tiff.u16(entry, &tag) || tag != orientationTag)
            continue;
        if (!tiff.u16(entry + 2, &type) || !tiff.u32(entry + 4, &values) ||
            !tiff.u16(entry + 8, &value))
            return 0;
        if (type != typeShort || values != 1 || value < 1 || value > 8)
            return 0;
        return value;
    }
    return 0;
}

// Rows of the source and where they go. Source pixel (sx, sy) of a w x h picture lands at:
// 2 (w-1-sx, sy); 3 (w-1-sx, h-1-sy); 4 (sx, h-1-sy); 5 (sy, sx); 6 (h-1-sy, sx);
// 7 (h-1-sy, w-1-sx); 8 (sy, w-1-sx).
template <int Bytes>
void moveRowsOf(const RowMove& m, const uchar* src, qsizetype srcLine, int y0, int n) {
    const bool mirrorX =
        m.orientation == 2 || m.orientation == 3 || m.orientation == 7 || m.orientation == 8;
    const bool mirrorY =
        m.orientation == 3 || m.orientation == 4 || m.orientation == 6 || m.orientation == 7;
    if (m.orientation <= 4) {
        for (int i = 0; i < n; ++i) {
            const uchar* s = src + qsizetype(i) * srcLine;
            const int y = mirrorY ? m.height - 1 - (y0 + i) : y0 + i;
            uchar* d = m.bits + qsizetype(y) * m.bytesPerLine;
            if (!mirrorX) {
                std::memcpy(d, s, size_t(m.width) * Bytes);
                continue;
            }
            s += qsizetype(m.width - 1) * Bytes;
            for (int x = 0; x < m.width; ++x, d += Bytes, s -= Bytes)
                std::memcpy(d, s, Bytes);
        }
        return;
    }
    // The sides swap: source column sx becomes destination row sx (or w-1-sx), and the n source
    // rows become n neighbouring pixels of it, in order or reversed.
    const int firstX = mirrorY ? m.height - y0 - n : y0;
    const qsizetype from = mirrorY ? qsizetype(n - 1) * srcLine : 0;
    const qsizetype step = mirrorY ? -srcLine : srcLine;
    const qsizetype rowStep = mirrorX ? -m.bytesPerLine : m.bytesPerLine;
    constexpr int ahead = 8; // destination rows asked for before they are written
    for (int sx = 0; sx < m.width; ++sx) {
        const int y = mirrorX ? m.width - 1 - sx : sx;
        uchar* d = m.bits + qsizetype(y) * m.bytesPerLine + qsizetype(firstX) * Bytes;
        if (sx + ahead < m.width) {
            // Each row gets a short piece: the prefetcher does not see it coming.
            const uchar* next = d + ahead * rowStep;
            for (int b = 0; b < n * Bytes; b += 64)
                __builtin_prefetch(next + b, 1);
            __builtin_prefetch(next + n * Bytes - 1, 1);
        }
        const uchar* s = src + from + qsizetype(sx) * Bytes;
        for (int i = 0; i < n; ++i, d += Bytes, s += step)
            std::memcpy(d, s, Bytes);
    }
}

} // namespace

bool isExifBlock(const unsigned char* data, std::size_t size) {
    return data && size >= sizeof exifIdentifier &&
           std::memcmp(data, exifIdentifier, sizeof exifIdentifier) == 0;
}

int exifOrientation(const unsigned char* data, std::size_t size) {
    if (!isExifBlock(data, size))
        return 1;
    TiffReader tiff(data + sizeof exifIdentifier, size - sizeof exifIdentifier);
    if (!tiff.readHeader())
        return 1;
    const int orientation = readOrientation(tiff);
    return orientation ? orientation : 1;
}

void moveRows(const RowMove& move, const uchar* src, qsizetype srcLine, int y0, int n) {
    switch (move.bytesPerPixel) {
    case 1:
        moveRowsOf<1>(move, src, srcLine, y0, n);
        break;
    case 3:
        moveRowsOf<3>(move, src, srcLine, y0, n);
        break;
    case 4:
        moveRowsOf<4>(move, src, srcLine, y0, n);
        break;
    default:
        break;
    }
}

QImage orientedImage(const QImage& image, int orientation) {
    if (image.isNull() || orientation < 2 || orientation > 8)
        return image;
    const int depth = image.depth();
    if (depth != 8 && depth != 24 && depth != 32)
        return image;
    const bool swap = orientation >= 5;
    QImage turned =
        Bitmap::uninitializedImage(swap ? image.height() : image.width(),
                                   swap ? image.width() : image.height(), image.format());
    const RowMove move{orientation, image.width(), image.height(),
                       depth / 8,   turned.bits(), turned.bytesPerLine()};
    // A few rows at a time, as a decoder hands them over.
    for (int y = 0; y < image.height(); y += rowsPerMove)
        moveRows(move, image.constScanLine(y), image.bytesPerLine(), y,
                 std::min(rowsPerMove, image.height() - y));
    if (depth == 8)
        turned.setColorTable(image.colorTable());
    turned.setDotsPerMeterX(swap ? image.dotsPerMeterY() : image.dotsPerMeterX());
    turned.setDotsPerMeterY(swap ? image.dotsPerMeterX() : image.dotsPerMeterY());
    return turned;
}

} // namespace corvane
