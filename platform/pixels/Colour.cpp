#include "platform/pixels/Colour.h"

#include <QCryptographicHash>
#include <QHash>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <thread>
#include <vector>

#include <lcms2.h>

namespace corvane {

namespace {

// The program's own Little CMS context: its error handler keeps the last message and returns, so
// the call that failed reports the failure and nothing ends the program.
std::mutex errorMutex;
QString lastMessage;

void recordError(cmsContext, cmsUInt32Number, const char* text) {
    const std::lock_guard lock(errorMutex);
    lastMessage = QString::fromUtf8(text ? text : "");
}

cmsContext context() {
    static const cmsContext ctx = [] {
        const cmsContext c = cmsCreateContext(nullptr, nullptr);
        cmsSetLogErrorHandlerTHR(c, recordError);
        return c;
    }();
    return ctx;
}

// sRGB as Little CMS builds it; every conversion ends there. Opened once, never freed.
cmsHPROFILE srgbProfile() {
    static const cmsHPROFILE srgb = cmsCreate_sRGBProfileTHR(context());
    return srgb;
}

// The kinds of conversion a colour space may need.
enum Kind {
    Rgb32,        // 0xAARRGGBB words (QImage RGB32 and ARGB32), alpha kept
    Rgb888,       // R G B bytes
    Cmyk,         // C M Y K bytes, ink amounts, to R G B bytes
    CmykInverted, // the same with every byte 255 minus the ink
    GreyToRgb,    // a grey byte to R G B bytes (to fill the grey table)
    Kinds
};

// The byte layout of a 0xAARRGGBB word in memory.
constexpr cmsUInt32Number Word32 = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? TYPE_BGRA_8 : TYPE_ARGB_8;

constexpr cmsUInt32Number Intent = INTENT_RELATIVE_COLORIMETRIC;
constexpr cmsUInt32Number Flags = cmsFLAGS_BLACKPOINTCOMPENSATION;

cmsHTRANSFORM makeTransform(cmsHPROFILE from, int kind) {
    cmsUInt32Number in = 0;
    cmsUInt32Number out = TYPE_RGB_8;
    cmsUInt32Number flags = Flags;
    switch (kind) {
    case Rgb32:
        // Converted in place: the alpha byte, which the conversion does not write, stays.
        in = out = Word32;
        break;
    case Rgb888:
        in = TYPE_RGB_8;
        break;
    case Cmyk:
        in = TYPE_CMYK_8;
        break;
    case CmykInverted:
        in = TYPE_CMYK_8_REV;
        break;
    case GreyToRgb:
        in = TYPE_GRAY_8;
        break;
    default:
        return nullptr;
    }
    return cmsCreateTransformTHR(context(), from, in, srgbProfile(), out, Intent, flags);
}

cmsColorSpaceSignature signatureOf(ColourModel model) {
    switch (model) {
    case ColourModel::Rgb:
        return cmsSigRgbData;
    case ColourModel::Grey:
        return cmsSigGrayData;
    case ColourModel::Cmyk:
        break;
    }
    return cmsSigCmykData;
}

QString profileDescription(cmsHPROFILE profile) {
    const cmsUInt32Number n =
        cmsGetProfileInfoASCII(profile, cmsInfoDescription, "en", "US", nullptr, 0);
    if (n <= 1 || n > 4096)
        return QString();
    std::vector<char> text(n);
    cmsGetProfileInfoASCII(profile, cmsInfoDescription, "en", "US", text.data(), n);
    return QString::fromLatin1(text.data()).trimmed();
}

// Levels that a conversion from sRGB to itself would give back unchanged: each channel's ramp, the
// greys, and a lattice through the cube.
std::vector<unsigned char> probeLevels() {
    std::vector<unsigned char> rgb;
    for (int v = 0; v < 256; ++v) {
        const unsigned char b = static_cast<unsigned char>(v);
        const unsigned char ramps[4][3] = {{b, 0, 0}, {0, b, 0}, {0, 0, b}, {b, b, b}};
        for (const auto& p : ramps)
            rgb.insert(rgb.end(), p, p + 3);
    }
    for (int r = 0; r < 256; r += 15)
        for (int g = 0; g < 256; g += 15)
            for (int b = 0; b < 256; b += 15)
                rgb.insert(rgb.end(), {static_cast<unsigned char>(r), static_cast<unsigned char>(g),
                                       static_cast<unsigned char>(b)});
    return rgb;
}

// The largest change a conversion makes to any level in its input.
int largestChange(const unsigned char* in, const unsigned char* out, size_t n) {
    int most = 0;
    for (size_t i = 0; i < n; ++i)
        most = std::max(most, std::abs(int(in[i]) - int(out[i])));
    return most;
}

// Below this many pixels a conversion stays on the calling thread.
constexpr qsizetype SplitPixels = qsizetype(1) << 20;

} // namespace

// The conversion of a matrix-shaper RGB profile (most camera and phone profiles: Adobe RGB,
// Display P3) to sRGB, done by table: each channel's level made linear by its tone curve, the
// three mixed by one matrix (the profile's primaries, then sRGB's inverted; both already adapted
// to the connection space's white, so this is the relative colorimetric intent), and the linear
// result made sRGB again through a table of 65536 steps. Black-point compensation changes nothing
// for such profiles, whose black is zero; one whose curves do not start at zero, or whatever else
// makes the tables disagree with Little CMS by more than a level anywhere on a probe of the cube,
// is converted by Little CMS instead.
struct MatrixShaper {
    float linear[3][256];
    float matrix[3][3];
    const std::vector<unsigned char>* encode; // 65536 steps of linear light to sRGB levels

