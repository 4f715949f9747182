// Colour profiles of photos: JPEG and bitmap photos tagged with a profile show and print the
// colours Little CMS's own transicc gives for their pixels (within 2 levels, on patches inside the
// sRGB gamut); damaged profiles leave the photo untagged; sRGB and untagged photos keep their
// pixels bit for bit; a tile sheet keeps its photo's profile, and the store lets go of it.
//
// The reference colours never come from the code under test: transicc converts the photo's own
// values through the profile file. Profiles that no package ships (Display P3, a table-based RGB
// profile, a grey profile) are built here with the Little CMS API and saved as files first.

#include "app/Application.h"
#include "app/MainUnit.h"
#include "photos/IccProfile.h"
#include "photos/LoadPhoto.h"
#include "platform/Errors.h"
#include "platform/pixels/Colour.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fcntl.h>
#include <future>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include <jpeglib.h>
#include <lcms2.h>

using namespace corvane;

namespace {

const QString colordDir = QStringLiteral("/usr/share/color/icc/colord/");
const QString ghostscriptDir = QStringLiteral("/usr/share/color/icc/ghostscript/");

// Each patch of a fixture is a flat square of this many pixels a side, on the JPEG block grid.
constexpr int PatchSide = 16;

// sRGB colours well inside the gamut: the patches of an RGB fixture are these colours expressed
// in the fixture's profile (by transicc), so the photo's colours are known to fit sRGB.
const QList<std::array<int, 3>> srgbTargets = {
    {200, 70, 60},   {70, 160, 90},   {60, 80, 170},  {128, 128, 128},
    {220, 190, 120}, {90, 50, 110},   {30, 30, 30},   {235, 235, 235},
    {170, 120, 150}, {100, 150, 190}, {200, 200, 60}, {60, 180, 180},
};

// Grey levels of the grey fixtures, and ink amounts (0 to 255) of the CMYK ones: mild inks, whose
// colours all fit sRGB (each reference is checked to be inside it).
const QList<int> greyLevels = {0, 20, 60, 100, 128, 160, 200, 235, 255};
const QList<std::array<int, 4>> cmykInks = {
    {0, 0, 0, 0},    {51, 76, 25, 0}, {25, 25, 25, 25}, {64, 0, 31, 0},   {102, 0, 51, 0},
    {76, 51, 0, 12}, {0, 0, 0, 128},  {38, 38, 89, 51}, {64, 0, 128, 25},
};

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeAll(const QString& path, const QByteArray& data) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(data) == data.size();
}

// One APP2 segment's content: "ICC_PROFILE", its zero, the sequence number, the count, the data.
QByteArray iccSegment(int sequence, int count, QByteArrayView data) {
    QByteArray s("ICC_PROFILE", 12); // with the terminating zero
    s.append(char(sequence));
    s.append(char(count));
    s.append(data.data(), data.size());
    return s;
}

// Profile data an APP2 segment holds at the most.
constexpr qsizetype MostPerSegment = 65533 - 14;

// The profile cut into `count` nearly equal chunks (more when it needs more segments than that),
// as APP2 segment contents in sequence order.
QList<QByteArray> splitProfile(const QByteArray& profile, int count) {
    count = std::max<int>(count, int((profile.size() + MostPerSegment - 1) / MostPerSegment));
    QList<QByteArray> segments;
    const qsizetype step = (profile.size() + count - 1) / count;
    for (int i = 0; i < count; ++i) {
        const qsizetype from = std::min(profile.size(), i * step);
        segments.append(iccSegment(
            i + 1, count,
            QByteArrayView(profile).sliced(from).first(std::min(step, profile.size() - from))));
    }
    return segments;
}

// As few chunks as the profile fits in.
QList<QByteArray> splitProfileFully(const QByteArray& profile) {
    return splitProfile(profile, 1);
}

