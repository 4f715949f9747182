#pragma once
// What a photo's pixel values mean, and turning them into sRGB, the colours a screen and the print
// system take untagged pixels to be in. A colour space is made from an ICC profile (embedded in a
// photo file) or from the primaries and gammas of a calibrated RGB bitmap; it is shared by every
// bitmap made from the photo, and frees itself with the last of them.
//
// Conversions go through Little CMS 2, with a context of the program's own whose error handler
// records the message and lets the call fail (it never ends the program): relative colorimetric
// intent with black-point compensation. Each kind of conversion is built once per colour space, on
// first use, and serves every later call from any thread.
//
// Photos with no colour space (untagged) and photos whose colour space is sRGB in effect are
// never converted: the functions that make a colour space give null for them, so they cost
// nothing and keep their pixels bit for bit.

#include <QByteArray>
#include <QImage>
#include <QString>
#include <memory>
#include <mutex>

namespace corvane {

// The numbers a colour space is for: RGB photos, grey photos, CMYK photos.
enum class ColourModel { Rgb, Grey, Cmyk };

// A calibrated RGB colour space as a bitmap header gives it: the CIE XYZ of each primary at full
// strength (white is their sum) and a gamma per channel.
struct CalibratedRgb {
    double red[3] = {0, 0, 0};
    double green[3] = {0, 0, 0};
    double blue[3] = {0, 0, 0};
    double gammaRed = 0;
    double gammaGreen = 0;
    double gammaBlue = 0;
};

class ColourSpace {
public:
    // Profiles larger than this are not read: the photo counts as untagged.
    static constexpr qsizetype maxProfileBytes = qsizetype(4) << 20;

    // The colour space of an ICC profile for pixels of the given model. Null when the profile is
    // larger than maxProfileBytes, when Little CMS refuses it or cannot convert from it, when it
    // is for another model than the pixels', or when it is sRGB in effect (it converts every
    // level to itself, give or take one).
    static std::shared_ptr<const ColourSpace> fromIcc(const QByteArray& profile, ColourModel model);
    // The colour space of calibrated RGB; null for primaries or gammas that describe none.
    static std::shared_ptr<const ColourSpace> fromCalibratedRgb(const CalibratedRgb& calibrated);

    ~ColourSpace();
    ColourSpace(const ColourSpace&) = delete;
    ColourSpace& operator=(const ColourSpace&) = delete;

    ColourModel model() const { return model_; }
    // The profile's own description ("Adobe RGB (1998)"); empty when it has none.
    QString description() const { return description_; }

    // Converts the pixels of image to sRGB in place. RGB32, ARGB32 (its alpha kept) and RGB888
    // images are converted as they are; any other format is first made RGB32 (ARGB32 when it has
    // transparency). A grey colour space reads the green channel of each pixel. Does nothing to a
    // null image or for a CMYK colour space (CMYK pixels are converted as they are decoded, with
    // convertCmykRow).
    void toSrgb(QImage& image) const;

    // Converts one row of CMYK samples (4 bytes a pixel, C M Y K; inverted, as Adobe's files
    // store them, when inverted is set) to sRGB (3 bytes a pixel). False when the conversion
    // cannot be had (the caller then converts without the profile).
    bool convertCmykRow(const unsigned char* in, unsigned char* out, int pixels,
                        bool inverted) const;

    // The last message Little CMS reported, on any thread (empty when none); for tests and
    // diagnostics.
    static QString lastError();

private:
    struct Handle;
    ColourSpace(ColourModel model, std::unique_ptr<Handle> handle);
    // Reads and judges a profile (fromIcc without its memory of profiles seen).
    static std::shared_ptr<const ColourSpace> build(const QByteArray& profile, ColourModel model);
    // The conversion for pixels of the given kind, made on first use; null when it cannot be had.
    void* transform(int kind) const;
    // Converts the pixels of image, in place, through the transform for its format.
    void convertRows(QImage& image, void* transform) const;

    ColourModel model_;
    QString description_;
    std::unique_ptr<Handle> handle_;
    // A grey colour space converts by table: grey level to sRGB, made with the profile.
    mutable std::once_flag greyOnce_;
    mutable QRgb greyTable_[256] = {};
    mutable bool greyReady_ = false;
};

using ColourSpaceRef = std::shared_ptr<const ColourSpace>;

// The image in sRGB: image itself when space is null (no copy, no cost), else a converted copy.
QImage inSrgb(const QImage& image, const ColourSpace* space);

} // namespace corvane