    void convert(const unsigned char* in, unsigned char* out) const {
        const float r = linear[0][in[0]];
        const float g = linear[1][in[1]];
        const float b = linear[2][in[2]];
        for (int c = 0; c < 3; ++c) {
            const float v = matrix[c][0] * r + matrix[c][1] * g + matrix[c][2] * b;
            const int step = v <= 0.f ? 0 : v >= 1.f ? 65535 : int(v * 65535.f + 0.5f);
            out[c] = (*encode)[size_t(step)];
        }
    }
};

// Linear light in 65536 steps to sRGB levels, through sRGB's own tone curve inverted; made once,
// shared by every matrix-shaper conversion. Empty when the curve cannot be inverted.
const std::vector<unsigned char>& srgbEncoding() {
    static const std::vector<unsigned char> table = [] {
        std::vector<unsigned char> out;
        const auto* curve =
            static_cast<const cmsToneCurve*>(cmsReadTag(srgbProfile(), cmsSigRedTRCTag));
        cmsToneCurve* inverse = curve ? cmsReverseToneCurve(curve) : nullptr;
        if (!inverse)
            return out;
        out.resize(65536);
        for (int i = 0; i < 65536; ++i) {
            const float e = cmsEvalToneCurveFloat(inverse, float(i) / 65535.f);
            out[size_t(i)] =
                static_cast<unsigned char>(std::clamp(int(std::lround(e * 255.f)), 0, 255));
        }
        cmsFreeToneCurve(inverse);
        return out;
    }();
    return table;
}

// The tables of a matrix-shaper profile; null for a profile of another kind.
std::unique_ptr<MatrixShaper> matrixShaper(cmsHPROFILE profile) {
    if (!cmsIsMatrixShaper(profile) || cmsGetColorSpace(profile) != cmsSigRgbData)
        return nullptr;
    const cmsTagSignature curveTags[3] = {cmsSigRedTRCTag, cmsSigGreenTRCTag, cmsSigBlueTRCTag};
    const cmsTagSignature colourTags[3] = {cmsSigRedColorantTag, cmsSigGreenColorantTag,
                                           cmsSigBlueColorantTag};
    const auto colourants = [&](cmsHPROFILE p, double m[3][3]) {
        for (int j = 0; j < 3; ++j) {
            const auto* xyz = static_cast<const cmsCIEXYZ*>(cmsReadTag(p, colourTags[j]));
            if (!xyz)
                return false;
            m[0][j] = xyz->X;
            m[1][j] = xyz->Y;
            m[2][j] = xyz->Z;
        }
        return true;
    };
    double from[3][3], to[3][3];
    if (!colourants(profile, from) || !colourants(srgbProfile(), to))
        return nullptr;
    // sRGB's primaries inverted, by cofactors.
    const auto& t = to;
    const double det = t[0][0] * (t[1][1] * t[2][2] - t[1][2] * t[2][1]) -
                       t[0][1] * (t[1][0] * t[2][2] - t[1][2] * t[2][0]) +
                       t[0][2] * (t[1][0] * t[2][1] - t[1][1] * t[2][0]);
    if (!(std::abs(det) > 1e-12))
        return nullptr;
    double inv[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const int r0 = (j + 1) % 3, r1 = (j + 2) % 3, c0 = (i + 1) % 3, c1 = (i + 2) % 3;
            inv[i][j] = (t[r0][c0] * t[r1][c1] - t[r0][c1] * t[r1][c0]) / det;
        }
    auto shaper = std::make_unique<MatrixShaper>();
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            double v = 0;
            for (int k = 0; k < 3; ++k)
                v += inv[i][k] * from[k][j];
            shaper->matrix[i][j] = float(v);
        }
    for (int c = 0; c < 3; ++c) {
        const auto* curve = static_cast<const cmsToneCurve*>(cmsReadTag(profile, curveTags[c]));
        if (!curve)
            return nullptr;
        for (int v = 0; v < 256; ++v)
            shaper->linear[c][v] = cmsEvalToneCurveFloat(curve, float(v) / 255.f);
        if (shaper->linear[c][0] != 0.f)
            return nullptr; // black above zero: black-point compensation would move it
    }
    shaper->encode = &srgbEncoding();
    if (shaper->encode->empty())
        return nullptr;
    return shaper;
}