// A JPEG made with libjpeg at quality 100 with every component at full resolution, of the given
// samples (components bytes a pixel), with the APP2 segments given, in that order.
QByteArray encodeJpeg(int w, int h, int components, J_COLOR_SPACE space, const QByteArray& samples,
                      const QList<QByteArray>& app2 = {}, bool adobe = true) {
    jpeg_compress_struct c{};
    jpeg_error_mgr err{};
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&c, &buffer, &size);
    c.image_width = JDIMENSION(w);
    c.image_height = JDIMENSION(h);
    c.input_components = components;
    c.in_color_space = space;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 100, TRUE);
    if (space == JCS_CMYK) {
        jpeg_set_colorspace(&c, JCS_CMYK);
        c.write_Adobe_marker = adobe ? TRUE : FALSE;
    }
    for (int i = 0; i < c.num_components; ++i)
        c.comp_info[i].h_samp_factor = c.comp_info[i].v_samp_factor = 1;
    jpeg_start_compress(&c, TRUE);
    for (const QByteArray& segment : app2)
        jpeg_write_marker(&c, JPEG_APP0 + 2, reinterpret_cast<const JOCTET*>(segment.constData()),
                          unsigned(segment.size()));
    while (c.next_scanline < c.image_height) {
        JSAMPROW row = reinterpret_cast<JSAMPROW>(const_cast<char*>(samples.constData())) +
                       qsizetype(c.next_scanline) * w * components;
        jpeg_write_scanlines(&c, &row, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    QByteArray out(reinterpret_cast<const char*>(buffer), qsizetype(size));
    std::free(buffer);
    return out;
}

// The stored samples of a four-component JPEG as libjpeg gives them, without any conversion.
QByteArray storedCmykSamples(const QByteArray& jpeg) {
    jpeg_decompress_struct c{};
    jpeg_error_mgr err{};
    c.err = jpeg_std_error(&err);
    jpeg_create_decompress(&c);
    jpeg_mem_src(&c, reinterpret_cast<const unsigned char*>(jpeg.constData()),
                 static_cast<unsigned long>(jpeg.size()));
    jpeg_read_header(&c, TRUE);
    c.out_color_space = JCS_CMYK;
    jpeg_start_decompress(&c);
    QByteArray out(qsizetype(c.output_width) * c.output_height * 4, '\0');
    while (c.output_scanline < c.output_height) {
        JSAMPROW row = reinterpret_cast<JSAMPROW>(out.data()) +
                       qsizetype(c.output_scanline) * c.output_width * 4;
        jpeg_read_scanlines(&c, &row, 1);
    }
    jpeg_finish_decompress(&c);
    jpeg_destroy_decompress(&c);
    return out;
}

// Samples of flat patches side by side, one patch per value (components bytes each).
QByteArray patchSamples(const QList<QByteArray>& values, int components, int* width) {
    *width = PatchSide * int(values.size());
    QByteArray s;
    for (int y = 0; y < PatchSide; ++y)
        for (const QByteArray& v : values)
            for (int x = 0; x < PatchSide; ++x)
                s.append(v.left(components));
    return s;
}

// A profile saved by Little CMS to a file.
bool saveProfile(cmsHPROFILE profile, const QString& path, const char* description) {
    if (!profile)
        return false;
    cmsMLU* mlu = cmsMLUalloc(nullptr, 1);
    cmsMLUsetASCII(mlu, "en", "US", description);
    cmsWriteTag(profile, cmsSigProfileDescriptionTag, mlu);
    cmsMLUfree(mlu);
    const bool saved = cmsSaveProfileToFile(profile, QFile::encodeName(path).constData());
    cmsCloseProfile(profile);
    return saved;
}

// The description a profile file gives itself (its English text), as Little CMS reads it.
QString descriptionOf(const QString& path) {
    cmsHPROFILE profile = cmsOpenProfileFromFile(QFile::encodeName(path).constData(), "r");
    if (!profile)
        return QString();
    char text[512] = {};
    cmsGetProfileInfoASCII(profile, cmsInfoDescription, "en", "US", text, sizeof text);
    cmsCloseProfile(profile);
    return QString::fromLatin1(text).trimmed();
}

cmsToneCurve* srgbCurve() {
    const cmsFloat64Number p[5] = {2.4, 1 / 1.055, 0.055 / 1.055, 1 / 12.92, 0.04045};
    return cmsBuildParametricToneCurve(nullptr, 4, p);
}

// Display P3: P3 primaries, D65 white, the sRGB curve; version 4.3.
bool makeDisplayP3(const QString& path) {
    const cmsCIExyY d65{0.3127, 0.3290, 1.0};
    const cmsCIExyYTRIPLE p3{{0.680, 0.320, 1.0}, {0.265, 0.690, 1.0}, {0.150, 0.060, 1.0}};
    cmsToneCurve* curve = srgbCurve();
    cmsToneCurve* curves[3] = {curve, curve, curve};
    cmsHPROFILE profile = cmsCreateRGBProfile(&d65, &p3, curves);
    cmsFreeToneCurve(curve);
    if (profile)
        cmsSetProfileVersion(profile, 4.3);
    return saveProfile(profile, path, "Display P3 (test)");
}

// A table-based RGB profile: its device-to-PCS direction is a 17-point lattice (A2B0, to Lab)
// sampled from sRGB primaries with a gamma 1.8 curve; version 4.3, no matrix or curves of its own.
int sampleThrough(const cmsUInt16Number in[], cmsUInt16Number out[], void* cargo) {
    cmsDoTransform(static_cast<cmsHTRANSFORM>(cargo), in, out, 1);
    return TRUE;
}

bool makeTableProfile(const QString& path) {
    const cmsCIExyYTRIPLE primaries{{0.64, 0.33, 1.0}, {0.30, 0.60, 1.0}, {0.15, 0.06, 1.0}};
    const cmsCIExyY d65{0.3127, 0.3290, 1.0};
    cmsToneCurve* curve = cmsBuildGamma(nullptr, 1.8);
    cmsToneCurve* curves[3] = {curve, curve, curve};
    cmsHPROFILE source = cmsCreateRGBProfile(&d65, &primaries, curves);
    cmsFreeToneCurve(curve);
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    cmsHTRANSFORM toLab = cmsCreateTransform(source, TYPE_RGB_16, lab, TYPE_Lab_16,
                                             INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOOPTIMIZE);
    cmsCloseProfile(source);
    cmsCloseProfile(lab);
    if (!toLab)
        return false;
    cmsPipeline* pipeline = cmsPipelineAlloc(nullptr, 3, 3);
    cmsStage* clut = cmsStageAllocCLut16bit(nullptr, 17, 3, 3, nullptr);
    const bool sampled = cmsStageSampleCLut16bit(clut, sampleThrough, toLab, 0);
    cmsDeleteTransform(toLab);
    // A lattice is stored between curves (here identities) on either side.
    cmsPipelineInsertStage(pipeline, cmsAT_END, cmsStageAllocToneCurves(nullptr, 3, nullptr));
    cmsPipelineInsertStage(pipeline, cmsAT_END, clut);
    cmsPipelineInsertStage(pipeline, cmsAT_END, cmsStageAllocToneCurves(nullptr, 3, nullptr));
    cmsHPROFILE profile = cmsCreateProfilePlaceholder(nullptr);
    cmsSetProfileVersion(profile, 4.3);
    cmsSetDeviceClass(profile, cmsSigDisplayClass);
    cmsSetColorSpace(profile, cmsSigRgbData);
    cmsSetPCS(profile, cmsSigLabData);
    cmsSetHeaderRenderingIntent(profile, INTENT_RELATIVE_COLORIMETRIC);
    const bool written = sampled && cmsWriteTag(profile, cmsSigAToB0Tag, pipeline) &&
                         cmsWriteTag(profile, cmsSigMediaWhitePointTag, cmsD50_XYZ());
    cmsPipelineFree(pipeline);
    if (!written) {
        cmsCloseProfile(profile);
        return false;
    }
    return saveProfile(profile, path, "Table RGB (test)");
}

// A grey profile of linear light (gamma 1.0), D50 white.
bool makeLinearGrey(const QString& path) {
    cmsToneCurve* curve = cmsBuildGamma(nullptr, 1.0);
    cmsHPROFILE profile = cmsCreateGrayProfile(cmsD50_xyY(), curve);
    cmsFreeToneCurve(curve);
    return saveProfile(profile, path, "Linear grey (test)");
}

// Colours of a pixel, as numbers.
using Triple = std::array<double, 3>;

// Runs transicc from the profile file to sRGB (relative colorimetric, black-point compensation)
// on each input line; gives its unrounded outputs, or fails with what went wrong.
QList<Triple> transicc(const QString& from, const QString& to, const QStringList& lines,
                       QString* failure) {
    QProcess p;
    p.start(QStringLiteral("transicc"),
            {QStringLiteral("-i") + from, QStringLiteral("-o") + to, QStringLiteral("-t1"),
             QStringLiteral("-b"), QStringLiteral("-n")});
    if (!p.waitForStarted(10000)) {
        *failure = QStringLiteral("transicc does not start (package liblcms2-utils)");
        return {};
    }
    p.write(lines.join(QLatin1Char('\n')).toLatin1() + '\n');
    p.closeWriteChannel();
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        *failure =
            QStringLiteral("transicc failed: ") + QString::fromLocal8Bit(p.readAllStandardError());
        return {};
    }
    QList<Triple> out;
    const QList<QByteArray> rows = p.readAllStandardOutput().split('\n');
    for (const QByteArray& row : rows) {
        const QList<QByteArray> fields = row.simplified().split(' ');
        if (row.trimmed().isEmpty())
            continue;
        if (fields.size() != 3) {
            *failure = QStringLiteral("transicc gave ") + QString::fromLatin1(row);
            return {};
        }
        out.append({fields[0].toDouble(), fields[1].toDouble(), fields[2].toDouble()});
    }
    if (out.size() != lines.size())
        *failure =
            QStringLiteral("transicc gave %1 results for %2").arg(out.size()).arg(lines.size());
    return out;
}

QString line(const QList<double>& values) {
    QStringList s;
    for (double v : values)
        s.append(QString::number(v, 'f', 4));
    return s.join(QLatin1Char(' '));
}

// What the photo's converted pixels are compared with: for each distinct value of the photo's
// own pixels, the colour transicc gives it.
struct Comparison {
    int largest = -1;      // the largest difference of any channel of any pixel, in levels
    QString worst;         // where it was
    bool inGamut = true;   // every reference colour lies inside sRGB
    QString outside;       // a reference colour that does not
    int largestChange = 0; // the most the profile moves a value away from the photo's own
};

