#pragma once
// Drawing a photo stretched into its rectangle on the printer page.

#include "print/Placement.h"

#include <QImage>
#include <QRectF>
#include <QSize>

class QPainter;

namespace corvane {

// The part of a photo that lands on the page and the rectangle it fills there. The part is cut
// to whole photo pixels that reach the page, and scaled down (smoothly) along each side where it
// holds more pixels than the page gives it, so a job never carries more pixels than can print.
// The image has no transparency. Empty when nothing of the photo reaches the page. The photo is
// never converted whole: the part is read in strips, each turned into colour on its own, and only
// the result is held in colour. When the result's pixels cannot be allocated, throws "Not enough
// memory for a bitmap of W x H pixels" with the result's size.
struct PagePiece {
    QImage image;
    QRectF target;
};

PagePiece pieceOnPage(const QImage& photo, const PageRect& target, QSize page);

// Draws the whole photo scaled to fill target exactly; what falls outside the page is clipped.
void drawStretched(QPainter& canvas, const PageRect& target, QSize page, const QImage& photo);

} // namespace corvane
