#pragma once
// JPEG decoding with libjpeg, from a file held whole in memory. The settings are fixed: full size,
// the floating-point inverse DCT, fancy upsampling and block smoothing. A one-component (grey)
// file goes through the codec's one-pass quantizer to 236 grey levels with Floyd-Steinberg
// dithering; colour files may be quantized likewise to 236 colours (two-pass). Four-component
// files (CMYK, YCCK) are converted to RGB. The codec's warnings are ignored; its errors throw
// Error("JPEG error #N") with the codec's message code. A file of more than maxJpegScans scans
// throws Error(jpegTooManyScansText()).

#include "platform/pixels/Colour.h"

#include <QByteArray>
#include <QImage>
#include <memory>

namespace corvane {

class JpegDecoder {
public:
    // Reads the header. data must outlive the decoder.
    explicit JpegDecoder(const QByteArray& data);
    ~JpegDecoder();
    JpegDecoder(const JpegDecoder&) = delete;
    JpegDecoder& operator=(const JpegDecoder&) = delete;

    int width() const;
    int height() const;
    // The orientation (1 to 8) of the file's first Exif block; 1 without one.
    int orientation() const;
    // The ICC profile of the file's APP2 segments; empty without a whole one
    // (assembleJpegIccProfile).
    QByteArray iccProfile() const;
    // What the file's colour numbers are: grey, CMYK (or YCCK), or else RGB.
    ColourModel colourModel() const;

    enum class Output {
        Rgb888,  // RGB, 8 bits per channel; quantized pixels expanded through the colour map
        Indexed, // quantized pixels kept as indexes into the codec's colour map (Indexed8)
    };

    // Decodes the whole image, once. quantizeColour sends colour files through the 236-colour
    // quantizer too. Indexed output is given only for quantized pixels; otherwise Rgb888.
    // A size whose pixels cannot be had throws the bitmap's error before anything is allocated.
    // An orientation of 2 to 8 (see orientedImage) moves the pixels as they are decoded, each
    // kept as the codec gives it; 5 to 8 swap width and height.
    // A CMYK file is turned into RGB through cmyk, the file's own profile, when one is given (its
    // inks become the colours they print, in sRGB), and by the plain ink formula otherwise.
    QImage decode(bool quantizeColour, Output output, int orientation = 1,
                  const ColourSpace* cmyk = nullptr);

private:
    struct State;
    std::unique_ptr<State> d;
};

// The message of a codec error, as the user sees it.
QString jpegErrorText(int messageCode);

// The most scans a file may have; the decoding of a file with more ends in an error.
constexpr int maxJpegScans = 100;
// The message of a file with more scans than that.
QString jpegTooManyScansText();

} // namespace corvane