struct ColourSpace::Handle {
    cmsHPROFILE profile = nullptr;
    std::array<std::once_flag, Kinds> once;
    std::array<cmsHTRANSFORM, Kinds> transforms{};
    std::unique_ptr<MatrixShaper> shaper; // set when it agrees with Little CMS

    ~Handle() {
        for (cmsHTRANSFORM t : transforms)
            if (t)
                cmsDeleteTransform(t);
        if (profile)
            cmsCloseProfile(profile);
    }
};

ColourSpace::ColourSpace(ColourModel model, std::unique_ptr<Handle> handle)
    : model_(model), handle_(std::move(handle)) {
    description_ = profileDescription(handle_->profile);
}

ColourSpace::~ColourSpace() = default;

void* ColourSpace::transform(int kind) const {
    if (kind < 0 || kind >= Kinds)
        return nullptr;
    std::call_once(handle_->once[size_t(kind)], [&] {
        handle_->transforms[size_t(kind)] = makeTransform(handle_->profile, kind);
    });
    return handle_->transforms[size_t(kind)];
}

namespace {

// Adopts an opened profile for pixels of a model: null (and the profile closed) when it is for
// other pixels, cannot be converted from, or is sRGB in effect.
std::shared_ptr<const ColourSpace>
adopt(cmsHPROFILE profile, ColourModel model,
      const std::function<std::shared_ptr<const ColourSpace>(cmsHPROFILE)>& make) {
    if (!profile)
        return nullptr;
    const cmsProfileClassSignature cls = cmsGetDeviceClass(profile);
    if (cmsGetColorSpace(profile) != signatureOf(model) || cls == cmsSigLinkClass ||
        cls == cmsSigAbstractClass || cls == cmsSigNamedColorClass) {
        cmsCloseProfile(profile);
        return nullptr;
    }
    return make(profile);
}

} // namespace

namespace {

// The colour spaces made lately, by profile: photos of one camera or phone carry the same
// profile, which is then read and judged once and shares one set of conversions. A space is held
// weakly, so it goes with the last photo that uses it; profiles found to need no conversion (or
// refused) are remembered as such.
struct KnownProfile {
    std::weak_ptr<const ColourSpace> space;
    bool none = false;
};
std::mutex knownMutex;
QHash<QByteArray, KnownProfile>& knownProfiles() {
    static QHash<QByteArray, KnownProfile> known;
    return known;
}
constexpr qsizetype MaxKnownProfiles = 64;

} // namespace

std::shared_ptr<const ColourSpace> ColourSpace::fromIcc(const QByteArray& profileData,
                                                        ColourModel model) {
    if (profileData.isEmpty() || profileData.size() > maxProfileBytes)
        return nullptr;
    const QByteArray key =
        QCryptographicHash::hash(profileData, QCryptographicHash::Sha256) + char('0' + int(model));
    {
        const std::lock_guard lock(knownMutex);
        const auto it = knownProfiles().constFind(key);
        if (it != knownProfiles().constEnd()) {
            if (it->none)
                return nullptr;
            if (auto space = it->space.lock())
                return space;
        }
    }
    std::shared_ptr<const ColourSpace> space = build(profileData, model);
    const std::lock_guard lock(knownMutex);
    auto& known = knownProfiles();
    if (known.size() >= MaxKnownProfiles)
        known.clear();
    known.insert(key, KnownProfile{space, space == nullptr});
    return space;
}

