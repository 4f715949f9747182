#include "print/PrintJob.h"

#include "platform/Errors.h"
#include "platform/widgets/ImageView.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <system_error>
#include <thread>
#include <vector>

#include <sys/mman.h>

namespace corvane {

namespace {

[[noreturn]] void noMemoryFor(int w, int h) {
    throw Error(QStringLiteral("Not enough memory for a bitmap of %1 x %2 pixels").arg(w).arg(h));
}

// Colour pixels without transparency: a stretched draw of a bitmap ignores any alpha, and a
// one-bit image must not become a stencil. Null when the pixels cannot be had.
QImage opaqueColour(const QImage& image) {
    if (image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_RGB888)
        return image;
    return image.convertToFormat(QImage::Format_RGB32);
}

// How a line of n pixels goes onto a line of m <= n pixels, the source pixel spanning m units and
// the target pixel n: target pixel i takes source pixels begin[i] to begin[i + 1] - 1 whole,
// except that the last of them gives rest[i] of its m units to target pixel i + 1.
struct Shares {
    std::vector<int> begin;
    std::vector<std::uint32_t> rest;
};

Shares shares(int n, int m) {
    Shares out;
    out.begin.assign(static_cast<std::size_t>(m) + 1, n);
    out.rest.assign(static_cast<std::size_t>(m), 0);
    int target = -1;
    for (int i = 0; i < n; ++i) {
        const std::int64_t start = std::int64_t(i) * m;
        const int first = int(start / n);
        while (target < first)
            out.begin[std::size_t(++target)] = i;
        const std::int64_t boundary = std::int64_t(first + 1) * n;
        if (start + m > boundary)
            out.rest[std::size_t(first)] = std::uint32_t(start + m - boundary);
    }
    return out;
}

// An RGB32 image of w x h pixels, uninitialised; null when it cannot be allocated. A large one is
// put on huge pages where the system has them: the first write to each small page of fresh
// memory costs a fault, and the piece of a page at 600 dpi has some fifteen thousand of them.
QImage largeImage(int w, int h) {
    constexpr std::size_t hugePage = std::size_t(2) << 20;
    if (w <= 0 || h <= 0)
        return QImage(w, h, QImage::Format_RGB32);
    const qsizetype stride = qsizetype(w) * 4;
    const std::size_t bytes = std::size_t(stride) * std::size_t(h);
    // Small images, and sizes past what memory holds (QImage refuses them), are made as usual.
    if (bytes < 4 * hugePage || bytes / std::size_t(stride) != std::size_t(h))
        return QImage(w, h, QImage::Format_RGB32);
    const std::size_t rounded = (bytes + hugePage - 1) / hugePage * hugePage;
    void* pixels = std::aligned_alloc(hugePage, rounded);
    if (!pixels)
        return QImage();
#ifdef MADV_HUGEPAGE
    ::madvise(pixels, rounded, MADV_HUGEPAGE);
#endif
    QImage image(
        static_cast<uchar*>(pixels), w, h, stride, QImage::Format_RGB32,
        [](void* p) { std::free(p); }, pixels);
    if (image.isNull())
        std::free(pixels);
    return image;
}

// The rows of a photo's part as colour pixels: read where they are for 24-bit and 32-bit photos,
// else turned into colour in strips of a few megabytes, so the photo is never converted whole.
class SourceRows {
public:
    SourceRows(const QImage& photo, const QRect& part) : photo_(photo), part_(part) {
        switch (photo.format()) {
        case QImage::Format_RGB888:
            bytes_ = 3;
            break;
        case QImage::Format_RGB32:
            bytes_ = 4;
            break;
        default:
            break;
        }
    }

    // The bytes of one pixel of row(): 3 (R, G, B) or 4 (0xAARRGGBB words).
    int bytes() const { return bytes_ ? bytes_ : 4; }

