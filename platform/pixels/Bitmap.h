#pragma once
// A bitmap: pixels plus a pixel format given in bits per pixel (1, 4, 8, 16, 24 or 32).
// Pixels are held in a QImage; copies share them until one side is written.
// A new bitmap is empty (0 x 0) in the display's colour format. Width and height can be set
// separately (a 5 x 0 bitmap exists, it just has no pixels); pixels that a resize adds are white.

#include "platform/pixels/Colour.h"

#include <QImage>
#include <cstdint>

namespace corvane {

class Bitmap {
public:
    Bitmap();

    int width() const { return width_; }
    int height() const { return height_; }
    bool isEmpty() const { return width_ <= 0 || height_ <= 0; }
    int bitsPerPixel() const { return bpp_; }

    // The colour format of the display, in bits per pixel; new bitmaps take it.
    static int displayBitsPerPixel();

    // Changes the pixel format; existing pixels are converted.
    void setBitsPerPixel(int bpp);
    // Resize; the kept part stays where it was, new pixels are white. A size whose pixel data
    // cannot be allocated (or would exceed the 2 GiB bound) throws Error and leaves the bitmap as
    // it was.
    void setWidth(int w);
    void setHeight(int h);
    void setSize(int w, int h);

    // Draws src at its own size with its top-left corner at (x, y); what falls outside is clipped.
    void draw(int x, int y, const Bitmap& src);

    // Takes a copy of other: size, format, pixels (shared until written) and colour space.
    void assign(const Bitmap& other);

    // What the pixel values mean: null for untagged pixels (taken as sRGB). The pixels stay as
    // the file gave them; the colour space is applied where they are shown or printed.
    const ColourSpaceRef& colourSpace() const { return colour_; }
    void setColourSpace(ColourSpaceRef space) { colour_ = std::move(space); }
    // The pixels in sRGB: image() itself for untagged pixels, else a converted copy.
    QImage srgbImage() const { return inSrgb(image_, colour_.get()); }

    // Adopts decoded pixels with the pixel format they stand for. image may be null only for an
    // empty bitmap; otherwise its size becomes the bitmap's size.
    void setImage(const QImage& image, int bitsPerPixel);

    // The pixels (a null image when the bitmap is empty). Its QImage format follows the pixel
    // format: 1 Mono, 4 and 8 Indexed8, 16 RGB16 or RGB555, 24 RGB888, 32 RGB32 or ARGB32.
    const QImage& image() const { return image_; }
    // Writable access for code that fills pixels in place (detaches shared pixels).
    QImage& pixels() { return image_; }

    // The pixels are complete: from here on they are only read (whatever writes the bitmap's
    // pixels, or a copy's, writes a copy of them), and the pixel store may move them to the disk
    // as memory runs short. Changes nothing while another image shares the pixels.
    void finishPixels();

    // The QImage format used for a pixel format.
    static QImage::Format formatFor(int bpp);
    // Throws the error of a size that cannot be had when a bitmap of w x h pixels at bpp bits per
    // pixel would exceed the bound on pixel data (or has a negative side); allocates nothing.
    static void checkSize(int w, int h, int bpp);
    // Pixels of the given size and QImage format, their content left to the caller (a decoder
    // that writes every one); throws the same error as setSize when they cannot be had.
    static QImage uninitializedImage(int w, int h, QImage::Format format);
    // Bytes of pixel data a bitmap of this size and format needs (rows padded to 4 bytes).
    static std::int64_t pixelBytes(int w, int h, int bpp);
    // The largest pixel data a bitmap may hold.
#ifdef CORVANE_MAX_PIXEL_BYTES
    // A smaller bound for builds that explore bad files rather than large pictures.
    static constexpr std::int64_t maxPixelBytes = CORVANE_MAX_PIXEL_BYTES;
#else
    static constexpr std::int64_t maxPixelBytes = std::int64_t(1) << 31;
#endif

private:
    // A new image of the given size in the current format, every pixel white.
    QImage makeWhite(int w, int h) const;

    QImage image_;
    ColourSpaceRef colour_;
    int width_ = 0;
    int height_ = 0;
    int bpp_;
};

} // namespace corvane
