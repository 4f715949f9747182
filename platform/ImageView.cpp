/*
 * Shows a picture in a widget, optionally scaled, centred or with one colour see-through, and
 * keeps a list of equally sized images. Painting asks pictureRect where the picture goes, then
 * draws it directly or takes a prepared copy from shownAt. That looks in the view's own copy
 * first, then in a cache shared by the views, and computes the copy with scaledPicture last.
 * Setting or clearing a picture ends in invalidate, which drops the view's own copy and requests a
 * repaint. The shared cache has no locking, so it belongs to the GUI thread.
 */
#include "platform/ImageView.h"

#include "platform/Errors.h"

#include <QCache>
#include <QPainter>
#include <algorithm>
#include <vector>

namespace corvane {

namespace {

// What the scaled cache knows a shown picture by.
struct ShownKey {
    qint64 pixels; // QImage::cacheKey: changes whenever the pixels are written
    QSize size;
    bool transparent;
    bool operator==(const ShownKey& o) const {
        return pixels == o.pixels && size == o.size && transparent == o.transparent;
    }
};

size_t qHash(const ShownKey& key, size_t seed = 0) {
    return qHashMulti(seed, key.pixels, key.size.width(), key.size.height(), key.transparent);
}

// Scaled pictures by picture and size; the cost is in KiB.
QCache<ShownKey, QImage>& shownCache() {
    // The limit is 65536 KiB, that is 64 MiB of pixels; beyond it QCache deletes the least
    // recently used pictures.
    static QCache<ShownKey, QImage> cache(64 * 1024);
    return cache;
}

// Averages blocks of kx x ky pixels (smaller at the right and bottom edges) into one.
QImage averageBlocks(const QImage& source, int kx, int ky) {
    const int sw = source.width();
    const int sh = source.height();
    // Rounded up so that a partial block gets its own pixel: 10 columns with kx 4 give 3, the last
    // averaging 2 columns.
    const int rw = (sw + kx - 1) / kx;
    const int rh = (sh + ky - 1) / ky;
    QImage reduced(rw, rh, QImage::Format_ARGB32_Premultiplied);
    if (reduced.isNull())
        return reduced;
    std::vector<quint32> sums(size_t(rw) * 4);
    for (int ry = 0; ry < rh; ++ry) {
        const int y0 = ry * ky;
        const int rows = std::min(ky, sh - y0);
        // Wraps the source's rows without copying them, so source must outlive the band.
        // Converting band by band avoids a second full-size copy, and premultiplied colours keep
        // transparent pixels from tinting the average.
        QImage band(source.constScanLine(y0), sw, rows, source.bytesPerLine(), source.format());
        if (source.colorCount() > 0)
            band.setColorTable(source.colorTable());
        band = band.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        std::fill(sums.begin(), sums.end(), 0u);
        for (int y = 0; y < rows; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(band.constScanLine(y));
            for (int x = 0; x < sw; ++x) {
                quint32* sum = &sums[size_t(x / kx) * 4];
                const QRgb c = line[x];
                sum[0] += qRed(c);
                sum[1] += qGreen(c);
                sum[2] += qBlue(c);
                sum[3] += qAlpha(c);
            }
        }
        auto* out = reinterpret_cast<QRgb*>(reduced.scanLine(ry));
        for (int rx = 0; rx < rw; ++rx) {
            // The pixels really in this block, fewer at the edges; adding n / 2 before dividing
            // rounds to nearest.
            const quint32 n = quint32(std::min(kx, sw - rx * kx) * rows);
            const quint32* sum = &sums[size_t(rx) * 4];
            out[rx] = qRgba(int((sum[0] + n / 2) / n), int((sum[1] + n / 2) / n),
                            int((sum[2] + n / 2) / n), int((sum[3] + n / 2) / n));
        }
    }
    return reduced;
}

} // namespace

QImage scaledPicture(const QImage& picture, QSize size) {
    if (picture.isNull() || size.isEmpty())
        return QImage();
    // Blocks leave at least twice the final size for the smooth scaling to finish.
    const int kx = std::max(1, picture.width() / (2 * size.width()));
    // For 4000 x 3000 shown at 300 x 200, kx is 6 and ky is 7, so the blocks give 667 x 429 before
    // the smooth step.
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
    if (autoSize_ && !bitmap.isEmpty())
        resize(bitmap.width(), bitmap.height());
    invalidate();
}

void ImageView::setPicture(const QImage& image) {
    Bitmap b;
    b.setImage(image, image.depth() == 24 ? 24 : 32);
    setPicture(b);
}

void ImageView::clearPicture() {
    picture_ = Bitmap();
    hasPicture_ = false;
    invalidate();
}

// Shared cache entries may stay, since new pixels come with a new key.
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
    if (stretch_) {
        size = this->size();
    } else if (proportional_ && (own.width() > width() || own.height() > height())) {
        // An 800 x 600 picture in a 400 x 400 view becomes 400 x 300. A very thin one can round to
        // nothing (1000 x 1 in 100 x 100 gives 100 x 0), so each side is kept at 1 or more.
        size = own.scaled(this->size(), Qt::KeepAspectRatio);
        if (size.isEmpty())
            size = size.expandedTo(QSize(1, 1));
    }
    QPoint at(0, 0);
    // A picture larger than the view gets a negative offset and is cropped on both sides: 500 wide
    // in 400 starts at -50.
    if (center_)
        at = QPoint((width() - size.width()) / 2, (height() - size.height()) / 2);
    return QRect(at, size);
}