    // Row y of the part (rows are asked for in order); null when a strip cannot be allocated.
    const uchar* row(int y) {
        if (bytes_)
            return photo_.constScanLine(part_.y() + y) + std::size_t(part_.x()) * bytes_;
        if (strip_.isNull() || y < stripTop_ || y >= stripTop_ + strip_.height()) {
            const int rows = std::max(
                1, int((std::int64_t(4) << 20) / (std::int64_t(std::max(1, part_.width())) * 4)));
            const int n = std::min(rows, part_.height() - y);
            strip_ = photo_.copy(QRect(part_.x(), part_.y() + y, part_.width(), n))
                         .convertToFormat(QImage::Format_RGB32);
            stripTop_ = y;
            if (strip_.isNull())
                return nullptr;
        }
        return strip_.constScanLine(y - stripTop_);
    }

private:
    const QImage& photo_;
    QRect part_;
    int bytes_ = 0;
    QImage strip_;
    int stripTop_ = 0;
};

// The part of the photo averaged down to width x height colour pixels, every target pixel the
// mean of the source area it covers. Bands of target rows are made on threads of their own; each
// band sums the same source pixels in whole numbers, so the result does not depend on the bands.
class Averager {
public:
    Averager(const QImage& photo, const QRect& part, int width, int height)
        : photo_(photo), part_(part), width_(width), height_(height),
          across_(shares(part.width(), width)), down_(shares(part.height(), height)),
          scale_(1.0 / (double(part.width()) * double(part.height()))),
          rowBytes_(SourceRows(photo, part).bytes()) {}

    QImage run() {
        out_ = largeImage(width_, height_);
        if (out_.isNull())
            noMemoryFor(width_, height_);
        bits_ = out_.bits();
        stride_ = out_.bytesPerLine();
        // Small pictures are not worth a thread.
        const std::int64_t work = std::int64_t(part_.width()) * part_.height();
        const int bands =
            work < (std::int64_t(1) << 20)
                ? 1
                : int(std::clamp<unsigned>(std::thread::hardware_concurrency(), 1u, 4u));
        std::vector<Band> band(static_cast<std::size_t>(bands));
        for (int i = 0; i < bands; ++i) {
            band[std::size_t(i)].first = int(std::int64_t(height_) * i / bands);
            band[std::size_t(i)].last = int(std::int64_t(height_) * (i + 1) / bands);
            band[std::size_t(i)].line.resize(std::size_t(width_) * 3);
            band[std::size_t(i)].rows.resize(std::size_t(width_) * 6);
        }
        std::vector<std::thread> threads;
        threads.reserve(band.size());
        for (std::size_t i = 1; i < band.size(); ++i) {
            try {
                threads.emplace_back([this, &band, i] { make(band[i]); });
            } catch (const std::system_error&) {
                make(band[i]); // no thread to be had: the band is made here
            }
        }
        make(band[0]);
        for (std::thread& t : threads)
            t.join();
        for (const Band& b : band)
            if (b.failed)
                noMemoryFor(width_, height_);
        return std::move(out_);
    }

private:
    struct Band {
        int first = 0; // target rows first to last - 1
        int last = 0;
        // One source row summed across, in units of 1 / (pw * width) of a target pixel.
        std::vector<std::uint64_t> line;
        // The target row being filled, and the one after it, in units of 1 / (pw * ph * width *
        // height).
        std::vector<std::uint64_t> rows;
        bool failed = false;
    };

    template <int Bytes>
    static void channels(const uchar* row, int i, std::uint64_t& r, std::uint64_t& g,
                         std::uint64_t& b) {
        if constexpr (Bytes == 3) {
            const uchar* p = row + std::size_t(i) * 3;
            r = p[0];
            g = p[1];
            b = p[2];
        } else {
            const QRgb p = reinterpret_cast<const QRgb*>(row)[i];
            r = std::uint64_t(qRed(p));
            g = std::uint64_t(qGreen(p));
            b = std::uint64_t(qBlue(p));
        }
    }

    template <int Bytes> void sumAcross(const uchar* source, std::uint64_t* line) const {
        const std::uint64_t width = std::uint64_t(width_);
        std::uint64_t carry[3] = {0, 0, 0};
        for (int x = 0; x < width_; ++x) {
            const int b = across_.begin[std::size_t(x)];
            const int e = across_.begin[std::size_t(x) + 1];
            std::uint64_t r = 0, g = 0, bl = 0;
            for (int i = b; i < e; ++i) {
                std::uint64_t pr, pg, pb;
                channels<Bytes>(source, i, pr, pg, pb);
                r += pr;
                g += pg;
                bl += pb;
            }
            // The last pixel's share of the next target pixel moves there.
            const std::uint64_t rest = across_.rest[std::size_t(x)];
            std::uint64_t lr = 0, lg = 0, lb = 0;
            if (rest > 0)
                channels<Bytes>(source, e - 1, lr, lg, lb);
            std::uint64_t* l = line + std::size_t(x) * 3;
            l[0] = r * width + carry[0] - lr * rest;
            l[1] = g * width + carry[1] - lg * rest;
            l[2] = bl * width + carry[2] - lb * rest;
            carry[0] = lr * rest;
            carry[1] = lg * rest;
            carry[2] = lb * rest;
        }
    }

