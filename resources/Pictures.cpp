/*
 * Paints the window's pictures with QPainter when asked, so no image files are read. The public
 * functions share three helpers that draw a landscape photo, a sheet of paper and a measuring
 * arrow. Every one but the icon goes through Canvas, which picks the image's size and scales the
 * painter, so that drawing code uses layout coordinates throughout. A new QImage holds undefined
 * pixels, so each function first fills or paints the whole area. The icon works on its own 32-unit
 * grid instead, and the About picture reuses it.
 */
#include "resources/Pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace corvane::pictures {

namespace {

const QColor paperShadow(0, 0, 0, 60);
const QColor sky1(70, 140, 220), sky2(180, 220, 250);
const QColor hill1(60, 150, 70), hill2(30, 100, 45);
const QColor sun(255, 200, 60);

// A little landscape photo: sky, sun and two hills, filling r.
void drawPhoto(QPainter& p, const QRectF& r) {
    p.save();
    // Keeps the sun and hills inside r; restore() below lifts the clip before the outline is
    // drawn.
    p.setClipRect(r);
    QLinearGradient sky(r.topLeft(), r.bottomLeft());
    sky.setColorAt(0, sky1);
    sky.setColorAt(1, sky2);
    p.fillRect(r, sky);
    p.setPen(Qt::NoPen);
    p.setBrush(sun);
    // The shorter side sets the sun's radius, so it stays round in any shape of r: 72 x 52 gives
    // 52 * 0.13 = 6.76.
    const double s = std::min(r.width(), r.height());
    p.drawEllipse(QPointF(r.left() + r.width() * 0.72, r.top() + r.height() * 0.3), s * 0.13,
                  s * 0.13);
    QPainterPath back;
    back.moveTo(r.left(), r.bottom());
    back.cubicTo(r.left() + r.width() * 0.25, r.top() + r.height() * 0.35,
                 r.left() + r.width() * 0.55, r.top() + r.height() * 0.55, r.right(),
                 r.top() + r.height() * 0.6);
    back.lineTo(r.right(), r.bottom());
    back.closeSubpath();
    p.setBrush(hill1);
    p.drawPath(back);
    QPainterPath front;
    front.moveTo(r.left(), r.top() + r.height() * 0.8);
    front.cubicTo(r.left() + r.width() * 0.4, r.top() + r.height() * 0.6,
                  r.left() + r.width() * 0.7, r.top() + r.height() * 0.95, r.right(),
                  r.top() + r.height() * 0.75);
    front.lineTo(r.right(), r.bottom());
    front.lineTo(r.left(), r.bottom());
    front.closeSubpath();
    p.setBrush(hill2);
    p.drawPath(front);
    p.restore();
    p.setPen(QPen(QColor(40, 40, 40), 1));
    // These settings come after restore(), so the caller's painter keeps this pen and the empty
    // brush. iconImage relies on that: its last drawRect would otherwise be filled with the green
    // of the lamp.
    p.setBrush(Qt::NoBrush);
    // A one-unit outline reaches one unit past the rectangle's width and height, hence the -1 to
    // stay within r.
    p.drawRect(r.adjusted(0, 0, -1, -1));
}

// A sheet of paper with a drop shadow, centred in an area.
QRectF drawPaper(QPainter& p, const QRectF& area, double aspect) {
    // Height decides first, and width takes over if the sheet gets too wide. At A4 proportions an
    // area of 200 x 200 gives 121.6 x 172; one of 100 x 200 would need 121.6 too, so it is cut to
    // 80 x 113.1.
    double h = area.height() * 0.86;
    double w = h * aspect;
    if (w > area.width() * 0.8) {
        w = area.width() * 0.8;
        h = w / aspect;
    }
    const QRectF paper(area.center().x() - w / 2, area.center().y() - h / 2, w, h);
    p.fillRect(paper.translated(3, 3), paperShadow);
    p.fillRect(paper, Qt::white);
    p.setPen(QPen(QColor(120, 120, 120), 1));
    p.drawRect(paper);
    return paper;
}

// A measuring arrow with end bars.
void drawDimension(QPainter& p, QPointF a, QPointF b) {
    p.setPen(QPen(QColor(200, 40, 40), 1.5));
    p.drawLine(a, b);
    const QPointF d = b - a;
    // The line's direction turned by a right angle and brought to length 4, so each end bar is 8
    // long: d = (30, 40) gives n = (-3.2, 2.4). The lower bound avoids dividing by zero when a and
    // b coincide.
    const QPointF n = QPointF(-d.y(), d.x()) / std::max(1e-9, std::hypot(d.x(), d.y())) * 4;
    p.drawLine(a - n, a + n);
    p.drawLine(b - n, b + n);
}

// An image for a picture of a layout size drawn at a size in pixels (the layout size when none is
// given), and its painter, scaled from layout pixels to those.
struct Canvas {
    // A default QSize is empty, as is one with a side of zero or less; both select the layout
    // size.
    Canvas(QSize layout, QSize pixels, QImage::Format format)
        : image(pixels.isEmpty() ? layout : pixels, format), layout(layout) {}
    // Call it before drawing anything in layout coordinates. The two axes scale separately, so
    // pixels of other proportions stretch the picture.
    void begin(QPainter& p) const {
        if (image.size() != layout)
            p.scale(double(image.width()) / layout.width(),
                    double(image.height()) / layout.height());
    }
    QImage image;
    QSize layout;
};

} // namespace