std::shared_ptr<const ColourSpace> ColourSpace::build(const QByteArray& profileData,
                                                      ColourModel model) {
    cmsHPROFILE profile = cmsOpenProfileFromMemTHR(context(), profileData.constData(),
                                                   cmsUInt32Number(profileData.size()));
    return adopt(profile, model, [model](cmsHPROFILE p) -> std::shared_ptr<const ColourSpace> {
        auto handle = std::make_unique<Handle>();
        handle->profile = p;
        std::shared_ptr<const ColourSpace> space(new ColourSpace(model, std::move(handle)));
        if (model == ColourModel::Cmyk) {
            // Both layouts of CMYK files must convert; one that cannot, cannot be used.
            if (!space->transform(Cmyk) || !space->transform(CmykInverted))
                return nullptr;
            return space;
        }
        if (model == ColourModel::Grey) {
            if (!space->transform(GreyToRgb))
                return nullptr;
            std::call_once(space->greyOnce_, [&] {
                unsigned char in[256];
                unsigned char out[256 * 3];
                for (int v = 0; v < 256; ++v)
                    in[v] = static_cast<unsigned char>(v);
                cmsDoTransform(space->transform(GreyToRgb), in, out, 256);
                bool same = true;
                for (int v = 0; v < 256; ++v) {
                    const unsigned char* o = out + v * 3;
                    space->greyTable_[v] = qRgb(o[0], o[1], o[2]);
                    for (int c = 0; c < 3; ++c)
                        same = same && std::abs(int(o[c]) - v) <= 1;
                }
                space->greyReady_ = !same;
            });
            return space->greyReady_ ? space : nullptr;
        }
        cmsHTRANSFORM t = static_cast<cmsHTRANSFORM>(space->transform(Rgb888));
        if (!t)
            return nullptr;
        static const std::vector<unsigned char> probe = probeLevels();
        std::vector<unsigned char> out(probe.size());
        cmsDoTransform(t, probe.data(), out.data(), cmsUInt32Number(probe.size() / 3));
        if (largestChange(probe.data(), out.data(), probe.size()) <= 1)
            return nullptr;
        if (auto shaper = matrixShaper(space->handle_->profile)) {
            std::vector<unsigned char> fast(probe.size());
            for (size_t i = 0; i < probe.size(); i += 3)
                shaper->convert(&probe[i], &fast[i]);
            if (largestChange(fast.data(), out.data(), probe.size()) <= 1)
                space->handle_->shaper = std::move(shaper);
        }
        return space;
    });
}

std::shared_ptr<const ColourSpace> ColourSpace::fromCalibratedRgb(const CalibratedRgb& c) {
    const double* primaries[3] = {c.red, c.green, c.blue};
    const double gammas[3] = {c.gammaRed, c.gammaGreen, c.gammaBlue};
    cmsCIEXYZ white{0, 0, 0};
    cmsCIExyYTRIPLE xyY{};
    cmsCIExyY* out[3] = {&xyY.Red, &xyY.Green, &xyY.Blue};
    for (int i = 0; i < 3; ++i) {
        const double X = primaries[i][0], Y = primaries[i][1], Z = primaries[i][2];
        const double sum = X + Y + Z;
        if (!std::isfinite(sum) || X < 0 || Y <= 0 || Z < 0 || sum <= 0)
            return nullptr;
        if (!std::isfinite(gammas[i]) || gammas[i] < 0.1 || gammas[i] > 10)
            return nullptr;
        *out[i] = cmsCIExyY{X / sum, Y / sum, 1.0};
        white.X += X;
        white.Y += Y;
        white.Z += Z;
    }
    cmsCIExyY whitexyY;
    cmsXYZ2xyY(&whitexyY, &white);
    whitexyY.Y = 1.0;
    if (!std::isfinite(whitexyY.x) || !std::isfinite(whitexyY.y) || whitexyY.y <= 0)
        return nullptr;
    cmsToneCurve* curves[3] = {};
    for (int i = 0; i < 3; ++i)
        curves[i] = cmsBuildGamma(context(), gammas[i]);
    cmsHPROFILE profile = nullptr;
    if (curves[0] && curves[1] && curves[2])
        profile = cmsCreateRGBProfileTHR(context(), &whitexyY, &xyY, curves);
    for (cmsToneCurve* curve : curves)
        if (curve)
            cmsFreeToneCurve(curve);
    if (!profile)
        return nullptr;
    // Made into a profile in memory and read back, it goes the one way every profile goes.
    cmsUInt32Number bytes = 0;
    QByteArray data;
    if (cmsSaveProfileToMem(profile, nullptr, &bytes) && bytes > 0) {
        data.resize(qsizetype(bytes));
        if (!cmsSaveProfileToMem(profile, data.data(), &bytes))
            data.clear();
    }
    cmsCloseProfile(profile);
    return fromIcc(data, ColourModel::Rgb);
}