    void finishRow(Band& band, int y) {
        QRgb* target = reinterpret_cast<QRgb*>(bits_ + std::size_t(y) * std::size_t(stride_));
        const std::uint64_t* sum = band.rows.data();
        // The sums stay far below 2^63: as signed numbers they give the same doubles, quicker.
        for (int x = 0; x < width_; ++x, sum += 3)
            target[x] = qRgb(int(double(std::int64_t(sum[0])) * scale_ + 0.5),
                             int(double(std::int64_t(sum[1])) * scale_ + 0.5),
                             int(double(std::int64_t(sum[2])) * scale_ + 0.5));
        const std::size_t half = band.rows.size() / 2;
        std::copy(band.rows.begin() + std::ptrdiff_t(half), band.rows.end(), band.rows.begin());
        std::fill(band.rows.begin() + std::ptrdiff_t(half), band.rows.end(), 0);
    }

    void make(Band& band) {
        if (rowBytes_ == 3)
            makeBand<3>(band);
        else
            makeBand<4>(band);
    }

    template <int Bytes> void makeBand(Band& band) {
        SourceRows source(photo_, part_);
        const std::size_t n = band.line.size();
        std::uint64_t* line = band.line.data();
        std::uint64_t* rows = band.rows.data();
        // The source row above the band's first target row gives it its share too.
        int y = down_.begin[std::size_t(band.first)];
        if (band.first > 0 && down_.rest[std::size_t(band.first) - 1] > 0)
            --y;
        const int end = down_.begin[std::size_t(band.last)];
        int current = band.first; // the target row that rows[0..] holds
        for (; y < end; ++y) {
            const uchar* pixels = source.row(y);
            if (!pixels) {
                band.failed = true;
                return;
            }
            sumAcross<Bytes>(pixels, line);
            if (y < down_.begin[std::size_t(band.first)]) {
                const std::uint64_t rest = down_.rest[std::size_t(band.first) - 1];
                for (std::size_t i = 0; i < n; ++i)
                    rows[i] += line[i] * rest;
                continue;
            }
            while (down_.begin[std::size_t(current) + 1] <= y)
                finishRow(band, current++);
            // The last source row of a target row gives its share of the next one there, unless
            // that row is another band's.
            const bool last = y == down_.begin[std::size_t(current) + 1] - 1;
            const std::uint64_t rest = last ? down_.rest[std::size_t(current)] : 0;
            const std::uint64_t whole = std::uint64_t(height_) - rest;
            for (std::size_t i = 0; i < n; ++i)
                rows[i] += line[i] * whole;
            if (rest > 0 && current + 1 < band.last)
                for (std::size_t i = 0; i < n; ++i)
                    rows[n + i] += line[i] * rest;
        }
        while (current < band.last)
            finishRow(band, current++);
    }