QImage iconImage(int size) {
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // One grid unit in pixels: 0.5 at size 16, 2 at size 64.
    const double u = size / 32.0;
    // A printer body with a photo coming out of it.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 64, 72));
    p.drawRoundedRect(QRectF(2 * u, 13 * u, 28 * u, 12 * u), 2.5 * u, 2.5 * u);
    p.setBrush(QColor(95, 100, 110));
    p.drawRoundedRect(QRectF(6 * u, 9 * u, 20 * u, 6 * u), 1.5 * u, 1.5 * u);
    p.setBrush(QColor(120, 220, 120));
    p.drawEllipse(QPointF(26 * u, 17 * u), 1.2 * u, 1.2 * u);
    const QRectF photo(8 * u, 18 * u, 16 * u, 13 * u);
    p.fillRect(photo, Qt::white);
    drawPhoto(p, photo.adjusted(1.2 * u, 1.2 * u, -1.2 * u, -1.2 * u));
    const QRectF back(9 * u, 1 * u, 14 * u, 9 * u);
    p.fillRect(back, QColor(245, 245, 245));
    // The outline never gets thinner than a pixel: at size 16, 0.6 * u is only 0.3.
    p.setPen(QPen(QColor(150, 150, 150), std::max(1.0, 0.6 * u)));
    p.drawRect(back);
    return img;
}

QIcon applicationIcon() {
    QIcon icon;
    // Each size is drawn afresh, not scaled from another. QPixmap needs the application object to
    // exist already.
    for (int size : {16, 32, 48, 64, 128, 256})
        icon.addPixmap(QPixmap::fromImage(iconImage(size)));
    return icon;
}

QImage watermark(QSize pixels) {
    Canvas c(QSize(120, 329), pixels, QImage::Format_RGB888);
    QImage& img = c.image;
    QPainter p(&img);
    c.begin(p);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 329);
    g.setColorAt(0, QColor(30, 70, 140));
    g.setColorAt(1, QColor(90, 150, 220));
    p.fillRect(QRect(QPoint(0, 0), c.layout), g);
    // A fan of three photos.
    const double angles[3] = {-14, 4, 20};
    for (int i = 0; i < 3; ++i) {
        p.save();
        // The origin moves to the photo's centre, so it turns about itself. Centres lie 48 apart
        // and frames are 60 high, so each photo overlaps the one before.
        p.translate(60, 150 + i * 48);
        p.rotate(angles[i]);
        const QRectF frame(-40, -30, 80, 60);
        p.fillRect(frame.translated(3, 3), QColor(0, 0, 0, 70));
        p.fillRect(frame, Qt::white);
        drawPhoto(p, frame.adjusted(4, 4, -4, -4));
        p.restore();
    }
    return img;
}