// Compares shown (the converted pixels) with transicc's colours for own, the photo's own values
// in the profile's model; `key` gives a pixel's own value as transicc's input line.
Comparison compareWithTransicc(const QString& profile, const QImage& shownImage,
                               const std::function<QString(int x, int y)>& key,
                               const std::function<Triple(int x, int y)>& ownAsRgb,
                               QString* failure) {
    Comparison result;
    const QImage shown = shownImage.convertToFormat(QImage::Format_RGB888);
    QStringList lines;
    QHash<QString, int> index;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QString k = key(x, y);
            if (!index.contains(k)) {
                index.insert(k, int(lines.size()));
                lines.append(k);
            }
        }
    const QList<Triple> refs = transicc(profile, QStringLiteral("*sRGB"), lines, failure);
    if (!failure->isEmpty())
        return result;
    for (const Triple& r : refs)
        for (double c : r)
            if (c < -0.5 || c > 255.5) {
                result.inGamut = false;
                result.outside = QStringLiteral("%1 %2 %3").arg(r[0]).arg(r[1]).arg(r[2]);
            }
    for (int y = 0; y < shown.height(); ++y) {
        const uchar* row = shown.constScanLine(y);
        for (int x = 0; x < shown.width(); ++x) {
            const Triple& r = refs[index.value(key(x, y))];
            const Triple own = ownAsRgb(x, y);
            for (int c = 0; c < 3; ++c) {
                const int want = std::clamp(int(std::lround(r[size_t(c)])), 0, 255);
                const int diff = std::abs(int(row[3 * x + c]) - want);
                if (diff > result.largest) {
                    result.largest = diff;
                    result.worst =
                        QStringLiteral("pixel (%1, %2) channel %3: %4, transicc %5 for %6")
                            .arg(x)
                            .arg(y)
                            .arg(c)
                            .arg(row[3 * x + c])
                            .arg(r[size_t(c)])
                            .arg(key(x, y));
                }
                result.largestChange =
                    std::max(result.largestChange,
                             int(std::lround(std::abs(r[size_t(c)] - own[size_t(c)]))));
            }
        }
    }
    return result;
}

// The colorants and curves of a matrix/TRC RGB profile, read from its tag table.
struct MatrixProfile {
    double colorant[3][3] = {}; // rXYZ, gXYZ, bXYZ
    double gamma[3] = {};       // rTRC, gTRC, bTRC, each a curve of one gamma
    bool ok = false;
};

MatrixProfile readMatrixProfile(const QByteArray& icc) {
    MatrixProfile m;
    if (icc.size() < 132)
        return m;
    auto u32 = [&](qsizetype at) { return qFromBigEndian<quint32>(icc.constData() + at); };
    const quint32 tags = u32(128);
    const char* names[2][3] = {{"rXYZ", "gXYZ", "bXYZ"}, {"rTRC", "gTRC", "bTRC"}};
    int found = 0;
    for (quint32 t = 0; t < tags && 132 + qsizetype(t + 1) * 12 <= icc.size(); ++t) {
        const qsizetype e = 132 + qsizetype(t) * 12;
        const QByteArray sig = icc.mid(e, 4);
        const qsizetype at = u32(e + 4);
        for (int kind = 0; kind < 2; ++kind)
            for (int c = 0; c < 3; ++c) {
                if (sig != names[kind][c] || at + 20 > icc.size())
                    continue;
                if (kind == 0) {
                    for (int i = 0; i < 3; ++i)
                        m.colorant[c][i] = double(qint32(u32(at + 8 + 4 * i))) / 65536.0;
                    ++found;
                } else if (icc.mid(at, 4) == "curv" && u32(at + 8) == 1) {
                    m.gamma[c] = double(qFromBigEndian<quint16>(icc.constData() + at + 12)) / 256.0;
                    ++found;
                } else if (icc.mid(at, 4) == "para" &&
                           qFromBigEndian<quint16>(icc.constData() + at + 8) == 0) {
                    m.gamma[c] = double(qint32(u32(at + 12))) / 65536.0;
                    ++found;
                }
            }
    }
    m.ok = found == 6;
    return m;
}

// The fields of a bitmap V4 or V5 header that say what its colours mean.
struct BmpColourFields {
    quint32 type = 0;            // LCS_ or PROFILE_ kind
    double endpoints[3][3] = {}; // CIE XYZ of red, green, blue
    double gammas[3] = {};       // red, green, blue
    QByteArray profile;          // embedded profile, or linked profile's file name
};

// A 24-bit bottom-up bitmap of the RGB888 image with a V4 (108) or V5 (124) header.
QByteArray bmpFile(const QImage& image, quint32 headerSize, const BmpColourFields& colour) {
    const int w = image.width(), h = image.height();
    const int stride = (w * 3 + 3) & ~3;
    const quint32 pixelsAt = 14 + headerSize;
    const quint32 pixelBytes = quint32(stride * h);
    QByteArray f(qsizetype(pixelsAt + pixelBytes), '\0');
    auto put32 = [&](qsizetype at, quint32 v) { qToLittleEndian<quint32>(v, f.data() + at); };
    auto put16 = [&](qsizetype at, quint16 v) { qToLittleEndian<quint16>(v, f.data() + at); };
    f[0] = 'B';
    f[1] = 'M';
    put32(10, pixelsAt);
    const qsizetype i = 14;
    put32(i, headerSize);
    put32(i + 4, quint32(w));
    put32(i + 8, quint32(h));
    put16(i + 12, 1);
    put16(i + 14, 24);
    put32(i + 16, 0); // BI_RGB
    put32(i + 20, pixelBytes);
    put32(i + 24, 2835);
    put32(i + 28, 2835);
    put32(i + 56, colour.type);
    for (int p = 0; p < 3; ++p)
        for (int c = 0; c < 3; ++c)
            put32(i + 60 + (p * 3 + c) * 4,
                  quint32(std::lround(colour.endpoints[p][c] * double(1u << 30))));
    for (int c = 0; c < 3; ++c)
        put32(i + 96 + c * 4, quint32(std::lround(colour.gammas[c] * 65536.0)));
    for (int y = 0; y < h; ++y) {
        const uchar* src = image.constScanLine(h - 1 - y);
        uchar* dst = reinterpret_cast<uchar*>(f.data()) + pixelsAt + qsizetype(y) * stride;
        for (int x = 0; x < w; ++x) {
            dst[3 * x] = src[3 * x + 2];
            dst[3 * x + 1] = src[3 * x + 1];
            dst[3 * x + 2] = src[3 * x];
        }
    }
    if (headerSize >= 124) {
        put32(i + 108, 4); // LCS_GM_IMAGES
        if (!colour.profile.isEmpty()) {
            put32(i + 112, headerSize + pixelBytes); // from the start of the info header
            put32(i + 116, quint32(colour.profile.size()));
            f.append(colour.profile);
        }
    }
    put32(2, quint32(f.size()));
    return f;
}

constexpr quint32 LcsCalibratedRgb = 0;
constexpr quint32 LcsSrgb = 0x73524742;
constexpr quint32 LcsWindowsColorSpace = 0x57696e20;
constexpr quint32 ProfileLinked = 0x4c494e4b;
constexpr quint32 ProfileEmbedded = 0x4d424544;

// The photo's own RGB values as transicc's input.
QString rgbKey(const QImage& own, int x, int y) {
    const QRgb c = own.pixel(x, y);
    return QStringLiteral("%1 %2 %3").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c));
}

Triple rgbOf(const QImage& own, int x, int y) {
    const QRgb c = own.pixel(x, y);
    return {double(qRed(c)), double(qGreen(c)), double(qBlue(c))};
}

} // namespace

class TstColour : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();

    void rgbJpegConverts_data();
    void rgbJpegConverts();
    void damagedProfileLeavesPhotoUntagged_data();
    void damagedProfileLeavesPhotoUntagged();
    void profileAtTheSizeLimitIsRead();
    void srgbAndUntaggedKeepTheirPixels_data();
    void srgbAndUntaggedKeepTheirPixels();
    void greyJpegConverts_data();
    void greyJpegConverts();
    void cmykJpegConvertsAsItIsDecoded_data();
    void cmykJpegConvertsAsItIsDecoded();
    void bmpEmbeddedProfile();
    void bmpCalibratedRgb();
    void bmpSrgbKinds_data();
    void bmpSrgbKinds();
    void bmpLinkedProfileIsNeverOpened_data();
    void bmpLinkedProfileIsNeverOpened();

    void tileSheetKeepsTheProfile();
    void previewShowsConvertedColours();
    void removeAndClearFreeTheProfile_data();
    void removeAndClearFreeTheProfile();