void ColourSpace::convertRows(QImage& image, void* t) const {
    const int h = image.height();
    const int w = image.width();
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    const MatrixShaper* shaper = handle_->shaper.get();
    const bool words = image.format() != QImage::Format_RGB888;
    auto run = [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y) {
            uchar* row = bits + qsizetype(y) * stride;
            if (!shaper) {
                cmsDoTransform(static_cast<cmsHTRANSFORM>(t), row, row, cmsUInt32Number(w));
            } else if (words) {
                QRgb* p = reinterpret_cast<QRgb*>(row);
                for (int x = 0; x < w; ++x) {
                    const unsigned char in[3] = {uchar(qRed(p[x])), uchar(qGreen(p[x])),
                                                 uchar(qBlue(p[x]))};
                    unsigned char out[3];
                    shaper->convert(in, out);
                    p[x] = (p[x] & 0xff000000u) | (QRgb(out[0]) << 16) | (QRgb(out[1]) << 8) |
                           QRgb(out[2]);
                }
            } else {
                for (int x = 0; x < w; ++x, row += 3)
                    shaper->convert(row, row);
            }
        }
    };
    // Large pictures are split between two threads; a conversion serves both at once.
    if (qsizetype(w) * h >= SplitPixels && std::thread::hardware_concurrency() > 1) {
        std::thread lower(run, h / 2, h);
        run(0, h / 2);
        lower.join();
    } else {
        run(0, h);
    }
}

void ColourSpace::toSrgb(QImage& image) const {
    if (image.isNull() || model_ == ColourModel::Cmyk)
        return;
    const QImage::Format f = image.format();
    if (f != QImage::Format_RGB32 && f != QImage::Format_ARGB32 && f != QImage::Format_RGB888)
        image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32
                                                              : QImage::Format_RGB32);
    if (image.isNull())
        return;
    if (model_ == ColourModel::Grey) {
        const bool words = image.format() != QImage::Format_RGB888;
        for (int y = 0; y < image.height(); ++y) {
            uchar* row = image.scanLine(y);
            if (words) {
                QRgb* p = reinterpret_cast<QRgb*>(row);
                for (int x = 0; x < image.width(); ++x) {
                    const QRgb c = greyTable_[qGreen(p[x])];
                    p[x] = (p[x] & 0xff000000u) | (c & 0x00ffffffu);
                }
            } else {
                for (int x = 0; x < image.width(); ++x, row += 3) {
                    const QRgb c = greyTable_[row[1]];
                    row[0] = uchar(qRed(c));
                    row[1] = uchar(qGreen(c));
                    row[2] = uchar(qBlue(c));
                }
            }
        }
        return;
    }
    void* t = transform(image.format() == QImage::Format_RGB888 ? Rgb888 : Rgb32);
    if (t)
        convertRows(image, t);
}

bool ColourSpace::convertCmykRow(const unsigned char* in, unsigned char* out, int pixels,
                                 bool inverted) const {
    void* t = model_ == ColourModel::Cmyk ? transform(inverted ? CmykInverted : Cmyk) : nullptr;
    if (!t)
        return false;
    cmsDoTransform(static_cast<cmsHTRANSFORM>(t), in, out, cmsUInt32Number(pixels));
    return true;
}

QString ColourSpace::lastError() {
    const std::lock_guard lock(errorMutex);
    return lastMessage;
}

QImage inSrgb(const QImage& image, const ColourSpace* space) {
    if (!space || image.isNull())
        return image;
    QImage converted = image;
    space->toSrgb(converted);
    return converted;
}

} // namespace corvane
