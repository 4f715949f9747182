#include "platform/pixels/Bitmap.h"

#include "platform/Errors.h"
#include "platform/pixels/PixelStore.h"

#include <QColorSpace>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <limits>
#include <map>
#include <mutex>

namespace corvane {

namespace {

QList<QRgb> defaultColorTable(int bpp) {
    QList<QRgb> table;
    if (bpp == 1) {
        table = {qRgb(0, 0, 0), qRgb(255, 255, 255)};
    } else if (bpp == 4) {
        // The sixteen colours of the classic VGA palette.
        static const QRgb vga[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                     0x008080, 0xc0c0c0, 0x808080, 0xff0000, 0x00ff00, 0xffff00,
                                     0x0000ff, 0xff00ff, 0x00ffff, 0xffffff};
        for (QRgb c : vga)
            table.append(0xff000000u | c);
    } else {
        // A 6 x 6 x 6 colour cube followed by greys.
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 6; ++g)
                for (int b = 0; b < 6; ++b)
                    table.append(qRgb(r * 51, g * 51, b * 51));
        for (int i = 0; table.size() < 256; ++i)
            table.append(qRgb(i * 6 + 8, i * 6 + 8, i * 6 + 8));
    }
    return table;
}

int nearestWhiteIndex(const QList<QRgb>& table) {
    int best = 0;
    int bestDistance = 1 << 30;
    for (int i = 0; i < table.size(); ++i) {
        const int d = (255 - qRed(table[i])) + (255 - qGreen(table[i])) + (255 - qBlue(table[i]));
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

bool isIndexed(int bpp) {
    return bpp <= 8;
}

[[noreturn]] void tooLarge(int w, int h) {
    throw Error(QStringLiteral("Not enough memory for a bitmap of %1 x %2 pixels").arg(w).arg(h));
}

// Pixel buffers of a photo's size get a block of the pixel store of their own, which goes back the
// moment the last image using it is gone. From the heap they would not: once a few buffers of
// some megabytes have been freed, the allocator takes buffers of that size from its heap, and what
// is freed there stays with the process. And the store's blocks are pages the system can write
// out to the disk when memory runs short, rather than memory it can only keep.
constexpr std::size_t ownBlockBytes = std::size_t(256) << 10;

// A block of the store and the images over it (one that can be written, then maybe one that is
// only read, see Bitmap::finishPixels); it goes back with the last of them.
struct HeldBlock {
    pixelstore::Block block;
    std::atomic<int> images{1};
};

// The blocks held, by their pixels.
std::mutex heldMutex;
std::map<const uchar*, HeldBlock*>& heldBlocks() {
    static auto* const held = new std::map<const uchar*, HeldBlock*>; // as long as any pixels
    return *held;
}

void giveBlockBack(void* info) {
    auto* held = static_cast<HeldBlock*>(info);
    if (held->images.fetch_sub(1) != 1)
        return;
    {
        const std::lock_guard lock(heldMutex);
        heldBlocks().erase(held->block.start);
    }
    pixelstore::giveBack(held->block);
    delete held;
}

// Pixels of the given size and format, content undefined. Null when neither the disk nor memory
// has room for them.
QImage newPixels(int w, int h, QImage::Format format) {
    const qsizetype bytesPerLine =
        ((qsizetype(w) * QImage::toPixelFormat(format).bitsPerPixel() + 31) / 32) * 4;
    const std::size_t bytes = std::size_t(bytesPerLine) * std::size_t(h);
    if (bytes < ownBlockBytes || pixelstore::bypassed())
        return QImage(w, h, format);
    const pixelstore::Block block = pixelstore::take(bytes);
    if (!block)
        return QImage();
    auto* kept = new HeldBlock{block};
    {
        const std::lock_guard lock(heldMutex);
        heldBlocks()[block.start] = kept;
    }
    QImage image(block.start, w, h, bytesPerLine, format, giveBlockBack, kept);
    if (image.isNull())
        giveBlockBack(kept);
    return image;
}

// The pixels of image in another format (through the palette table, nearest colour, for an indexed
// one), in pixels of their own as newPixels gives them: a photo read in one format and kept in
// another (a run-length-encoded bitmap, a JPEG read again in the display's format) hands its memory
// back to the system with the photo, as decoded pixels do. The conversion goes a band of rows at a
// time, through buffers small enough to come and go on the heap. Null when the memory cannot be
// had.
QImage convertedPixels(const QImage& image, QImage::Format format, const QList<QRgb>& table) {
    const bool indexed = !table.isEmpty();
    const auto convert = [&](const QImage& pixels) {
        return indexed ? pixels.convertToFormat(format, table, Qt::ThresholdDither)
                       : pixels.convertToFormat(format);
    };
    const int w = image.width();
    const int h = image.height();
    const qsizetype rowBytes =
        ((qsizetype(w) * QImage::toPixelFormat(format).bitsPerPixel() + 31) / 32) * 4;
    QImage out;
    if (std::size_t(rowBytes) * std::size_t(h) < ownBlockBytes) {
        out = convert(image);
    } else {
        out = newPixels(w, h, format);
        const int bandRows = int(std::clamp<qsizetype>((qsizetype(64) << 10) / rowBytes, 1, h));
        for (int y = 0; y < h && !out.isNull(); y += bandRows) {
            const int rows = std::min(bandRows, h - y);
            const QImage band = convert(image.copy(0, y, w, rows));
            if (band.isNull())
                return QImage();
            const std::size_t bytes = std::size_t(std::min(rowBytes, band.bytesPerLine()));
            for (int r = 0; r < rows; ++r)
                std::memcpy(out.scanLine(y + r), band.constScanLine(r), bytes);
        }
        if (!out.isNull()) {
            out.setDotsPerMeterX(image.dotsPerMeterX());
            out.setDotsPerMeterY(image.dotsPerMeterY());
        }
    }
    if (indexed && !out.isNull())
        out.setColorTable(table);
    return out;
}

} // namespace

Bitmap::Bitmap() : bpp_(displayBitsPerPixel()) {}

int Bitmap::displayBitsPerPixel() {
    // Displays of today are true colour; a screen that reports fewer bits gets its own depth.
    // Only the GUI thread asks the screen; photo-loading workers take what it last saw.
    static std::atomic<int> seen{32};
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (app && QThread::currentThread() == app->thread()) {
        int bpp = 32;
        if (QScreen* screen = app->primaryScreen()) {
            const int depth = screen->depth();
            if (depth == 16 || depth == 8)
                bpp = depth;
        }
        seen.store(bpp, std::memory_order_relaxed);
        return bpp;
    }
    return seen.load(std::memory_order_relaxed);
}

QImage::Format Bitmap::formatFor(int bpp) {
    switch (bpp) {
    case 1:
        return QImage::Format_Mono;
    case 4:
    case 8:
        return QImage::Format_Indexed8;
    case 15:
        return QImage::Format_RGB555;
    case 16:
        return QImage::Format_RGB16;
    case 24:
        return QImage::Format_RGB888;
    default:
        return QImage::Format_RGB32;
    }
}

std::int64_t Bitmap::pixelBytes(int w, int h, int bpp) {
    if (w <= 0 || h <= 0)
        return 0;
    const int storedBits = (bpp == 4) ? 8 : (bpp == 15 ? 16 : bpp);
    const std::int64_t row = ((std::int64_t(w) * storedBits + 31) / 32) * 4;
    // Sizes no bitmap can have come out as the largest figure rather than overflowing.
    if (row > std::numeric_limits<std::int64_t>::max() / h)
        return std::numeric_limits<std::int64_t>::max();
    return row * h;
}

void Bitmap::checkSize(int w, int h, int bpp) {
    if (w < 0 || h < 0 || pixelBytes(w, h, bpp) > maxPixelBytes)
        tooLarge(w, h);
}

QImage Bitmap::uninitializedImage(int w, int h, QImage::Format format) {
    checkSize(w, h, QImage::toPixelFormat(format).bitsPerPixel());
    if (w == 0 || h == 0)
        return QImage();
    QImage img = newPixels(w, h, format);
    if (img.isNull())
        tooLarge(w, h);
    return img;
}

QImage Bitmap::makeWhite(int w, int h) const {
    if (w < 0 || h < 0)
        tooLarge(w, h);
    if (w == 0 || h == 0)
        return QImage();
    if (pixelBytes(w, h, bpp_) > maxPixelBytes)
        tooLarge(w, h);
    const QImage::Format format =
        image_.isNull() ? formatFor(bpp_) : image_.format(); // keep e.g. RGB555 or ARGB32
    QImage img = newPixels(w, h, format);
    if (img.isNull())
        tooLarge(w, h);
    if (isIndexed(bpp_)) {
        QList<QRgb> table = image_.isNull() ? defaultColorTable(bpp_) : image_.colorTable();
        if (table.isEmpty())
            table = defaultColorTable(bpp_);
        img.setColorTable(table);
        img.fill(uint(nearestWhiteIndex(table)));
    } else {
        img.fill(Qt::white);
    }
    return img;
}

void Bitmap::finishPixels() {
    // Pixels another image shares may still be written through it.
    if (image_.isNull() || !image_.isDetached())
        return;
    const uchar* const bits = image_.constBits();
    HeldBlock* held = nullptr;
    {
        const std::lock_guard lock(heldMutex);
        const auto it = heldBlocks().find(bits);
        if (it == heldBlocks().end())
            return; // pixels of the heap
        held = it->second;
        held->images.fetch_add(1);
    }
    // An image over the same pixels that only reads them: whatever would write it (a painter,
    // bits()) gets a copy of its own.
    QImage readOnly(bits, image_.width(), image_.height(), image_.bytesPerLine(), image_.format(),
                    giveBlockBack, held);
    if (readOnly.isNull()) {
        giveBlockBack(held);
        return;
    }
    readOnly.setColorTable(image_.colorTable());
    readOnly.setDotsPerMeterX(image_.dotsPerMeterX());
    readOnly.setDotsPerMeterY(image_.dotsPerMeterY());
    readOnly.setOffset(image_.offset());
    readOnly.setDevicePixelRatio(image_.devicePixelRatio());
    readOnly.setColorSpace(image_.colorSpace());
    for (const QString& key : image_.textKeys())
        readOnly.setText(key, image_.text(key));
    if (readOnly.constBits() != bits)
        return; // the image's details were had only with a copy of the pixels: left as they are
    image_ = readOnly;
    pixelstore::complete(bits);
}

void Bitmap::setBitsPerPixel(int bpp) {
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 15 && bpp != 16 && bpp != 24 && bpp != 32)
        throw Error(QStringLiteral("Invalid pixel format: %1 bits per pixel").arg(bpp));
    if (bpp == bpp_)
        return;
    if (!image_.isNull()) {
        if (pixelBytes(width_, height_, bpp) > maxPixelBytes)
            tooLarge(width_, height_);
        const QImage converted = convertedPixels(
            image_, formatFor(bpp), isIndexed(bpp) ? defaultColorTable(bpp) : QList<QRgb>());
        if (converted.isNull())
            tooLarge(width_, height_);
        image_ = converted;
    }
    bpp_ = bpp;
}

void Bitmap::setWidth(int w) {
    setSize(w, height_);
}

void Bitmap::setHeight(int h) {
    setSize(width_, h);
}

void Bitmap::setSize(int w, int h) {
    if (w == width_ && h == height_)
        return;
    QImage img = makeWhite(w, h);
    if (!img.isNull() && !image_.isNull()) {
        // Keep the overlapping part, byte for byte.
        const int rows = std::min(h, height_);
        const int cols = std::min(w, width_);
        const int bits = img.depth();
        const qsizetype wholeBytes = (qsizetype(cols) * bits) / 8;
        const int restBits = int((qsizetype(cols) * bits) % 8);
        for (int y = 0; y < rows; ++y) {
            uchar* dst = img.scanLine(y);
            const uchar* src = image_.constScanLine(y);
            std::memcpy(dst, src, size_t(wholeBytes));
            if (restBits) {
                const uchar mask = uchar(0xff00 >> restBits);
                dst[wholeBytes] = uchar((src[wholeBytes] & mask) | (dst[wholeBytes] & ~mask));
            }
        }
    }
    image_ = img;
    width_ = w;
    height_ = h;
}

void Bitmap::draw(int x, int y, const Bitmap& src) {
    if (src.isEmpty() || isEmpty())
        return;
    if (isIndexed(bpp_)) {
        // Paint in true colour, then map back onto this bitmap's own palette.
        QImage rgb = image_.convertToFormat(QImage::Format_RGB32);
        {
            QPainter p(&rgb);
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.drawImage(x, y, src.image_);
        }
        const QList<QRgb> table = image_.colorTable();
        QImage back = rgb.convertToFormat(image_.format(), table, Qt::ThresholdDither);
        back.setColorTable(table);
        image_ = back;
        return;
    }
    QPainter p(&image_);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(x, y, src.image_);
}

void Bitmap::assign(const Bitmap& other) {
    image_ = other.image_;
    colour_ = other.colour_;
    width_ = other.width_;
    height_ = other.height_;
    bpp_ = other.bpp_;
}

void Bitmap::setImage(const QImage& image, int bitsPerPixel) {
    image_ = image;
    bpp_ = bitsPerPixel;
    width_ = image.isNull() ? 0 : image.width();
    height_ = image.isNull() ? 0 : image.height();
}

} // namespace corvane
