/*
 * Decodes a Windows bitmap held in memory. The header is read and checked first into a Header, and
 * the pixel readers then rely on its ranges without testing them again: a known depth, sizes that
 * are not negative and a pixel offset inside the data. From there the path splits by compression:
 * uncompressed rows are converted one at a time into a matching QImage, while run-length codes are
 * played back onto an 8-bit indexed image. Malformed input leaves through one exception, raised by
 * invalid().
 */
#include "photos/BmpReader.h"

#include "platform/Errors.h"

#include <QtEndian>
#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <cstring>

namespace corvane {

namespace {

// Compression kinds of the info header.
constexpr quint32 BiRgb = 0;
constexpr quint32 BiRle8 = 1;
constexpr quint32 BiRle4 = 2;
constexpr quint32 BiBitfields = 3;
constexpr quint32 BiAlphaBitfields = 6;

constexpr qsizetype FileHeaderSize = 14;
constexpr quint32 CoreHeaderSize = 12;
constexpr quint32 InfoHeaderSize = 40;
// Offset 54, straight after a 40-byte info header. In a header of 52 bytes or more the same offset
// lies inside the header, so one constant serves both cases.
constexpr qsizetype MasksAt = FileHeaderSize + InfoHeaderSize;

[[noreturn]] void invalid() {
    throw Error(invalidBitmapText());
}

// The file's bytes; every read is checked against their end.
class Bytes {
public:
    explicit Bytes(const QByteArray& data)
        : p_(reinterpret_cast<const uchar*>(data.constData())), n_(data.size()) {}
    qsizetype size() const { return n_; }
    // Compares length with what is left after at rather than adding the two, so a huge length
    // cannot overflow. A length of 0 at the very end passes.
    bool has(qsizetype at, std::int64_t length) const {
        return at >= 0 && length >= 0 && at <= n_ && length <= n_ - at;
    }
    const uchar* at(qsizetype at, std::int64_t length) const {
        if (!has(at, length))
            invalid();
        return p_ + at;
    }
    quint16 u16(qsizetype at) const { return qFromLittleEndian<quint16>(this->at(at, 2)); }
    quint32 u32(qsizetype at) const { return qFromLittleEndian<quint32>(this->at(at, 4)); }

private:
    // Borrowed from the QByteArray given to the constructor, which must outlive this object and
    // stay unchanged.
    const uchar* p_;
    qsizetype n_;
};

// One colour channel of a pixel with bit fields. A field narrower than 8 bits is widened by
// repeating its bits (5 bits abcde give abcdeabc), a wider one keeps its 8 highest bits.
struct Channel {
    quint32 mask = 0;
    int shift = 0;
    int bits = 0; // 0 for a missing channel

    // Splits a mask into shift and width: 0x07e0 gives shift 5, field 0x3f and 6 bits.
    explicit Channel(quint32 m) : mask(m) {
        if (!m)
            return;
        shift = std::countr_zero(m);
        const quint32 field = m >> shift;
        // A run of ones shares no bit with its successor (0x3f and 0x40), while a field with a gap
        // does: 101 and 110 share 100.
        if ((std::uint64_t(field) & (std::uint64_t(field) + 1)) != 0)
            invalid(); // the bits of a field must be contiguous
        bits = std::popcount(field);
    }
    // Five bits 10110 are doubled to 1011010110, and dropping the 2 surplus bits gives 10110101,
    // so full intensity becomes 255 at any width. The early return for a missing channel also
    // keeps the loop from running forever, since have would never grow.
    uchar value(quint32 pixel) const {
        if (!bits)
            return 0;
        const quint32 v = (pixel & mask) >> shift;
        if (bits >= 8)
            return uchar(v >> (bits - 8));
        quint32 out = 0;
        int have = 0;
        while (have < 8) {
            out = (out << bits) | v;
            have += bits;
        }
        return uchar(out >> (have - 8));
    }
};

// What the pixel readers need from the file. Once readHeader returns, width and height are not
// negative and the row direction is held in topDown alone.
struct Header {
    bool core = false;
    int width = 0;
    int height = 0;
    bool topDown = false;
    int bpp = 0;
    quint32 compression = BiRgb;
    quint32 masks[3] = {0, 0, 0};
    qsizetype paletteAt = 0;
    int paletteEntrySize = 4;
    int colours = 0; // palette entries to read
    qsizetype dataAt = 0;

