#pragma once
// JPEG decoding with libjpeg, from a file held whole in memory. The settings are fixed: full size,
// the floating-point inverse DCT, fancy upsampling and block smoothing. A one-component (grey)
// file goes through the codec's one-pass quantizer to 236 grey levels with Floyd-Steinberg
// dithering; colour files may be quantized likewise to 236 colours (two-pass). Four-component
// files (CMYK, YCCK) are converted to RGB. The codec's warnings are ignored; its errors throw
// Error("JPEG error #N") with the codec's message code.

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

    enum class Output {
        Rgb888,  // RGB, 8 bits per channel; quantized pixels expanded through the colour map
        Indexed, // quantized pixels kept as indexes into the codec's colour map (Indexed8)
    };

    // Decodes the whole image, once. quantizeColour sends colour files through the 236-colour
    // quantizer too. Indexed output is given only for quantized pixels; otherwise Rgb888.
    // A size whose pixels cannot be had throws the bitmap's error before anything is allocated.
    QImage decode(bool quantizeColour, Output output);

private:
    struct State;
    std::unique_ptr<State> d;
};

// The message of a codec error, as the user sees it.
QString jpegErrorText(int messageCode);

} // namespace corvane
