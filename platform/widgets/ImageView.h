#pragma once
// A picture control: holds its own copy of a bitmap and shows it at its own size, or scaled to
// fit with its proportions kept, enlarged or shrunk (centred or anchored top-left). A control that
// sizes itself to its picture takes the picture's size. The scaled form is made once per picture
// and size and kept with the picture (a small cache shared by every control, keyed by the pixels'
// identity), so repaints, and showing the same picture again, only copy it. The scaled form of a
// large picture is made beside the window (platform/widgets/BesideWindow.h) when the picture is
// set, or, when the control's size changes later, after the repaint that finds it missing.
//
// On a screen of more device pixels than layout pixels the picture is scaled to the device pixels
// it covers there and drawn one pixel on one device pixel; a picture the program draws itself is
// drawn at that size instead (setDrawing). At one device pixel per layout pixel it is shown as
// it always was.

#include "platform/pixels/Bitmap.h"

#include <QImage>
#include <QWidget>

#include <functional>

class QPainter;

namespace corvane {

class ImageView : public QWidget {
    Q_OBJECT
public:
    explicit ImageView(QWidget* parent = nullptr);

    void setProportional(bool on) {
        proportional_ = on;
        invalidate();
    }
    void setCenter(bool on) {
        center_ = on;
        invalidate();
    }
    void setAutoSize(bool on) { autoSize_ = on; }
    // The colour of the bottom-left pixel is see-through.
    void setTransparent(bool on) {
        transparent_ = on;
        invalidate();
    }

    // Shows a copy of the bitmap (pixels are shared until either side is written). A large
    // picture's scaled form is made before this returns, beside the window.
    void setPicture(const Bitmap& bitmap);
    void setPicture(const QImage& image);
    void clearPicture();
    // The picture as the program draws it at a size in pixels: used in place of scaling the
    // picture where the screen has more device pixels than layout pixels. Setting the picture
    // again forgets it.
    void setDrawing(std::function<QImage(QSize)> drawing);
    bool hasPicture() const { return hasPicture_; }
    const Bitmap& picture() const { return picture_; }

    // Where the picture is drawn inside the control, in control pixels.
    QRect pictureRect() const;
    // The device pixels wholly inside that rect on a painter's device.
    static QRect deviceRect(const QPainter& painter, const QRect& rect);

    // Pictures of more pixels than this are scaled beside the window.
    static constexpr qint64 besideWindowPixels = qint64(1) << 20;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void invalidate();
    // The picture as shown at this size (scaled and masked as the settings say).
    QImage shownAt(QSize size);
    // Whether the picture is shown at this size other than as it is.
    bool needsScaling(QSize size) const;
    static bool scaledBesideWindow(const QImage& image);
    // Whether the picture's shown form at this size is at hand.
    bool shownReady(QSize size) const;
    // Makes the shown form at the control's present size beside the window, when the picture is
    // large and the form is not at hand.
    void prepareShown();
    // The size the picture is shown at: the control pixels of its place, or the device pixels of
    // it where the last repaint found more than one per control pixel.
    QSize shownSize() const;
    // The picture to scale for a size: the picture itself, or the program's drawing of it.
    const QImage& sourceFor(QSize size);

    Bitmap picture_;
    bool hasPicture_ = false;
    bool proportional_ = false;
    bool center_ = false;
    bool autoSize_ = false;
    bool transparent_ = false;
    bool preparing_ = false;
    bool prepareQueued_ = false;
    QImage shown_;
    qint64 shownKey_ = 0;
    QSize shownSize_;
    QSize deviceSize_; // of the last repaint at more than one device pixel per control pixel
    std::function<QImage(QSize)> drawing_;
    QImage drawn_;
};

// Draws an image with one of its pixels on one device pixel of the painter's device, its top-left
// corner at the device pixel at.
void drawOnDevicePixels(QPainter& painter, QPoint at, QImage image);

// The picture scaled to size, smoothly; large reductions first average blocks of pixels, reading
// each pixel of the full-size picture once and never converting it as a whole.
QImage scaledPicture(const QImage& picture, QSize size);

// A list of pictures of one size.
class ImageList {
public:
    ImageList(int width, int height) : width_(width), height_(height) {}
    int width() const { return width_; }
    int height() const { return height_; }
    int count() const { return int(images_.size()); }
    void add(const QImage& image);
    // Draws picture `index` into target, which takes the list's size.
    void draw(int index, Bitmap& target) const;

private:
    int width_;
    int height_;
    QList<QImage> images_;
};

} // namespace corvane