    bool rle() const { return compression == BiRle8 || compression == BiRle4; }
};

// Takes the fields from either header layout, told apart by the size stored at offset 14, then
// checks how they fit together before working out where palette and pixels lie.
Header readHeader(const Bytes& b) {
    const uchar* magic = b.at(0, 2);
    if (magic[0] != 'B' || magic[1] != 'M')
        invalid();
    Header h;
    const quint32 headerSize = b.u32(FileHeaderSize);
    int planes = 0;
    quint32 colourCount = 0;
    std::int64_t height = 0;
    // The short header has 16-bit unsigned sizes, no compression field and palette entries of 3
    // bytes instead of 4.
    if (headerSize == CoreHeaderSize) {
        h.core = true;
        h.width = b.u16(18);
        height = b.u16(20);
        planes = b.u16(22);
        h.bpp = b.u16(24);
        h.paletteEntrySize = 3;
    } else if (headerSize >= InfoHeaderSize && b.has(FileHeaderSize, headerSize)) {
        h.width = qint32(b.u32(18));
        height = qint32(b.u32(22));
        planes = b.u16(26);
        h.bpp = b.u16(28);
        h.compression = b.u32(30);
        colourCount = b.u32(46);
    } else {
        invalid();
    }
    if (planes != 1)
        invalid();
    // Ties each compression to its depths, so later code can choose by bpp alone.
    switch (h.compression) {
    case BiRgb:
        if (h.bpp != 1 && h.bpp != 4 && h.bpp != 8 && h.bpp != 16 && h.bpp != 24 && h.bpp != 32)
            invalid();
        break;
    case BiRle8:
        if (h.bpp != 8)
            invalid();
        break;
    case BiRle4:
        if (h.bpp != 4)
            invalid();
        break;
    case BiBitfields:
    case BiAlphaBitfields:
        if (h.bpp != 16 && h.bpp != 32)
            invalid();
        break;
    default:
        invalid();
    }
    // INT_MIN has no positive counterpart in an int, so it is refused before the sign is removed
    // below.
    if (h.width < 0 || height == INT_MIN)
        invalid();
    h.topDown = height < 0;
    h.height = int(height < 0 ? -height : height);
    // readRunLength counts its rows from the bottom, so it has no way to place a top-down picture.
    if (h.topDown && h.rle())
        invalid();

    h.paletteAt = FileHeaderSize + qsizetype(headerSize);
    if (h.compression == BiBitfields || h.compression == BiAlphaBitfields) {
        for (int i = 0; i < 3; ++i)
            h.masks[i] = b.u32(MasksAt + 4 * i);
        if (headerSize == InfoHeaderSize) // the masks follow a plain info header
            h.paletteAt += h.compression == BiBitfields ? 12 : 16;
    } else if (h.bpp == 16) {
        h.masks[0] = 0x7c00;
        h.masks[1] = 0x03e0;
        h.masks[2] = 0x001f;
    } else if (h.bpp == 32) {
        h.masks[0] = 0xff0000;
        h.masks[1] = 0x00ff00;
        h.masks[2] = 0x0000ff;
    }
    if (h.bpp == 16)
        for (quint32 m : h.masks)
            if (m > 0xffff)
                invalid();

    h.dataAt = qsizetype(b.u32(10));
    // The lower bound also keeps the palette space computed below from being negative.
    if (h.dataAt < h.paletteAt || h.dataAt > b.size())
        invalid();
    if (h.bpp <= 8) {
        // A count of 0, or one above the limit, means the full table, 256 entries at 8 bits. The
        // room before the pixels may then cut it: 64 bytes of 4-byte entries leave 16.
        const int most = 1 << h.bpp;
        h.colours =
            (h.core || colourCount == 0 || colourCount > quint32(most)) ? most : int(colourCount);
        // A palette ends where the pixels begin.
        h.colours =
            int(std::min<qsizetype>(h.colours, (h.dataAt - h.paletteAt) / h.paletteEntrySize));
    }
    return h;
}

// Returns exactly 2^bpp colours for palette files, so every index a pixel can hold has an entry.
// The file stores blue, green, red.
QList<QRgb> readPalette(const Bytes& b, const Header& h) {
    QList<QRgb> table;
    if (h.bpp > 8)
        return table;
    const uchar* p = b.at(h.paletteAt, std::int64_t(h.colours) * h.paletteEntrySize);
    for (int i = 0; i < h.colours; ++i, p += h.paletteEntrySize)
        table.append(qRgb(p[2], p[1], p[0]));
    // Entries that a short palette leaves out are black.
    while (table.size() < (1 << h.bpp))
        table.append(qRgb(0, 0, 0));
    return table;
}

bool isMasks(const Header& h, quint32 r, quint32 g, quint32 b) {
    return h.masks[0] == r && h.masks[1] == g && h.masks[2] == b;
}

// The QImage format that holds an uncompressed file's pixels as they are.
QImage::Format storedFormat(const Header& h) {
    switch (h.bpp) {
    case 1:
        return QImage::Format_Mono;
    case 4:
    case 8:
        // Indexed8 holds one pixel per byte, so 4-bit pixels are unpacked by readRow.
        return QImage::Format_Indexed8;
    case 16:
        if (isMasks(h, 0x7c00, 0x03e0, 0x001f))
            return QImage::Format_RGB555;
        if (isMasks(h, 0xf800, 0x07e0, 0x001f))
            return QImage::Format_RGB16;
        return QImage::Format_RGB32; // other fields: their colours, in true colour
    case 24:
        return QImage::Format_RGB888;
    default:
        return QImage::Format_RGB32;
    }
}

// Converts one file row. The format must be the one storedFormat chose for the same header,
// because it decides how wide the pixels written to dst are.
void readRow(const Header& h, QImage::Format format, const Channel* channels, const uchar* src,
             uchar* dst) {
    const int w = h.width;
    switch (h.bpp) {
    case 1:
        std::memcpy(dst, src, size_t((w + 7) / 8));
        return;
    case 4:
        // The high half of a byte is the left pixel: 0x3a gives 3, then 10.
        for (int x = 0; x < w; ++x)
            dst[x] = (x & 1) ? (src[x / 2] & 0x0f) : (src[x / 2] >> 4);
        return;
    case 8:
        std::memcpy(dst, src, size_t(w));
        return;
    case 24:
        for (int x = 0; x < w; ++x, src += 3, dst += 3) {
            dst[0] = src[2];
            dst[1] = src[1];
            dst[2] = src[0];
        }
        return;
    default:
        break;
    }
    if (format == QImage::Format_RGB555 || format == QImage::Format_RGB16) {
        auto* out = reinterpret_cast<quint16*>(dst);
        for (int x = 0; x < w; ++x)
            out[x] = qFromLittleEndian<quint16>(src + 2 * x);
        return;
    }
    auto* out = reinterpret_cast<QRgb*>(dst);
    // The usual layout already matches QRgb, so only the top byte is forced to opaque, whatever
    // the file holds there.
    if (h.bpp == 32 && isMasks(h, 0xff0000, 0x00ff00, 0x0000ff)) {
        for (int x = 0; x < w; ++x)
            out[x] = 0xff000000u | qFromLittleEndian<quint32>(src + 4 * x);
        return;
    }
    for (int x = 0; x < w; ++x) {
        const quint32 pixel = h.bpp == 16 ? qFromLittleEndian<quint16>(src + 2 * x)
                                          : qFromLittleEndian<quint32>(src + 4 * x);
        out[x] = qRgb(channels[0].value(pixel), channels[1].value(pixel), channels[2].value(pixel));
    }
}

Bitmap readUncompressed(const Bytes& b, const Header& h) {
    const QImage::Format format = storedFormat(h);
    // Building the channels also rejects masks with gaps, before any pixel memory is requested.
    const Channel channels[3] = {Channel(h.masks[0]), Channel(h.masks[1]), Channel(h.masks[2])};
    Bitmap::checkSize(h.width, h.height, QImage::toPixelFormat(format).bitsPerPixel());
    const std::int64_t rowBits = std::int64_t(h.width) * h.bpp;
    // File rows are padded to 4 bytes: 5 pixels of 24 bits are 120 bits, giving 16 bytes with 15
    // in use. Three such rows need 2 * 16 + 15 = 47 bytes.
    const std::int64_t stride = (rowBits + 31) / 32 * 4;
    // The last row's padding may be missing.
    const std::int64_t needed = h.height > 0 ? stride * (h.height - 1) + (rowBits + 7) / 8 : 0;
    // This one check covers every row, so the loop below reads through the raw pointer without
    // further tests.
    const uchar* data = b.at(h.dataAt, needed);
    Bitmap bitmap;
    bitmap.setBitsPerPixel(h.bpp);
    if (h.width == 0 || h.height == 0) {
        bitmap.setSize(h.width, h.height);
        return bitmap;
    }
    QImage image = Bitmap::uninitializedImage(h.width, h.height, format);
    if (h.bpp <= 8)
        image.setColorTable(readPalette(b, h));
    for (int y = 0; y < h.height; ++y) {
        // In a bottom-up file of 3 rows, image row 0 comes from file row 2.
        const int fileRow = h.topDown ? y : h.height - 1 - y;
        readRow(h, format, channels, data + stride * fileRow, image.scanLine(y));
    }
    bitmap.setImage(image, h.bpp);
    return bitmap;
}

// Run-length-encoded pixels, bottom-up: runs, line ends, deltas and absolute runs. Pixels that
// fall outside the bitmap are dropped; pixels no code reaches keep palette entry 0.
Bitmap readRunLength(const Bytes& b, const Header& h) {
    const int display = Bitmap::displayBitsPerPixel();
    Bitmap::checkSize(h.width, h.height, 8);
    // The picture exists first as 8-bit indices and then at the display's depth, so both sizes
    // must be possible.
    Bitmap::checkSize(h.width, h.height, display);
    Bitmap bitmap;
    if (h.width == 0 || h.height == 0) {
        bitmap.setSize(h.width, h.height);
        return bitmap;
    }
    QImage image = Bitmap::uninitializedImage(h.width, h.height, QImage::Format_Indexed8);
    image.fill(0);
    image.setColorTable(readPalette(b, h));

    const bool four = h.compression == BiRle4;
    const qsizetype n = b.size() - h.dataAt;
    const uchar* p = b.at(h.dataAt, n);
    uchar* const bits = image.bits();
    const qsizetype bytesPerLine = image.bytesPerLine();
    std::int64_t x = 0;
    std::int64_t y = 0; // from the bottom row
    // x advances even when the pixel is dropped, so an overlong run stays off the right edge
    // instead of wrapping into the next row. Neither x nor y ever decreases, so the upper bounds
    // are enough.
    auto put = [&](int index) {
        if (x < h.width && y < h.height)
            bits[(h.height - 1 - y) * bytesPerLine + x] = uchar(index);
        ++x;
    };
    qsizetype i = 0;
    // Ends at the end-of-bitmap code or once y passes the top row, whichever comes first.
    while (y < h.height) {
        if (n - i < 2)
            invalid(); // the codes end before the last row
        const int count = p[i];
        const int code = p[i + 1];
        i += 2;
        if (count > 0) {
            // In RLE4 a run alternates the two halves of its code byte: count 5 with 0x3a gives 3,
            // 10, 3, 10, 3.
            for (int k = 0; k < count; ++k)
                put(four ? ((k & 1) ? (code & 0x0f) : (code >> 4)) : code);
        } else if (code == 0) {
            x = 0;
            ++y;
        } else if (code == 1) {
            break;
        } else if (code == 2) {
            if (n - i < 2)
                invalid();
            // A delta moves right and up from the current position without starting a new row, so
            // x is kept.
            x += p[i];
            y += p[i + 1];
            i += 2;
        } else {
            // Absolute pixels are padded to an even byte count: 5 RLE4 pixels take 3 bytes and i
            // moves on by 4. If the pad byte is missing, i stops at n and the next turn fails for
            // lack of codes.
            const qsizetype bytes = four ? (code + 1) / 2 : code;
            if (n - i < bytes)
                invalid();
            for (int k = 0; k < code; ++k)
                put(four ? ((k & 1) ? (p[i + k / 2] & 0x0f) : (p[i + k / 2] >> 4)) : p[i + k]);
            i += std::min<qsizetype>((bytes + 1) & ~qsizetype(1), n - i);
        }
    }
    bitmap.setImage(image, 8);
    // Follows setImage because it is the palette picture that has to be brought to the display's
    // depth.
    bitmap.setBitsPerPixel(display);
    return bitmap;
}

} // namespace

QString invalidBitmapText() {
    return QStringLiteral("Bitmap image is not valid");
}

void readBmp(const QByteArray& data, Bitmap& target) {
    if (data.isEmpty()) {
        target.setSize(0, 0);
        return;
    }
    const Bytes bytes(data);
    const Header header = readHeader(bytes);
    const Bitmap bitmap =
        header.rle() ? readRunLength(bytes, header) : readUncompressed(bytes, header);
    // Comes last, so an exception from the steps above leaves target as it was.
    target.assign(bitmap);
}

} // namespace corvane