private:
    // An RGB JPEG whose patches are the sRGB targets expressed in the profile, tagged with it
    // through the given segments (none: untagged); its file's path.
    QString rgbFixture(const QString& name, const QString& profile, const QList<QByteArray>& app2,
                       QImage* patches = nullptr);
    // Checks the photo's converted pixels against transicc, for a photo in the given profile.
    void checkAgainstTransicc(const Bitmap& photo, const QString& profile);
    QString photoDecode() const { return QStringLiteral(CORVANE_BINARY_DIR "/tools/photo-decode"); }
    // The window with a photo store, as the program shows it.
    std::unique_ptr<TFMain> openWindow();
    int addToStore(TFMain& main, const QString& path);
    void click(TFMain& main, QPushButton* button) {
        QTest::mouseClick(main.windowHandle(), Qt::LeftButton, {},
                          button->mapTo(&main, button->rect().center()));
    }
    // The colour the preview shows at the middle of its picture.
    QRgb previewCentre(TFMain& main);

    QTemporaryDir dir_;
    QString p3_, table_, grey_;
};

void TstColour::initTestCase() {
    initApplication();
    QVERIFY(dir_.isValid());
    for (const QString& f :
         {colordDir + QStringLiteral("AdobeRGB1998.icc"), colordDir + QStringLiteral("sRGB.icc"),
          ghostscriptDir + QStringLiteral("default_cmyk.icc")})
        QVERIFY2(QFileInfo::exists(f),
                 qPrintable(f + QStringLiteral(" (packages colord-data, ghostscript)")));
    p3_ = dir_.filePath(QStringLiteral("display-p3.icc"));
    table_ = dir_.filePath(QStringLiteral("table-rgb.icc"));
    grey_ = dir_.filePath(QStringLiteral("linear-grey.icc"));
    QVERIFY(makeDisplayP3(p3_));
    QVERIFY(makeTableProfile(table_));
    QVERIFY(makeLinearGrey(grey_));
    QVERIFY(QFileInfo::exists(photoDecode()));
}

QString TstColour::rgbFixture(const QString& name, const QString& profile,
                              const QList<QByteArray>& app2, QImage* patchesOut) {
    // The patches: the sRGB targets in the profile's values; a profile that converts one way only
    // (a table-based input profile) takes the targets' numbers as they are.
    QStringList targets;
    for (const auto& t : srgbTargets)
        targets.append(line({double(t[0]), double(t[1]), double(t[2])}));
    QString failure;
    QList<Triple> values = transicc(QStringLiteral("*sRGB"), profile, targets, &failure);
    if (!failure.isEmpty()) {
        values.clear();
        for (const auto& t : srgbTargets)
            values.append({double(t[0]), double(t[1]), double(t[2])});
    }
    QList<QByteArray> patches;
    for (const Triple& v : values) {
        QByteArray p;
        for (double c : v)
            p.append(char(std::clamp(int(std::lround(c)), 0, 255)));
        patches.append(p);
    }
    int w = 0;
    const QByteArray samples = patchSamples(patches, 3, &w);
    if (patchesOut)
        *patchesOut = QImage(reinterpret_cast<const uchar*>(samples.constData()), w, PatchSide,
                             w * 3, QImage::Format_RGB888)
                          .copy();
    const QString path = dir_.filePath(name);
    if (!writeAll(path, encodeJpeg(w, PatchSide, 3, JCS_RGB, samples, app2)))
        return QString();
    return path;
}

void TstColour::checkAgainstTransicc(const Bitmap& photo, const QString& profile) {
    QVERIFY(photo.colourSpace());
    const QImage own = photo.image().convertToFormat(QImage::Format_RGB888);
    QString failure;
    const Comparison c = compareWithTransicc(
        profile, photo.srgbImage(), [&](int x, int y) { return rgbKey(own, x, y); },
        [&](int x, int y) { return rgbOf(own, x, y); }, &failure);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY2(c.inGamut, qPrintable(QStringLiteral("a patch outside sRGB: ") + c.outside));
    // The profile matters for these patches: untagged, they would show other colours.
    QVERIFY2(c.largestChange > 4, qPrintable(QString::number(c.largestChange)));
    QVERIFY2(c.largest <= 2, qPrintable(c.worst));
}

void TstColour::rgbJpegConverts_data() {
    QTest::addColumn<QString>("profile");
    QTest::addColumn<int>("chunks");       // cut into this many nearly equal chunks
    QTest::addColumn<bool>("lastOneByte"); // two chunks instead: the second one byte long
    QTest::addColumn<QList<int>>("order"); // of the chunks in the file, by sequence number
    const QString adobe = colordDir + QStringLiteral("AdobeRGB1998.icc");
    QTest::newRow("Adobe RGB, version 4") << adobe << 1 << false << QList<int>{1};
    QTest::newRow("Adobe RGB, version 2")
        << ghostscriptDir + QStringLiteral("a98.icc") << 1 << false << QList<int>{1};
    QTest::newRow("Display P3, version 4.3") << p3_ << 1 << false << QList<int>{1};
    QTest::newRow("table-based RGB (A2B0 lattice)") << table_ << 1 << false << QList<int>{1};
    QTest::newRow("ProPhoto RGB") << colordDir + QStringLiteral("ProPhotoRGB.icc") << 1 << false
                                  << QList<int>{1};
    QTest::newRow("three chunks, shuffled") << adobe << 3 << false << QList<int>{3, 1, 2};
    QTest::newRow("three chunks, last first") << p3_ << 3 << false << QList<int>{2, 3, 1};
    QTest::newRow("a chunk of one byte, first in the file")
        << adobe << 2 << true << QList<int>{2, 1};
}

void TstColour::rgbJpegConverts() {
    QFETCH(QString, profile);
    QFETCH(int, chunks);
    QFETCH(bool, lastOneByte);
    QFETCH(QList<int>, order);
    const QByteArray icc = readAll(profile);
    QVERIFY(!icc.isEmpty());
    const QList<QByteArray> inSequence =
        lastOneByte ? QList<QByteArray>{iccSegment(1, 2, QByteArrayView(icc).first(icc.size() - 1)),
                                        iccSegment(2, 2, QByteArrayView(icc).last(1))}
                    : splitProfile(icc, chunks);
    QList<QByteArray> app2;
    for (int s : order)
        app2.append(inSequence[s - 1]);
    // Other APP2 segments among them are passed over.
    app2.insert(1, QByteArray("MPF\0II*\0", 8));
    const QString path = rgbFixture(QStringLiteral("rgb.jpg"), profile, app2);
    QVERIFY(!path.isEmpty());

    Bitmap photo;
    LoadPhotoFile(path, photo);
    QCOMPARE(photo.bitsPerPixel(), 24);
    QVERIFY(photo.colourSpace());
    QCOMPARE(photo.colourSpace()->model(), ColourModel::Rgb);
    const QString description = descriptionOf(profile);
    QVERIFY(!description.isEmpty());
    QCOMPARE(photo.colourSpace()->description(), description);
    checkAgainstTransicc(photo, profile);
    if (QTest::currentTestFailed())
        return;

    // The stored pixels are the file's own: the same as the file without its profile.
    const QString untagged = rgbFixture(QStringLiteral("untagged.jpg"), profile, {});
    Bitmap plain;
    LoadPhotoFile(untagged, plain);
    QVERIFY(!plain.colourSpace());
    QCOMPARE(photo.image(), plain.image());

    // photo-decode --srgb names the profile and writes the converted pixels.
    QProcess tool;
    const QString out = dir_.filePath(QStringLiteral("srgb.ppm"));
    tool.start(photoDecode(), {QStringLiteral("--srgb"), path, out});
    QVERIFY(tool.waitForFinished(30000));
    QCOMPARE(tool.exitCode(), 0);
    const QList<QByteArray> said = tool.readAllStandardOutput().split('\n');
    QVERIFY(said.size() >= 2);
    QCOMPARE(said[1], "profile: " + photo.colourSpace()->description().toUtf8());
    QImage written;
    QVERIFY(written.load(out, "PPM"));
    QCOMPARE(written.convertToFormat(QImage::Format_RGB888),
             photo.srgbImage().convertToFormat(QImage::Format_RGB888));
}