QImage logo(QSize pixels) {
    Canvas c(QSize(38, 32), pixels, QImage::Format_RGB888);
    QImage& img = c.image;
    // Antialiasing stays off in this picture and in duplicateIcon: edges blended with this colour
    // would no longer match it and would show as a fringe.
    img.fill(QColor(255, 0, 255)); // the see-through colour
    QPainter p(&img);
    c.begin(p);
    const QRectF back(4, 2, 26, 20);
    p.fillRect(back, Qt::white);
    p.setPen(QColor(90, 90, 90));
    p.drawRect(back);
    drawPhoto(p, back.adjusted(2, 2, -2, -2));
    const QRectF front(10, 10, 26, 20);
    p.fillRect(front, Qt::white);
    p.setPen(QColor(60, 60, 60));
    p.drawRect(front);
    drawPhoto(p, front.adjusted(2, 2, -2, -2));
    // Painting has to end before the pixel below is written directly.
    p.end();
    img.setPixelColor(0, img.height() - 1, QColor(255, 0, 255));
    return img;
}

QImage duplicateIcon(QSize pixels) {
    Canvas c(QSize(16, 16), pixels, QImage::Format_RGB888);
    QImage& img = c.image;
    img.fill(QColor(255, 0, 255));
    QPainter p(&img);
    c.begin(p);
    for (int i = 0; i < 4; ++i) {
        // Two columns 8 apart and two rows 7 apart; i = 3 starts at (9, 8). The left column and
        // bottom rows stay uncovered, so the bottom-left pixel keeps the see-through colour.
        const QRect cell(1 + (i % 2) * 8, 1 + (i / 2) * 7, 6, 5);
        p.fillRect(cell, QColor(70, 140, 220));
        p.fillRect(QRect(cell.left(), cell.top() + 3, 6, 2), QColor(60, 150, 70));
        p.setPen(QColor(40, 40, 40));
        p.drawRect(cell.adjusted(0, 0, -1, -1));
    }
    return img;
}

QImage printTypeIllustration(int printType, int width, int height, QSize pixels) {
    Canvas c(QSize(width, height), pixels, QImage::Format_RGB32);
    QImage& img = c.image;
    img.fill(QColor(236, 233, 216));
    QPainter p(&img);
    c.begin(p);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF paper = drawPaper(p, QRectF(QPointF(0, 0), QSizeF(c.layout)), 210.0 / 297.0);
    const QRectF inner = paper.adjusted(6, 6, -6, -6);
    switch (printType) {
    case 0: { // largest size that keeps the proportions, centred
        const double h = inner.width() * 3.0 / 4.0;
        const QRectF photo(inner.left(), inner.center().y() - h / 2, inner.width(), h);
        drawPhoto(p, photo);
        drawDimension(p, QPointF(inner.left(), photo.top() - 4),
                      QPointF(inner.right(), photo.top() - 4));
        break;
    }
    case 1: // stretched over the whole page
        drawPhoto(p, inner);
        break;
    // Also takes any value other than 0 and 1.
    default: { // exact dimensions
        const QRectF photo(inner.left() + inner.width() * 0.2, inner.top() + inner.height() * 0.25,
                           inner.width() * 0.6, inner.height() * 0.35);
        drawPhoto(p, photo);
        // The arrows run 6 away from the photo and their bars reach 4 back, leaving a gap of 2.
        drawDimension(p, QPointF(photo.left(), photo.bottom() + 6),
                      QPointF(photo.right(), photo.bottom() + 6));
        drawDimension(p, QPointF(photo.right() + 6, photo.top()),
                      QPointF(photo.right() + 6, photo.bottom()));
        break;
    }
    }
    return img;
}

QImage aboutPicture(QSize pixels) {
    Canvas c(QSize(291, 273), pixels, QImage::Format_RGB888);
    QImage& img = c.image;
    img.fill(Qt::white);
    QPainter p(&img);
    c.begin(p);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient glow(145, 136, 140);
    glow.setColorAt(0, QColor(225, 238, 252));
    glow.setColorAt(1, Qt::white);
    p.fillRect(QRect(QPoint(0, 0), c.layout), glow);
    // The icon drawn at the pixels it covers.
    const int iconPixels = qRound(200.0 * img.width() / c.layout.width());
    if (iconPixels == 200)
        p.drawImage(QPointF(45, 30), iconImage(200));
    else
        p.drawImage(QRectF(45, 30, 200, 200), iconImage(iconPixels));
    return img;
}

} // namespace corvane::pictures
