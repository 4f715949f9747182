#include "print/PrintJob.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace corvane {

PagePiece pieceOnPage(const QImage& photo, const PageRect& target, QSize page) {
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
    QImage image = part == photo.rect() ? photo : photo.copy(part);

    // Colour pixels without transparency: a stretched draw of a bitmap ignores any alpha, and a
    // one-bit image must not become a stencil.
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_RGB888)
        image = image.convertToFormat(QImage::Format_RGB32);

    const int deviceWidth = std::max(1, int(std::lround(piece.target.width())));
    const int deviceHeight = std::max(1, int(std::lround(piece.target.height())));
    const int width = std::min(image.width(), deviceWidth);
    const int height = std::min(image.height(), deviceHeight);
    if (width < image.width() || height < image.height())
        image = image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    piece.image = image;
    return piece;
}

void drawStretched(QPainter& canvas, const PageRect& target, QSize page, const QImage& photo) {
    const PagePiece piece = pieceOnPage(photo, target, page);
    if (piece.image.isNull())
        return;
    canvas.save();
    canvas.setClipRect(QRect(QPoint(0, 0), page));
    canvas.setRenderHint(QPainter::SmoothPixmapTransform);
    canvas.drawImage(piece.target, piece.image);
    canvas.restore();
}

} // namespace corvane