void TstColour::damagedProfileLeavesPhotoUntagged_data() {
    QTest::addColumn<QList<QByteArray>>("app2");
    const QByteArray adobe = readAll(colordDir + QStringLiteral("AdobeRGB1998.icc"));
    const QList<QByteArray> three = splitProfile(adobe, 3);
    QTest::newRow("a chunk missing") << QList<QByteArray>{three[0], three[2]};
    QTest::newRow("the last chunk missing") << QList<QByteArray>{three[0], three[1]};
    QTest::newRow("a chunk repeated") << QList<QByteArray>{three[0], three[1], three[1], three[2]};
    QTest::newRow("a chunk repeated instead of another")
        << QList<QByteArray>{three[0], three[1], three[1]};
    QByteArray otherCount = three[1];
    otherCount[13] = 4;
    QTest::newRow("counts disagree") << QList<QByteArray>{three[0], otherCount, three[2]};
    QByteArray zeroCount = three[0];
    zeroCount[13] = 0;
    QTest::newRow("count zero") << QList<QByteArray>{zeroCount};
    QByteArray sequenceZero = three[0];
    sequenceZero[12] = 0;
    QTest::newRow("sequence number zero") << QList<QByteArray>{sequenceZero, three[1], three[2]};
    QByteArray sequenceHigh = three[2];
    sequenceHigh[12] = 4;
    QTest::newRow("sequence number above the count")
        << QList<QByteArray>{three[0], three[1], sequenceHigh};
    QByteArray longer = adobe;
    qToBigEndian<quint32>(quint32(adobe.size() + 4), longer.data());
    QTest::newRow("header size larger than the profile")
        << QList<QByteArray>{iccSegment(1, 1, longer)};
    QTest::newRow("profile longer than its header size")
        << QList<QByteArray>{iccSegment(1, 1, adobe + QByteArray(4, '\0'))};
    QTest::newRow("chunk cut short") << QList<QByteArray>{three[0], three[1], three[2].chopped(1)};
    QByteArray noMagic = adobe;
    noMagic.replace(36, 4, "xxxx");
    QTest::newRow("profile Little CMS refuses (no 'acsp')")
        << QList<QByteArray>{iccSegment(1, 1, noMagic)};
    QByteArray badTags = adobe;
    qToBigEndian<quint32>(0xffffffffu, badTags.data() + 128); // the tag count
    QTest::newRow("profile Little CMS refuses (tag table)")
        << QList<QByteArray>{iccSegment(1, 1, badTags)};
    QTest::newRow("profile of CMYK in an RGB photo")
        << splitProfile(readAll(ghostscriptDir + QStringLiteral("default_cmyk.icc")), 1);
    QTest::newRow("header only") << QList<QByteArray>{iccSegment(1, 1, adobe.first(128))};
    // A whole larger than the limit, its header saying so: a real profile with padding after it.
    QByteArray huge = adobe + QByteArray(ColourSpace::maxProfileBytes + 1 - adobe.size(), '\0');
    qToBigEndian<quint32>(quint32(huge.size()), huge.data());
    QTest::newRow("one byte over 4 MiB") << splitProfileFully(huge);
    QTest::newRow("tag without its zero")
        << QList<QByteArray>{QByteArray("ICC_PROFILE") + char(1) + char(1) + adobe};
}

void TstColour::damagedProfileLeavesPhotoUntagged() {
    QFETCH(QList<QByteArray>, app2);
    const QString adobe = colordDir + QStringLiteral("AdobeRGB1998.icc");
    const QString path = rgbFixture(QStringLiteral("damaged.jpg"), adobe, app2);
    const QString plainPath = rgbFixture(QStringLiteral("plain.jpg"), adobe, {});
    QVERIFY(!path.isEmpty() && !plainPath.isEmpty());
    Bitmap photo;
    try {
        LoadPhotoFile(path, photo);
    } catch (const std::exception& e) {
        QFAIL(qPrintable(QStringLiteral("load failed: ") + messageOf(e)));
    }
    QVERIFY(!photo.colourSpace());
    Bitmap plain;
    LoadPhotoFile(plainPath, plain);
    QCOMPARE(photo.image(), plain.image());
    QCOMPARE(photo.srgbImage(), plain.image());

    // The assembler itself gives no profile for the set.
    QList<QByteArrayView> views;
    for (const QByteArray& s : app2)
        views.append(s);
    const QByteArray assembled = assembleJpegIccProfile(views);
    const QByteArray tag = QTest::currentDataTag();
    if (tag.contains("Little CMS") || tag.contains("CMYK"))
        QVERIFY(!assembled.isEmpty()); // whole and well-sized; it is Little CMS that refuses it
    else
        QVERIFY(assembled.isEmpty());
}

void TstColour::profileAtTheSizeLimitIsRead() {
    // Exactly 4 MiB, spread over 65 segments: a profile that size is still used.
    const QByteArray adobe = readAll(colordDir + QStringLiteral("AdobeRGB1998.icc"));
    QByteArray padded = adobe + QByteArray(ColourSpace::maxProfileBytes - adobe.size(), '\0');
    qToBigEndian<quint32>(quint32(padded.size()), padded.data());
    const QList<QByteArray> app2 = splitProfileFully(padded);
    QCOMPARE(app2.size(), 65);
    const QString path = rgbFixture(QStringLiteral("limit.jpg"),
                                    colordDir + QStringLiteral("AdobeRGB1998.icc"), app2);
    Bitmap photo;
    LoadPhotoFile(path, photo);
    QVERIFY(photo.colourSpace());
    checkAgainstTransicc(photo, colordDir + QStringLiteral("AdobeRGB1998.icc"));
}

void TstColour::srgbAndUntaggedKeepTheirPixels_data() {
    QTest::addColumn<QString>("profile"); // empty: untagged
    QTest::addColumn<bool>("grey");
    QTest::newRow("untagged") << QString() << false;
    QTest::newRow("sRGB of colord (version 4)") << colordDir + QStringLiteral("sRGB.icc") << false;
    QTest::newRow("sRGB of ghostscript (version 2)")
        << ghostscriptDir + QStringLiteral("srgb.icc") << false;
    QTest::newRow("untagged grey") << QString() << true;
    // ghostscript's default grey gives every level back as sRGB does: nothing to convert.
    QTest::newRow("grey that converts as sRGB's greys")
        << ghostscriptDir + QStringLiteral("default_gray.icc") << true;
}

