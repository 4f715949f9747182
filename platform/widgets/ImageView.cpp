#include "platform/widgets/ImageView.h"

#include "platform/Errors.h"
#include "platform/pixels/PixelStore.h"
#include "platform/widgets/BesideWindow.h"

#include <QCache>
#include <QPainter>
#include <algorithm>
#include <exception>
#include <vector>

namespace corvane {

namespace {

// What the scaled cache knows a shown picture by.
struct ShownKey {
    qint64 pixels; // QImage::cacheKey: changes whenever the pixels are written
    QSize size;
    bool transparent;
    const ColourSpace* colour; // what the pixels mean; null for sRGB
    bool operator==(const ShownKey& o) const {
        return pixels == o.pixels && size == o.size && transparent == o.transparent &&
               colour == o.colour;
    }
};

size_t qHash(const ShownKey& key, size_t seed = 0) {
    return qHashMulti(seed, key.pixels, key.size.width(), key.size.height(), key.transparent,
                      quintptr(key.colour));
}

// Scaled pictures by picture and size; the cost is in KiB.
QCache<ShownKey, QImage>& shownCache() {
    static QCache<ShownKey, QImage> cache(64 * 1024);
    return cache;
}

// How the bytes of a line are summed: channel bytes summed in place (cpp bytes per pixel, with
// the byte offsets of red, green, blue and alpha; alpha -1 for an opaque format), or lines first
// converted to premultiplied ARGB.
struct Layout {
    int cpp = 4;
    int red = 2;
    int green = 1;
    int blue = 0;
    int alpha = 3;
    bool convert = true;
};

Layout layoutOf(QImage::Format format) {
    switch (format) {
    case QImage::Format_RGB888:
        return {3, 0, 1, 2, -1, false};
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    case QImage::Format_RGB32:
        return {4, 2, 1, 0, -1, false};
    case QImage::Format_ARGB32_Premultiplied:
        return {4, 2, 1, 0, 3, false};
#endif
    default:
        return {4, 2, 1, 0, 3, true}; // premultiplied ARGB in memory, little-endian
    }
}

// sums[i] += bytes[i]: the loop that reads every pixel, vectorised (GCC vectorises at -O2 only
// loops without a remainder, so it is asked to here; clang does it anyway).
template <typename Sum>
#if defined(__GNUC__) && !defined(__clang__)
__attribute__((optimize("tree-vectorize")))
#endif
void addBytes(const uchar* __restrict bytes, qsizetype n, Sum* __restrict sums) {
    for (qsizetype i = 0; i < n; ++i)
        sums[i] = Sum(sums[i] + bytes[i]);
}

// Adds the bytes of line y (converted when the layout says so) to the running sums of its
// columns, byte by byte.
template <typename Sum> void addLine(const QImage& source, int y, const Layout& layout, Sum* sums) {
    const qsizetype n = qsizetype(source.width()) * layout.cpp;
    if (!layout.convert) {
        addBytes(source.constScanLine(y), n, sums);
        return;
    }
    QImage line(source.constScanLine(y), source.width(), 1, source.bytesPerLine(), source.format());
    if (source.colorCount() > 0)
        line.setColorTable(source.colorTable());
    line = line.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (qsizetype x = 0; x < source.width(); ++x) {
        const QRgb c = reinterpret_cast<const QRgb*>(line.constScanLine(0))[x];
        Sum* s = sums + x * 4;
        s[layout.red] = Sum(s[layout.red] + qRed(c));
        s[layout.green] = Sum(s[layout.green] + qGreen(c));
        s[layout.blue] = Sum(s[layout.blue] + qBlue(c));
        s[layout.alpha] = Sum(s[layout.alpha] + qAlpha(c));
    }
}

// One band of ky rows reduced to a line of block averages.
template <typename Sum>
void reduceBand(const QImage& source, int y0, int rows, int kx, const Layout& layout,
                std::vector<Sum>& columns, QRgb* out) {
    std::fill(columns.begin(), columns.end(), Sum(0));
    for (int y = y0; y < y0 + rows; ++y)
        addLine(source, y, layout, columns.data());
    const int sw = source.width();
    for (int x0 = 0, rx = 0; x0 < sw; x0 += kx, ++rx) {
        const int cols = std::min(kx, sw - x0);
        quint32 sum[4] = {0, 0, 0, 0};
        const Sum* c = columns.data() + qsizetype(x0) * layout.cpp;
        for (int i = 0; i < cols; ++i, c += layout.cpp)
            for (int k = 0; k < layout.cpp; ++k)
                sum[k] += c[k];
        const quint32 n = quint32(cols * rows);
        const quint32 alpha = layout.alpha < 0 ? 255 * n : sum[layout.alpha];
        out[rx] = qRgba(int((sum[layout.red] + n / 2) / n), int((sum[layout.green] + n / 2) / n),
                        int((sum[layout.blue] + n / 2) / n), int((alpha + n / 2) / n));
    }
}

// How many pixels of colour 1 each column of a band of a two-colour picture holds, added to
// ones (a bit per pixel, the first pixel in the high bit of its byte for Mono, the low bit for
// MonoLSB).
#if defined(__GNUC__) && !defined(__clang__)
__attribute__((optimize("tree-vectorize")))
#endif
void addBitLine(const uchar* __restrict bits, int width, bool highFirst, quint32* __restrict ones) {
    const int whole = width / 8;
    for (int b = 0; b < whole; ++b) {
        const unsigned byte = bits[b];
        quint32* column = ones + qsizetype(b) * 8;
        for (int k = 0; k < 8; ++k)
            column[k] += (byte >> (highFirst ? 7 - k : k)) & 1u;
    }
    for (int x = whole * 8; x < width; ++x)
        ones[x] += (bits[x / 8] >> (highFirst ? 7 - (x & 7) : (x & 7))) & 1u;
}

// averageBlocks for a picture of one bit per pixel and two colours: the pixels of colour 1 are
// counted per block, and each block's channel sums follow from the two colours (premultiplied,
// as the line conversion would give them), so the result is the same.
QImage averageTwoColourBlocks(const QImage& source, int kx, int ky, QImage reduced) {
    const int sw = source.width();
    const int sh = source.height();
    const QRgb colours[2] = {qPremultiply(source.color(0)), qPremultiply(source.color(1))};
    const bool highFirst = source.format() == QImage::Format_Mono;
    std::vector<quint32> ones(static_cast<size_t>(sw));
    for (int ry = 0; ry < reduced.height(); ++ry) {
        const int y0 = ry * ky;
        const int rows = std::min(ky, sh - y0);
        std::fill(ones.begin(), ones.end(), 0u);
        for (int y = y0; y < y0 + rows; ++y)
            addBitLine(source.constScanLine(y), sw, highFirst, ones.data());
        auto* out = reinterpret_cast<QRgb*>(reduced.scanLine(ry));
        for (int x0 = 0, rx = 0; x0 < sw; x0 += kx, ++rx) {
            const int cols = std::min(kx, sw - x0);
            quint64 n1 = 0;
            for (int i = 0; i < cols; ++i)
                n1 += ones[size_t(x0 + i)];
            const quint64 n = quint64(cols) * quint64(rows);
            const quint64 n0 = n - n1;
            auto channel = [&](int (*of)(QRgb)) {
                const quint64 sum = n0 * quint64(of(colours[0])) + n1 * quint64(of(colours[1]));
                return int((sum + n / 2) / n);
            };
            out[rx] = qRgba(channel(qRed), channel(qGreen), channel(qBlue), channel(qAlpha));
        }
    }
    return reduced;
}

// Averages blocks of kx x ky pixels (smaller at the right and bottom edges) into one, each
// channel of the premultiplied colours rounded to the nearest. Every pixel is read once: the rows
// of a band are summed per column first (in 16 bits while they cannot overflow), then the columns
// of each block.
QImage averageBlocks(const QImage& source, int kx, int ky) {
    const int sw = source.width();
    const int sh = source.height();
    const int rw = (sw + kx - 1) / kx;
    const int rh = (sh + ky - 1) / ky;
    QImage reduced(rw, rh, QImage::Format_ARGB32_Premultiplied);
    if (reduced.isNull())
        return reduced;
    if ((source.format() == QImage::Format_Mono || source.format() == QImage::Format_MonoLSB) &&
        source.colorCount() == 2)
        return averageTwoColourBlocks(source, kx, ky, reduced);
    const Layout layout = layoutOf(source.format());
    const size_t sums = size_t(sw) * size_t(layout.cpp);
    std::vector<quint16> narrow;
    std::vector<quint32> wide;
    if (ky <= 65535 / 255)
        narrow.resize(sums);
    else
        wide.resize(sums);
    for (int ry = 0; ry < rh; ++ry) {
        const int y0 = ry * ky;
        const int rows = std::min(ky, sh - y0);
        auto* out = reinterpret_cast<QRgb*>(reduced.scanLine(ry));
        if (!narrow.empty())
            reduceBand(source, y0, rows, kx, layout, narrow, out);
        else
            reduceBand(source, y0, rows, kx, layout, wide, out);
    }
    return reduced;
}

} // namespace

QImage scaledPicture(const QImage& picture, QSize size) {
    if (picture.isNull() || size.isEmpty())
        return QImage();
    // Blocks leave at least twice the final size for the smooth scaling to finish.
    const int kx = std::max(1, picture.width() / (2 * size.width()));
    const int ky = std::max(1, picture.height() / (2 * size.height()));
    QImage from = picture;
    if (kx > 1 || ky > 1)
        from = averageBlocks(picture, kx, ky);
    if (from.size() != size)
        from = from.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return from.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

ImageView::ImageView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void ImageView::setPicture(const Bitmap& bitmap) {
    picture_.assign(bitmap);
    hasPicture_ = true;
    drawing_ = {};
    drawn_ = QImage();
    if (autoSize_ && !bitmap.isEmpty())
        resize(bitmap.width(), bitmap.height());
    invalidate();
    prepareShown();
}

void ImageView::setPicture(const QImage& image) {
    Bitmap b;
    b.setImage(image, image.depth() == 24 ? 24 : 32);
    setPicture(b);
}

void ImageView::clearPicture() {
    picture_ = Bitmap();
    hasPicture_ = false;
    drawing_ = {};
    drawn_ = QImage();
    invalidate();
}

void ImageView::setDrawing(std::function<QImage(QSize)> drawing) {
    drawing_ = std::move(drawing);
    drawn_ = QImage();
    invalidate();
}

void ImageView::invalidate() {
    shown_ = QImage();
    shownKey_ = 0;
    shownSize_ = QSize();
    update();
}

QRect ImageView::pictureRect() const {
    if (!hasPicture_ || picture_.isEmpty())
        return QRect();
    const QSize own(picture_.width(), picture_.height());
    QSize size = own;
    if (proportional_) {
        size = own.scaled(this->size(), Qt::KeepAspectRatio);
        if (size.isEmpty())
            size = size.expandedTo(QSize(1, 1));
    }
    QPoint at(0, 0);
    if (center_)
        at = QPoint((width() - size.width()) / 2, (height() - size.height()) / 2);
    return QRect(at, size);
}

QRect ImageView::deviceRect(const QPainter& painter, const QRect& rect) {
    const QTransform t = painter.deviceTransform();
    const QPointF a = t.map(QPointF(rect.topLeft()));
    const QPointF b = t.map(QPointF(rect.left() + rect.width(), rect.top() + rect.height()));
    // The device pixels wholly inside: the painter's clip to a widget ends at the last whole one.
    constexpr double slack = 1e-6;
    const QPoint from(qCeil(a.x() - slack), qCeil(a.y() - slack));
    const QPoint to(std::max(from.x() + 1, qFloor(b.x() + slack)),
                    std::max(from.y() + 1, qFloor(b.y() + slack)));
    return QRect(from, to - QPoint(1, 1));
}

void drawOnDevicePixels(QPainter& painter, QPoint at, QImage image) {
    painter.save();
    const QTransform device = painter.worldTransform().inverted() * painter.deviceTransform();
    painter.setWorldTransform(QTransform::fromTranslate(at.x(), at.y()) * device.inverted());
    image.setDevicePixelRatio(1);
    painter.drawImage(QPoint(0, 0), image);
    painter.restore();
}

namespace {

// The picture as shown at size: scaled, in sRGB (the screen is taken as sRGB), with the colour
// of its bottom-left pixel see-through when asked. Touches nothing else, so it runs on any thread.
QImage shownPicture(const QImage& image, QSize size, const ColourSpace* colour, bool transparent) {
    // Pixels the system has written out to the disk come back in one go, not page by page.
    pixelstore::startReadBack(image.constBits());
    QImage shown = scaledPicture(image, size);
    // A photo's own colours are converted once scaled, so only the pixels shown are converted.
    if (colour)
        colour->toSrgb(shown);
    if (transparent && !shown.isNull()) {
        const QRgb see = image.pixel(0, image.height() - 1) | 0xff000000u;
        for (int y = 0; y < shown.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(shown.scanLine(y));
            for (int x = 0; x < shown.width(); ++x)
                if (line[x] == see)
                    line[x] = 0;
        }
    }
    return shown;
}

void keepShown(const ShownKey& key, const QImage& shown) {
    shownCache().insert(key, new QImage(shown), std::max<qsizetype>(1, shown.sizeInBytes() / 1024));
}

} // namespace

bool ImageView::needsScaling(QSize size) const {
    return transparent_ || picture_.colourSpace() || size != picture_.image().size();
}

bool ImageView::scaledBesideWindow(const QImage& image) {
    return qint64(image.width()) * image.height() > besideWindowPixels;
}

bool ImageView::shownReady(QSize size) const {
    const QImage& image = picture_.image();
    if (!shown_.isNull() && shownKey_ == image.cacheKey() && shownSize_ == size)
        return true;
    const ShownKey key{image.cacheKey(), size, transparent_, picture_.colourSpace().get()};
    return shownCache().contains(key);
}

QSize ImageView::shownSize() const {
    return deviceSize_.isValid() ? deviceSize_ : pictureRect().size();
}

const QImage& ImageView::sourceFor(QSize size) {
    if (!drawing_ || !deviceSize_.isValid())
        return picture_.image();
    if (drawn_.size() != size)
        drawn_ = drawing_(size);
    return drawn_;
}

QImage ImageView::shownAt(QSize size) {
    const QImage& image = sourceFor(size);
    if (!shown_.isNull() && shownKey_ == image.cacheKey() && shownSize_ == size)
        return shown_;
    const ColourSpace* colour = picture_.colourSpace().get();
    const ShownKey key{image.cacheKey(), size, transparent_, colour};
    if (const QImage* cached = shownCache().object(key)) {
        shown_ = *cached;
    } else {
        shown_ = shownPicture(image, size, colour, transparent_);
        keepShown(key, shown_);
    }
    shownKey_ = image.cacheKey();
    shownSize_ = size;
    return shown_;
}

void ImageView::prepareShown() {
    const QSize size = shownSize();
    if (size.isEmpty() || preparing_ || !needsScaling(size) ||
        !scaledBesideWindow(picture_.image()) || shownReady(size))
        return;
    // What the work reads is its own: the pixels and their colour space are shared with the
    // picture, which may change meanwhile.
    const QImage image = picture_.image();
    const ColourSpaceRef colour = picture_.colourSpace();
    const bool transparent = transparent_;
    QImage shown;
    preparing_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{preparing_};
    runBesideWindow([&] { shown = shownPicture(image, size, colour.get(), transparent); });
    keepShown(ShownKey{image.cacheKey(), size, transparent, colour.get()}, shown);
    update();
}

void ImageView::paintEvent(QPaintEvent*) {
    const QRect target = pictureRect();
    if (target.isEmpty())
        return;
    QPainter p(this);
    // One device pixel per control pixel: the picture's own pixels or its scaled form, at the
    // control pixels of its place. Otherwise its form at the device pixels of that place.
    const QRect device = deviceRect(p, target);
    const bool oneToOne = device.size() == target.size();
    deviceSize_ = oneToOne ? QSize() : device.size();
    const QSize size = oneToOne ? target.size() : device.size();
    const auto draw = [&](const QImage& image) {
        if (oneToOne)
            p.drawImage(target.topLeft(), image);
        else
            drawOnDevicePixels(p, device.topLeft(), image);
    };
    if (!needsScaling(size) && (oneToOne || !drawing_)) {
        draw(picture_.image());
        return;
    }
    if (scaledBesideWindow(picture_.image()) && !shownReady(size)) {
        // A large picture is not scaled here, where the window would wait for it: it is scaled
        // beside the window once this repaint is over, and shown then.
        if (!preparing_ && !prepareQueued_) {
            prepareQueued_ = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    prepareQueued_ = false;
                    try {
                        prepareShown();
                    } catch (const std::exception&) {
                        // No memory for the scaled form: the picture stays undrawn.
                    }
                },
                Qt::QueuedConnection);
        }
        return;
    }
    draw(shownAt(size));
}

void ImageView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    update();
}

void ImageList::add(const QImage& image) {
    images_.append(image.scaled(width_, height_, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

void ImageList::draw(int index, Bitmap& target) const {
    if (index < 0 || index >= images_.size())
        throw Error(QStringLiteral("Invalid ImageList Index"));
    target.setSize(width_, height_);
    Bitmap picture;
    picture.setImage(images_[index].convertToFormat(QImage::Format_RGB32), 32);
    target.draw(0, 0, picture);
}

} // namespace corvane