QImage ImageView::shownAt(QSize size) {
    const QImage& image = picture_.image();
    if (!shown_.isNull() && shownKey_ == image.cacheKey() && shownSize_ == size)
        return shown_;
    const ShownKey key{image.cacheKey(), size, transparent_};
    if (const QImage* cached = shownCache().object(key)) {
        shown_ = *cached;
    } else {
        QImage shown = scaledPicture(image, size);
        if (transparent_ && !shown.isNull()) {
            // The colour of the picture's bottom-left pixel is see-through.
            const QRgb see = image.pixel(0, image.height() - 1) | 0xff000000u;
            for (int y = 0; y < shown.height(); ++y) {
                auto* line = reinterpret_cast<QRgb*>(shown.scanLine(y));
                for (int x = 0; x < shown.width(); ++x)
                    if (line[x] == see)
                        line[x] = 0;
            }
        }
        // The cache owns the new image and may delete it at once if it exceeds the whole limit, so
        // shown_ is taken from the local copy. The cost is at least 1, so tiny pictures count too.
        shownCache().insert(key, new QImage(shown),
                            std::max<qsizetype>(1, shown.sizeInBytes() / 1024));
        shown_ = shown;
    }
    shownKey_ = image.cacheKey();
    shownSize_ = size;
    return shown_;
}

void ImageView::paintEvent(QPaintEvent*) {
    const QRect target = pictureRect();
    if (target.isEmpty())
        return;
    QPainter p(this);
    // At its own size and opaque, the picture needs no prepared copy and takes no cache space.
    if (!transparent_ && target.size() == picture_.image().size()) {
        p.drawImage(target.topLeft(), picture_.image());
        return;
    }
    p.drawImage(target.topLeft(), shownAt(target.size()));
}

void ImageView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    update();
}

void ImageList::add(const QImage& image) {
    images_.append(image.scaled(width_, height_, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

// The index is checked before target is touched, so a throw leaves target as it was.
void ImageList::draw(int index, Bitmap& target) const {
    if (index < 0 || index >= images_.size())
        throw Error(QStringLiteral("Invalid ImageList Index"));
    target.setSize(width_, height_);
    Bitmap picture;
    picture.setImage(images_[index].convertToFormat(QImage::Format_RGB32), 32);
    target.draw(0, 0, picture);
}

} // namespace corvane