void TstColour::srgbAndUntaggedKeepTheirPixels() {
    QFETCH(QString, profile);
    QFETCH(bool, grey);
    QList<QByteArray> app2;
    if (!profile.isEmpty()) {
        QVERIFY(QFileInfo::exists(profile));
        app2 = splitProfile(readAll(profile), 2);
    }
    QString path;
    if (grey) {
        QList<QByteArray> levels;
        for (int v : greyLevels)
            levels.append(QByteArray(1, char(v)));
        int w = 0;
        const QByteArray s = patchSamples(levels, 1, &w);
        path = dir_.filePath(QStringLiteral("grey.jpg"));
        QVERIFY(writeAll(path, encodeJpeg(w, PatchSide, 1, JCS_GRAYSCALE, s, app2)));
    } else {
        path = rgbFixture(QStringLiteral("srgb.jpg"), colordDir + QStringLiteral("sRGB.icc"), app2);
    }
    Bitmap photo;
    LoadPhotoFile(path, photo);
    QVERIFY(!photo.colourSpace());
    QCOMPARE(photo.srgbImage().constBits(), photo.image().constBits()); // not even copied

    // photo-decode writes the same bytes either way, and says the photo is untagged.
    const QString own = dir_.filePath(QStringLiteral("own.ppm"));
    const QString srgb = dir_.filePath(QStringLiteral("srgb.ppm"));
    QProcess tool;
    tool.start(photoDecode(), {path, own});
    QVERIFY(tool.waitForFinished(30000));
    QCOMPARE(tool.exitCode(), 0);
    tool.start(photoDecode(), {QStringLiteral("--srgb"), path, srgb});
    QVERIFY(tool.waitForFinished(30000));
    QCOMPARE(tool.exitCode(), 0);
    const QList<QByteArray> said = tool.readAllStandardOutput().split('\n');
    QVERIFY(said.size() >= 2);
    QCOMPARE(said[1], QByteArray("untagged"));
    const QByteArray ownBytes = readAll(own);
    QVERIFY(ownBytes.size() > 100);
    QCOMPARE(readAll(srgb), ownBytes);
}

void TstColour::greyJpegConverts_data() {
    QTest::addColumn<QString>("profile");
    QTest::addColumn<int>("chunks");
    QTest::newRow("linear grey, one chunk") << grey_ << 1;
    QTest::newRow("linear grey, two chunks") << grey_ << 2;
    QTest::newRow("ghostscript's sgray, version 2")
        << ghostscriptDir + QStringLiteral("sgray.icc") << 1;
    QTest::newRow("ghostscript's ps_gray, version 4")
        << ghostscriptDir + QStringLiteral("ps_gray.icc") << 3;
}

void TstColour::greyJpegConverts() {
    QFETCH(QString, profile);
    QFETCH(int, chunks);
    QList<QByteArray> levels;
    for (int v : greyLevels)
        levels.append(QByteArray(1, char(v)));
    int w = 0;
    const QByteArray s = patchSamples(levels, 1, &w);
    const QString path = dir_.filePath(QStringLiteral("grey.jpg"));
    QList<QByteArray> app2 = splitProfile(readAll(profile), chunks);
    std::reverse(app2.begin(), app2.end());
    QVERIFY(writeAll(path, encodeJpeg(w, PatchSide, 1, JCS_GRAYSCALE, s, app2)));

    Bitmap photo;
    LoadPhotoFile(path, photo);
    QVERIFY(photo.colourSpace());
    QCOMPARE(photo.colourSpace()->model(), ColourModel::Grey);
    // The photo's own greys (after the decoder's quantizer) are the input of each reference.
    const QImage own = photo.image().convertToFormat(QImage::Format_RGB888);
    QString failure;
    const Comparison c = compareWithTransicc(
        profile, photo.srgbImage(),
        [&](int x, int y) { return QString::number(qGreen(own.pixel(x, y))); },
        [&](int x, int y) { return rgbOf(own, x, y); }, &failure);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY2(c.inGamut, qPrintable(c.outside));
    QVERIFY2(c.largestChange > 4, qPrintable(QString::number(c.largestChange)));
    QVERIFY2(c.largest <= 2, qPrintable(c.worst));
}

void TstColour::cmykJpegConvertsAsItIsDecoded_data() {
    QTest::addColumn<QString>("profile");
    QTest::addColumn<bool>("adobe"); // Adobe's marker: the file stores 255 minus each ink
    QTest::addColumn<int>("chunks");
    const QString v2 = ghostscriptDir + QStringLiteral("default_cmyk.icc");
    const QString v4 = ghostscriptDir + QStringLiteral("ps_cmyk.icc");
    QTest::newRow("CMYK v2, Adobe (inverted)") << v2 << true << 1;
    QTest::newRow("CMYK v2, plain") << v2 << false << 1;
    QTest::newRow("CMYK v2, three chunks") << v2 << true << 3;
    QTest::newRow("CMYK v4, Adobe (inverted)") << v4 << true << 2;
}

void TstColour::cmykJpegConvertsAsItIsDecoded() {
    QFETCH(QString, profile);
    QFETCH(bool, adobe);
    QFETCH(int, chunks);
    QVERIFY(QFileInfo::exists(profile));
    QList<QByteArray> patches;
    for (const auto& ink : cmykInks) {
        QByteArray p;
        for (int v : ink)
            p.append(char(adobe ? 255 - v : v));
        patches.append(p);
    }
    int w = 0;
    const QByteArray s = patchSamples(patches, 4, &w);
    QList<QByteArray> app2 = splitProfile(readAll(profile), chunks);
    if (app2.size() == 3)
        std::swap(app2[0], app2[2]);
    const QByteArray jpeg = encodeJpeg(w, PatchSide, 4, JCS_CMYK, s, app2, adobe);
    const QString path = dir_.filePath(QStringLiteral("cmyk.jpg"));
    QVERIFY(writeAll(path, jpeg));

    Bitmap photo;
    LoadPhotoFile(path, photo);
    // The pixels are sRGB once decoded, so the photo is untagged.
    QVERIFY(!photo.colourSpace());
    QCOMPARE(photo.bitsPerPixel(), 24);
    // The inks as the file stores them, read by libjpeg here; transicc takes percentages.
    const QByteArray stored = storedCmykSamples(jpeg);
    QCOMPARE(stored.size(), qsizetype(w) * PatchSide * 4);
    auto inkAt = [&](int x, int y, int c) {
        const int v = uchar(stored[(qsizetype(y) * w + x) * 4 + c]);
        return adobe ? 255 - v : v;
    };
    QString failure;
    const Comparison c = compareWithTransicc(
        profile, photo.image(),
        [&](int x, int y) {
            QList<double> pct;
            for (int i = 0; i < 4; ++i)
                pct.append(inkAt(x, y, i) * 100.0 / 255.0);
            return line(pct);
        },
        [&](int x, int y) {
            // The naive conversion a file without a profile gets.
            const double k = 255 - inkAt(x, y, 3);
            Triple t;
            for (int i = 0; i < 3; ++i)
                t[size_t(i)] = (255 - inkAt(x, y, i)) * k / 255.0;
            return t;
        },
        &failure);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY2(c.inGamut, qPrintable(c.outside));
    QVERIFY2(c.largestChange > 4, qPrintable(QString::number(c.largestChange)));
    QVERIFY2(c.largest <= 2, qPrintable(c.worst));
}

