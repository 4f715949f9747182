#include "print/PrintJob.h"

#include "platform/Errors.h"
#include "platform/ImageView.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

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

// The part of the photo averaged down to width x height colour pixels, every target pixel the
// mean of the source area it covers. The part is read in strips of a few megabytes, each turned
// into colour pixels on its own, so the photo is never converted whole.
QImage averagedDown(const QImage& photo, const QRect& part, int width, int height) {
    QImage out(width, height, QImage::Format_RGB32);
    if (out.isNull())
        noMemoryFor(width, height);
    const int pw = part.width();
    const int ph = part.height();
    const Shares across = shares(pw, width);
    const Shares down = shares(ph, height);
    // One source row summed across, in units of 1 / (pw * width) of a target pixel.
    std::vector<std::uint64_t> line(std::size_t(width) * 3);
    // The target row being filled, and the one after it, in units of 1 / (pw * ph * width *
    // height).
    std::vector<std::uint64_t> rows(std::size_t(width) * 6);
    const double scale = 1.0 / (double(pw) * double(ph));

    const auto sumAcross = [&](const QRgb* source) {
        std::uint64_t carry[3] = {0, 0, 0};
        for (int x = 0; x < width; ++x) {
            const int b = across.begin[std::size_t(x)];
            const int e = across.begin[std::size_t(x) + 1];
            std::uint64_t r = 0, g = 0, bl = 0;
            for (int i = b; i < e; ++i) {
                const QRgb p = source[i];
                r += std::uint64_t(qRed(p));
                g += std::uint64_t(qGreen(p));
                bl += std::uint64_t(qBlue(p));
            }
            std::uint64_t* l = &line[std::size_t(x) * 3];
            l[0] = r * std::uint64_t(width) + carry[0];
            l[1] = g * std::uint64_t(width) + carry[1];
            l[2] = bl * std::uint64_t(width) + carry[2];
            // The last pixel's share of the next target pixel moves there.
            const std::uint64_t rest = across.rest[std::size_t(x)];
            const QRgb last = e > b ? source[e - 1] : 0;
            carry[0] = std::uint64_t(qRed(last)) * rest;
            carry[1] = std::uint64_t(qGreen(last)) * rest;
            carry[2] = std::uint64_t(qBlue(last)) * rest;
            l[0] -= carry[0];
            l[1] -= carry[1];
            l[2] -= carry[2];
        }
    };
    const auto finishRow = [&](int y) {
        QRgb* target = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const std::uint64_t* sum = &rows[std::size_t(x) * 3];
            target[x] = qRgb(int(double(sum[0]) * scale + 0.5), int(double(sum[1]) * scale + 0.5),
                             int(double(sum[2]) * scale + 0.5));
        }
        std::copy(rows.begin() + width * 3, rows.end(), rows.begin());
        std::fill(rows.begin() + width * 3, rows.end(), 0);
    };

    const int stripRows = std::max(1, int((std::int64_t(4) << 20) / (std::int64_t(pw) * 4)));
    int current = 0; // the target row that rows[0..] holds
    for (int top = 0; top < ph; top += stripRows) {
        const int n = std::min(stripRows, ph - top);
        const QImage strip = photo.copy(QRect(part.x(), part.y() + top, pw, n))
                                 .convertToFormat(QImage::Format_RGB32);
        if (strip.isNull())
            noMemoryFor(width, height);
        for (int r = 0; r < n; ++r) {
            sumAcross(reinterpret_cast<const QRgb*>(strip.constScanLine(r)));
            const int y = top + r;
            while (down.begin[std::size_t(current) + 1] <= y)
                finishRow(current++);
            // The last source row of a target row gives its share of the next one there.
            const bool last = y == down.begin[std::size_t(current) + 1] - 1;
            const std::uint64_t rest = last ? down.rest[std::size_t(current)] : 0;
            const std::uint64_t whole = std::uint64_t(height) - rest;
            for (std::size_t i = 0; i < line.size(); ++i)
                rows[i] += line[i] * whole;
            if (rest > 0)
                for (std::size_t i = 0; i < line.size(); ++i)
                    rows[line.size() + i] += line[i] * rest;
        }
    }
    while (current < height)
        finishRow(current++);
    return out;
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

void drawStretched(QPainter& canvas, const PageRect& target, QSize page, const QImage& photo,
                   const ColourSpace* colour, double scale) {
    const PagePiece piece = pieceOnPage(photo, target, page, colour, scale);
    if (piece.image.isNull())
        return;
    canvas.save();
    canvas.setClipRect(QRect(QPoint(0, 0), page));
    canvas.setRenderHint(QPainter::SmoothPixmapTransform);
    canvas.drawImage(piece.target, piece.image);
    canvas.restore();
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
