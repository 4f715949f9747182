#include "photos/Exif.h"

#include "platform/Bitmap.h"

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

// Where a move reads and writes: the first byte and the row length of each picture.
struct Planes {
    const uchar* src;
    qsizetype srcLine;
    int w; // the source's width and height
    int h;
    uchar* dst;
    qsizetype dstLine;
};

// Copies the pixels of one tile of the destination for the moves that swap the sides (5 to 8).
// Destination pixel (x, y) takes source pixel (sx(y), sy(x)), where sx is y or width - 1 - y
// and sy is x or height - 1 - x; walking x walks a source column, one row at a time.
template <int Bytes>
void transposeTile(const Planes& p, int orientation, int x0, int x1, int y0, int y1) {
    const bool mirrorX = orientation == 7 || orientation == 8; // source column counts down
    const bool mirrorY = orientation == 6 || orientation == 7; // source row counts down
    const qsizetype step = mirrorY ? -p.srcLine : p.srcLine;
    for (int y = y0; y < y1; ++y) {
        const int sx = mirrorX ? p.w - 1 - y : y;
        const int sy = mirrorY ? p.h - 1 - x0 : x0;
        const uchar* s = p.src + qsizetype(sy) * p.srcLine + qsizetype(sx) * Bytes;
        uchar* d = p.dst + qsizetype(y) * p.dstLine + qsizetype(x0) * Bytes;
        for (int x = x0; x < x1; ++x, d += Bytes, s += step)
            std::memcpy(d, s, Bytes);
    }
}

template <int Bytes> void reverseRow(const uchar* s, uchar* d, int w) {
    s += qsizetype(w - 1) * Bytes;
    for (int x = 0; x < w; ++x, d += Bytes, s -= Bytes)
        std::memcpy(d, s, Bytes);
}

template <int Bytes> void move(const Planes& p, int orientation) {
    const auto srcRow = [&](int y) { return p.src + qsizetype(y) * p.srcLine; };
    const auto dstRow = [&](int y) { return p.dst + qsizetype(y) * p.dstLine; };
    switch (orientation) {
    case 2:
        for (int y = 0; y < p.h; ++y)
            reverseRow<Bytes>(srcRow(y), dstRow(y), p.w);
        return;
    case 3:
        for (int y = 0; y < p.h; ++y)
            reverseRow<Bytes>(srcRow(p.h - 1 - y), dstRow(y), p.w);
        return;
    case 4:
        for (int y = 0; y < p.h; ++y)
            std::memcpy(dstRow(y), srcRow(p.h - 1 - y), size_t(p.w) * Bytes);
        return;
    default: {
        // Tiles small enough that the source rows they touch stay in the cache. The destination
        // is h pixels wide and w high.
        constexpr int tile = 64;
        for (int y0 = 0; y0 < p.w; y0 += tile)
            for (int x0 = 0; x0 < p.h; x0 += tile)
                transposeTile<Bytes>(p, orientation, x0, std::min(x0 + tile, p.h), y0,
                                     std::min(y0 + tile, p.w));
        return;
    }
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
    const Planes planes{image.constBits(), image.bytesPerLine(), image.width(),
                        image.height(),    turned.bits(),        turned.bytesPerLine()};
    if (depth == 8)
        move<1>(planes, orientation);
    else if (depth == 24)
        move<3>(planes, orientation);
    else
        move<4>(planes, orientation);
    if (depth == 8)
        turned.setColorTable(image.colorTable());
    turned.setDotsPerMeterX(swap ? image.dotsPerMeterY() : image.dotsPerMeterX());
    turned.setDotsPerMeterY(swap ? image.dotsPerMeterX() : image.dotsPerMeterY());
    return turned;
}

} // namespace corvane