void TstColour::bmpEmbeddedProfile() {
    const QString adobe = colordDir + QStringLiteral("AdobeRGB1998.icc");
    QImage patches;
    QVERIFY(!rgbFixture(QStringLiteral("patches.jpg"), adobe, {}, &patches).isEmpty());
    BmpColourFields colour;
    colour.type = ProfileEmbedded;
    colour.profile = readAll(adobe);
    const QString path = dir_.filePath(QStringLiteral("embedded.bmp"));
    QVERIFY(writeAll(path, bmpFile(patches, 124, colour)));
    Bitmap photo;
    LoadPhotoFile(path, photo);
    QCOMPARE(photo.bitsPerPixel(), 24);
    QCOMPARE(photo.image().convertToFormat(QImage::Format_RGB888), patches);
    QVERIFY(photo.colourSpace());
    QCOMPARE(photo.colourSpace()->description(), descriptionOf(adobe));
    checkAgainstTransicc(photo, adobe);

    // The profile's size reaching one byte past the end of the file, or cutting the profile in
    // half: untagged, the same pixels.
    for (const qsizetype size : {colour.profile.size() + 1, colour.profile.size() / 2}) {
        QByteArray f = bmpFile(patches, 124, colour);
        qToLittleEndian<quint32>(quint32(size), f.data() + 14 + 116);
        QVERIFY(writeAll(path, f));
        Bitmap damaged;
        LoadPhotoFile(path, damaged);
        QVERIFY2(!damaged.colourSpace(), qPrintable(QString::number(size)));
        QCOMPARE(damaged.image(), photo.image());
    }
}

void TstColour::bmpCalibratedRgb() {
    // Adobe RGB's own colorants and gamma written into the header: the photo then means what
    // Adobe RGB (1998) means, and transicc converts it through that profile.
    const QString adobe = colordDir + QStringLiteral("AdobeRGB1998.icc");
    const MatrixProfile m = readMatrixProfile(readAll(adobe));
    QVERIFY2(m.ok, "AdobeRGB1998.icc is not colorants and curves of one gamma");
    QImage patches;
    QVERIFY(!rgbFixture(QStringLiteral("patches.jpg"), adobe, {}, &patches).isEmpty());
    for (const quint32 headerSize : {108u, 124u}) {
        BmpColourFields colour;
        colour.type = LcsCalibratedRgb;
        for (int p = 0; p < 3; ++p) {
            for (int c = 0; c < 3; ++c)
                colour.endpoints[p][c] = m.colorant[p][c];
            colour.gammas[p] = m.gamma[p];
        }
        const QString path = dir_.filePath(QStringLiteral("calibrated.bmp"));
        QVERIFY(writeAll(path, bmpFile(patches, headerSize, colour)));
        Bitmap photo;
        LoadPhotoFile(path, photo);
        QCOMPARE(photo.image().convertToFormat(QImage::Format_RGB888), patches);
        checkAgainstTransicc(photo, adobe);
        if (QTest::currentTestFailed())
            return;
    }
    // Endpoints that describe no colours (all zero) leave the photo untagged.
    BmpColourFields none;
    none.type = LcsCalibratedRgb;
    const QString path = dir_.filePath(QStringLiteral("nothing.bmp"));
    QVERIFY(writeAll(path, bmpFile(patches, 108, none)));
    Bitmap photo;
    LoadPhotoFile(path, photo);
    QVERIFY(!photo.colourSpace());
}

void TstColour::bmpSrgbKinds_data() {
    QTest::addColumn<quint32>("headerSize");
    QTest::addColumn<quint32>("type");
    QTest::newRow("V4, LCS_sRGB") << 108u << LcsSrgb;
    QTest::newRow("V5, LCS_sRGB") << 124u << LcsSrgb;
    QTest::newRow("V5, LCS_WINDOWS_COLOR_SPACE") << 124u << LcsWindowsColorSpace;
    QTest::newRow("V4, PROFILE_EMBEDDED (only V5 has a profile)") << 108u << ProfileEmbedded;
    QTest::newRow("V5, unknown kind") << 124u << 0x12345678u;
}

void TstColour::bmpSrgbKinds() {
    QFETCH(quint32, headerSize);
    QFETCH(quint32, type);
    QImage patches;
    QVERIFY(!rgbFixture(QStringLiteral("patches.jpg"),
                        colordDir + QStringLiteral("AdobeRGB1998.icc"), {}, &patches)
                 .isEmpty());
    BmpColourFields colour;
    colour.type = type;
    const QString path = dir_.filePath(QStringLiteral("srgb.bmp"));
    QVERIFY(writeAll(path, bmpFile(patches, headerSize, colour)));
    Bitmap photo;
    LoadPhotoFile(path, photo);
    QVERIFY(!photo.colourSpace());
    QCOMPARE(photo.image().convertToFormat(QImage::Format_RGB888), patches);
    QCOMPARE(photo.srgbImage().constBits(), photo.image().constBits());
}

void TstColour::bmpLinkedProfileIsNeverOpened_data() {
    QTest::addColumn<QString>("target");
    QTest::newRow("a named pipe nobody writes to") << QStringLiteral("fifo");
    QTest::newRow("a real Adobe RGB profile") << colordDir + QStringLiteral("AdobeRGB1998.icc");
}

