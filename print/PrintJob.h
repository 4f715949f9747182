#pragma once
// Drawing a photo stretched into its rectangle on the printer page.

#include "platform/pixels/Colour.h"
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
// A photo with a colour space is turned into sRGB after it has been scaled down, so no more pixels
// are converted than reach the page. scale is the size of an output pixel's side in device pixels'
// sides (1 for the printer itself, less for a small picture of the page): the part is scaled to
// target's size times scale, while target stays in device pixels. A picture (scale below 1) that
// takes a photo down by half or more is made with the previews' block averaging, which is quicker
// and as good at that size.
struct PagePiece {
    QImage image;
    QRectF target;
};

PagePiece pieceOnPage(const QImage& photo, const PageRect& target, QSize page,
                      const ColourSpace* colour = nullptr, double scale = 1.0);

// Draws a piece into its rectangle of the page; what falls outside the page is clipped. canvas is
// in device pixels of the printable area.
void drawPiece(QPainter& canvas, const PagePiece& piece, QSize page);

// Draws the whole photo scaled to fill target exactly, in sRGB; what falls outside the page is
// clipped. canvas is in device pixels; scale as for pieceOnPage (the canvas's own scale to its
// pixels).
void drawStretched(QPainter& canvas, const PageRect& target, QSize page, const QImage& photo,
                   const ColourSpace* colour = nullptr, double scale = 1.0);

// A picture of the page as it will print, at most maxSize: the paper (paper, in device pixels)
// white on a grey ground with a frame, the printable area (printable, its place on the paper)
// marked by a dashed line unless it is the whole paper, and the photo drawn into target (device
// pixels of the printable area) the way the job draws it, in sRGB.
QImage pagePicture(const QImage& photo, const ColourSpace* colour, const PageRect& target,
                   QSize paper, const QRect& printable, QSize maxSize);

} // namespace corvane