    const QImage& photo_;
    QRect part_;
    int width_;
    int height_;
    Shares across_;
    Shares down_;
    double scale_;
    int rowBytes_;
    QImage out_;
    uchar* bits_ = nullptr;
    qsizetype stride_ = 0;
};

QImage averagedDown(const QImage& photo, const QRect& part, int width, int height) {
    return Averager(photo, part, width, height).run();
}

} // namespace

PagePiece pieceOnPage(const QImage& photo, const PageRect& target, QSize page,
                      const ColourSpace* colour, double scale) {
    const double w = target.width();
    const double h = target.height();
    if (photo.isNull() || w <= 0 || h <= 0)
        return {};
    const QRectF onPage = QRectF(target.Left, target.Top, w, h)
                              .intersected(QRectF(0, 0, page.width(), page.height()));
    if (onPage.isEmpty())
        return {};

    // The photo pixels that reach the page, whole ones.
    const double sx = photo.width() / w;
    const double sy = photo.height() / h;
    const int x0 = std::max(0, int(std::floor((onPage.left() - target.Left) * sx)));
    const int y0 = std::max(0, int(std::floor((onPage.top() - target.Top) * sy)));
    const int x1 = std::min(photo.width(), int(std::ceil((onPage.right() - target.Left) * sx)));
    const int y1 = std::min(photo.height(), int(std::ceil((onPage.bottom() - target.Top) * sy)));
    if (x1 <= x0 || y1 <= y0)
        return {};
    PagePiece piece;
    piece.target =
        QRectF(target.Left + x0 / sx, target.Top + y0 / sy, (x1 - x0) / sx, (y1 - y0) / sy);
    const QRect part(x0, y0, x1 - x0, y1 - y0);

    const int deviceWidth = std::max(1, int(std::lround(piece.target.width() * scale)));
    const int deviceHeight = std::max(1, int(std::lround(piece.target.height() * scale)));
    const int width = std::min(part.width(), deviceWidth);
    const int height = std::min(part.height(), deviceHeight);
    const bool picture = scale < 1.0 && width * 2 <= part.width() && height * 2 <= part.height();
    if (picture) {
        // A small picture of the page, not the job: the quicker block averaging of the previews.
        piece.image = opaqueColour(
            scaledPicture(part == photo.rect() ? photo : photo.copy(part), QSize(width, height)));
        if (piece.image.isNull())
            noMemoryFor(width, height);
    } else if (width < part.width() || height < part.height()) {
        piece.image = averagedDown(photo, part, width, height);
    } else {
        // No more pixels than the page gives them: the part as it is, in colour.
        piece.image = opaqueColour(part == photo.rect() ? photo : photo.copy(part));
        if (piece.image.isNull())
            noMemoryFor(width, height);
    }
    if (colour) {
        colour->toSrgb(piece.image);
        if (piece.image.isNull())
            noMemoryFor(width, height);
    }
    return piece;
}

void drawPiece(QPainter& canvas, const PagePiece& piece, QSize page) {
    if (piece.image.isNull())
        return;
    canvas.save();
    canvas.setClipRect(QRect(QPoint(0, 0), page));
    canvas.setRenderHint(QPainter::SmoothPixmapTransform);
    canvas.drawImage(piece.target, piece.image);
    canvas.restore();
}

void drawStretched(QPainter& canvas, const PageRect& target, QSize page, const QImage& photo,
                   const ColourSpace* colour, double scale) {
    drawPiece(canvas, pieceOnPage(photo, target, page, colour, scale), page);
}

QImage pagePicture(const QImage& photo, const ColourSpace* colour, const PageRect& target,
                   QSize paper, const QRect& printable, QSize maxSize) {
    if (paper.isEmpty() || maxSize.isEmpty())
        return QImage();
    // The paper's frame and a little ground around it; the paper keeps its proportions.
    constexpr int Ground = 4;
    const QSizeF room(maxSize.width() - 2 * Ground, maxSize.height() - 2 * Ground);
    const double scale = std::min(room.width() / paper.width(), room.height() / paper.height());
    if (!(scale > 0))
        return QImage();
    const QSize shown(std::max(1, int(std::lround(paper.width() * scale))),
                      std::max(1, int(std::lround(paper.height() * scale))));
    QImage picture(shown + QSize(2 * Ground, 2 * Ground), QImage::Format_RGB32);
    picture.fill(QColor(0xd0, 0xd0, 0xd0));
    QPainter p(&picture);
    const QRectF sheet(Ground, Ground, shown.width(), shown.height());
    p.fillRect(sheet, Qt::white);
    // Device pixels of the printable area onto the picture.
    p.save();
    p.translate(sheet.topLeft());
    p.scale(double(shown.width()) / paper.width(), double(shown.height()) / paper.height());
    p.translate(printable.topLeft());
    drawStretched(p, target, printable.size(), photo, colour, scale);
    p.restore();
    if (printable != QRect(QPoint(0, 0), paper)) {
        const double sx = double(shown.width()) / paper.width();
        const double sy = double(shown.height()) / paper.height();
        const QRectF area(sheet.left() + printable.left() * sx, sheet.top() + printable.top() * sy,
                          printable.width() * sx, printable.height() * sy);
        p.setPen(QPen(QColor(0x30, 0x60, 0xc0), 1, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(area.adjusted(0.5, 0.5, -0.5, -0.5));
    }
    p.setPen(QPen(QColor(0x60, 0x60, 0x60), 1));
    p.drawRect(sheet.adjusted(-0.5, -0.5, 0.5, 0.5));
    p.end();
    return picture;
}

} // namespace corvane