void TstColour::bmpLinkedProfileIsNeverOpened() {
    QFETCH(QString, target);
    QString name = target;
    if (target == QLatin1String("fifo")) {
        name = dir_.filePath(QStringLiteral("profile.fifo"));
        ::unlink(QFile::encodeName(name).constData());
        QCOMPARE(::mkfifo(QFile::encodeName(name).constData(), 0600), 0);
    }
    QImage patches;
    QVERIFY(!rgbFixture(QStringLiteral("patches.jpg"),
                        colordDir + QStringLiteral("AdobeRGB1998.icc"), {}, &patches)
                 .isEmpty());
    BmpColourFields colour;
    colour.type = ProfileLinked;
    colour.profile = QFile::encodeName(name) + '\0';
    const QString path = dir_.filePath(QStringLiteral("linked.bmp"));
    QVERIFY(writeAll(path, bmpFile(patches, 124, colour)));

    // Opening a pipe for reading waits for a writer: a load that tried would not come back.
    auto loading = std::async(std::launch::async, [path] {
        Bitmap photo;
        LoadPhotoFile(path, photo);
        return photo;
    });
    if (loading.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        // Let it go: a writer that opens and closes the pipe ends the wait.
        const int fd = ::open(QFile::encodeName(name).constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
        loading.wait();
        QFAIL("loading a bitmap with a linked profile opened the linked file");
    }
    const Bitmap photo = loading.get();
    QVERIFY(!photo.colourSpace());
    QCOMPARE(photo.image().convertToFormat(QImage::Format_RGB888), patches);
    QCOMPARE(bmpColour(readAll(path)).kind, BmpColour::Untagged);
}

std::unique_ptr<TFMain> TstColour::openWindow() {
    auto main = std::make_unique<TFMain>();
    main->show();
    if (!QTest::qWaitForWindowActive(main.get()))
        return nullptr;
    main->JvWizard1->setActivePage(main->JvWizardInteriorPage1);
    return main;
}

int TstColour::addToStore(TFMain& main, const QString& path) {
    // As "Add..." puts a photo into the store, and selects its row.
    Bitmap photo;
    LoadPhotoFile(path, photo);
    main.PhotoBitmaps.appendNew()->assign(photo);
    main.PhotoPaths.append(path);
    const int row = main.ListView1->appendRow(photoFileName(path));
    main.ListView1->appendSubItem(row, PhotoSizeText(photo));
    main.ListView1->selectRow(row);
    main.ListView1Change(main.ListView1);
    return row;
}

QRgb TstColour::previewCentre(TFMain& main) {
    const QImage shown = main.Image1->grab().toImage();
    return shown.pixel(main.Image1->pictureRect().center());
}

void TstColour::tileSheetKeepsTheProfile() {
    const QString adobe = colordDir + QStringLiteral("AdobeRGB1998.icc");
    const QString path =
        rgbFixture(QStringLiteral("adobe.jpg"), adobe, splitProfile(readAll(adobe), 1));
    QVERIFY(!path.isEmpty());
    auto main = openWindow();
    QVERIFY(main);
    addToStore(*main, path);
    std::weak_ptr<const ColourSpace> space = main->PhotoBitmaps[0]->colourSpace();
    QVERIFY(!space.expired());

    click(*main, main->Button4);
    click(*main, main->Button5);
    QVERIFY(main->Button6->isEnabled());
    // The sheet on the page shows converted colours too.
    QCOMPARE(main->Image2->picture().colourSpace(), space.lock());
    click(*main, main->Button6);
    const Bitmap& sheet = *main->PhotoBitmaps[0];
    QCOMPARE(main->ListView1->subItemCount(0), 2);
    QCOMPARE(sheet.colourSpace(), space.lock());
    checkAgainstTransicc(sheet, adobe);
    if (QTest::currentTestFailed())
        return;

    // Un-duplicate: the photo from its file, with its profile again.
    click(*main, main->Button4);
    QCOMPARE(main->ListView1->subItemCount(0), 1);
    const Bitmap& restored = *main->PhotoBitmaps[0];
    QCOMPARE(restored.width(), PatchSide * int(srgbTargets.size()));
    QVERIFY(restored.colourSpace());
    QCOMPARE(restored.colourSpace()->description(), descriptionOf(adobe));
    checkAgainstTransicc(restored, adobe);
}

void TstColour::previewShowsConvertedColours() {
    // One flat colour the size of the preview: the middle of the preview is that colour.
    const QString adobe = colordDir + QStringLiteral("AdobeRGB1998.icc");
    QString failure;
    const QList<Triple> values =
        transicc(QStringLiteral("*sRGB"), adobe, {QStringLiteral("200 70 60")}, &failure);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QByteArray rgb;
    for (double c : values[0])
        rgb.append(char(std::lround(c)));
    const int w = 96, h = 64;
    QByteArray samples;
    for (int i = 0; i < w * h; ++i)
        samples.append(rgb);
    const QString tagged = dir_.filePath(QStringLiteral("flat-adobe.jpg"));
    const QString untagged = dir_.filePath(QStringLiteral("flat.jpg"));
    QVERIFY(
        writeAll(tagged, encodeJpeg(w, h, 3, JCS_RGB, samples, splitProfile(readAll(adobe), 1))));
    QVERIFY(writeAll(untagged, encodeJpeg(w, h, 3, JCS_RGB, samples)));

    auto main = openWindow();
    QVERIFY(main);
    addToStore(*main, tagged);
    const QRgb own = main->PhotoBitmaps[0]->image().pixel(w / 2, h / 2);
    const QList<Triple> ref = transicc(
        adobe, QStringLiteral("*sRGB"),
        {QStringLiteral("%1 %2 %3").arg(qRed(own)).arg(qGreen(own)).arg(qBlue(own))}, &failure);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    const QRgb shown = previewCentre(*main);
    const int want[3] = {int(std::lround(ref[0][0])), int(std::lround(ref[0][1])),
                         int(std::lround(ref[0][2]))};
    const int got[3] = {qRed(shown), qGreen(shown), qBlue(shown)};
    for (int c = 0; c < 3; ++c)
        QVERIFY2(std::abs(got[c] - want[c]) <= 2,
                 qPrintable(QStringLiteral("shown %1 %2 %3, transicc %4 %5 %6")
                                .arg(got[0])
                                .arg(got[1])
                                .arg(got[2])
                                .arg(want[0])
                                .arg(want[1])
                                .arg(want[2])));
    // The conversion is visible: Adobe RGB's red shown untagged would be far off.
    QVERIFY(std::abs(qRed(own) - want[0]) > 10);

    // An untagged photo shows its own values.
    addToStore(*main, untagged);
    const QRgb plainOwn = main->PhotoBitmaps[1]->image().pixel(w / 2, h / 2);
    QCOMPARE(previewCentre(*main), plainOwn);
    QCOMPARE(plainOwn, own);
}

void TstColour::removeAndClearFreeTheProfile_data() {
    QTest::addColumn<bool>("clear");     // Clear, else Remove (of the selected tagged photo)
    QTest::addColumn<bool>("sheet");     // the tagged photo is a tile sheet by then
    QTest::addColumn<bool>("shownLast"); // the preview shows the tagged photo when it goes
    QTest::newRow("Remove") << false << false << false;
    QTest::newRow("Remove a duplicated photo") << false << true << false;
    QTest::newRow("Clear") << true << false << false;
    QTest::newRow("Clear a duplicated photo") << true << true << false;
    // The preview keeps showing the last photo it showed once the store is empty, so it keeps
    // that photo's colours until it shows another.
    QTest::newRow("Remove the only photo") << false << false << true;
    QTest::newRow("Clear while the preview shows it") << true << true << true;
}

void TstColour::removeAndClearFreeTheProfile() {
    QFETCH(bool, clear);
    QFETCH(bool, sheet);
    QFETCH(bool, shownLast);
    // A profile of this test's own (no other photo holds its colour space).
    const QString profile = dir_.filePath(
        QStringLiteral("p3-%1.icc").arg(QString::fromLatin1(QTest::currentDataTag())));
    QVERIFY(makeDisplayP3(profile));
    const QByteArray icc = readAll(profile);
    const QString tagged = rgbFixture(QStringLiteral("tagged.jpg"), profile, splitProfile(icc, 1));
    const QString untagged = rgbFixture(QStringLiteral("untagged.jpg"), profile, {});
    auto main = openWindow();
    QVERIFY(main);
    const bool only = shownLast && !clear;
    if (!only)
        addToStore(*main, untagged);
    const int row = addToStore(*main, tagged);
    std::weak_ptr<const ColourSpace> space = main->PhotoBitmaps[row]->colourSpace();
    QVERIFY(!space.expired());
    if (sheet) {
        click(*main, main->Button4);
        click(*main, main->Button5);
        click(*main, main->Button6);
        QCOMPARE(main->ListView1->subItemCount(row), 2);
        QCOMPARE(main->PhotoBitmaps[row]->colourSpace(), space.lock());
    }
    if (clear) {
        if (!shownLast) {
            main->ListView1->selectRow(0);
            main->ListView1Change(main->ListView1);
        }
        click(*main, main->Button3);
        QCOMPARE(main->PhotoBitmaps.count(), 0);
    } else {
        QCOMPARE(main->ListView1->selectedIndex(), row);
        click(*main, main->Button2);
        QCOMPARE(main->PhotoBitmaps.count(), only ? 0 : 1);
    }
    test::drainEvents();
    if (shownLast) {
        QCOMPARE(main->Image1->picture().colourSpace(), space.lock());
        QVERIFY(!space.expired());
        // The next photo shown takes its place.
        addToStore(*main, untagged);
        QVERIFY(!main->Image1->picture().colourSpace());
        test::drainEvents();
    }
    QVERIFY2(space.expired(), "the colour space outlived the photo");

    // The same profile read again gives a colour space again: a freed one is not remembered as
    // a profile with nothing to convert.
    QVERIFY(ColourSpace::fromIcc(icc, ColourModel::Rgb));
}

QTEST_MAIN(TstColour)
#include "tst_colour.moc"
