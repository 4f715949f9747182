#include "photos/IccProfile.h"

#include <QtEndian>
#include <cstring>
#include <vector>

namespace corvane {

namespace {

// "ICC_PROFILE" and its terminating zero, then the sequence number and the count.
constexpr char IccTag[] = "ICC_PROFILE";
constexpr qsizetype IccTagSize = sizeof IccTag; // with the zero
constexpr qsizetype IccChunkHeader = IccTagSize + 2;

// The colour-space kinds of a V4 or V5 bitmap header.
constexpr quint32 LcsCalibratedRgb = 0;
constexpr quint32 LcsSrgb = 0x73524742;              // 'sRGB'
constexpr quint32 LcsWindowsColorSpace = 0x57696e20; // 'Win '
constexpr quint32 ProfileLinked = 0x4c494e4b;        // 'LINK'
constexpr quint32 ProfileEmbedded = 0x4d424544;      // 'MBED'

constexpr qsizetype FileHeaderSize = 14;
constexpr quint32 V4HeaderSize = 108;
constexpr quint32 V5HeaderSize = 124;

bool has(const QByteArray& b, qsizetype at, qsizetype length) {
    return at >= 0 && length >= 0 && at <= b.size() && length <= b.size() - at;
}

quint32 u32(const QByteArray& b, qsizetype at) {
    return qFromLittleEndian<quint32>(b.constData() + at);
}

} // namespace

QByteArray assembleJpegIccProfile(const QList<QByteArrayView>& app2Segments) {
    std::vector<QByteArrayView> chunks;
    int count = 0;
    qsizetype total = 0;
    for (const QByteArrayView segment : app2Segments) {
        if (segment.size() < IccChunkHeader ||
            std::memcmp(segment.data(), IccTag, size_t(IccTagSize)) != 0)
            continue;
        const int sequence = static_cast<unsigned char>(segment[IccTagSize]);
        const int n = static_cast<unsigned char>(segment[IccTagSize + 1]);
        if (n == 0 || (count != 0 && n != count) || sequence < 1 || sequence > n)
            return QByteArray();
        if (count == 0) {
            count = n;
            chunks.assign(size_t(n), QByteArrayView());
        }
        QByteArrayView& slot = chunks[size_t(sequence - 1)];
        if (!slot.isNull())
            return QByteArray(); // a repeated segment
        slot = segment.sliced(IccChunkHeader);
        if (slot.isNull())
            slot = QByteArrayView("", 0); // an empty chunk is still there
        total += slot.size();
        if (total > ColourSpace::maxProfileBytes)
            return QByteArray();
    }
    if (count == 0)
        return QByteArray();
    QByteArray profile;
    profile.reserve(total);
    for (const QByteArrayView& chunk : chunks) {
        if (chunk.isNull())
            return QByteArray(); // a missing segment
        profile.append(chunk);
    }
    // The profile's header starts with its size.
    if (profile.size() < 128 || qFromBigEndian<quint32>(profile.constData()) != quint32(total))
        return QByteArray();
    return profile;
}

BmpColour bmpColour(const QByteArray& file) {
    BmpColour out;
    if (!has(file, 0, FileHeaderSize + 4) || file[0] != 'B' || file[1] != 'M')
        return out;
    const quint32 headerSize = u32(file, FileHeaderSize);
    if (headerSize < V4HeaderSize || !has(file, FileHeaderSize, V4HeaderSize))
        return out;
    const qsizetype h = FileHeaderSize;
    const quint32 type = u32(file, h + 56);
    switch (type) {
    case LcsSrgb:
    case LcsWindowsColorSpace:
        out.kind = BmpColour::Srgb;
        return out;
    case LcsCalibratedRgb: {
        // The primaries in 2.30 fixed point, the gammas in 16.16.
        double* xyz[3] = {out.calibrated.red, out.calibrated.green, out.calibrated.blue};
        for (int p = 0; p < 3; ++p)
            for (int c = 0; c < 3; ++c)
                xyz[p][c] = double(u32(file, h + 60 + (p * 3 + c) * 4)) / double(1u << 30);
        out.calibrated.gammaRed = double(u32(file, h + 96)) / 65536.0;
        out.calibrated.gammaGreen = double(u32(file, h + 100)) / 65536.0;
        out.calibrated.gammaBlue = double(u32(file, h + 104)) / 65536.0;
        out.kind = BmpColour::Calibrated;
        return out;
    }
    case ProfileEmbedded: {
        if (headerSize < V5HeaderSize || !has(file, FileHeaderSize, V5HeaderSize))
            return out;
        // The profile's place counts from the start of the info header.
        const qsizetype at = FileHeaderSize + qsizetype(u32(file, h + 112));
        const qsizetype size = qsizetype(u32(file, h + 116));
        if (size < 128 || size > ColourSpace::maxProfileBytes || !has(file, at, size))
            return out;
        // A profile cut short (its header gives a larger size than the bitmap has room for) is
        // damaged; Little CMS would read what is left of it.
        if (qFromBigEndian<quint32>(file.constData() + at) > quint32(size))
            return out;
        out.kind = BmpColour::Embedded;
        out.profile = file.mid(at, size);
        return out;
    }
    case ProfileLinked:
        // A linked profile is a file name written inside the photo. The photo does not get to
        // choose a file for the program to open, so it is never read: the photo is untagged.
    default:
        return out;
    }
}

ColourSpaceRef bmpColourSpace(const QByteArray& file) {
    const BmpColour colour = bmpColour(file);
    switch (colour.kind) {
    case BmpColour::Calibrated:
        return ColourSpace::fromCalibratedRgb(colour.calibrated);
    case BmpColour::Embedded:
        return ColourSpace::fromIcc(colour.profile, ColourModel::Rgb);
    case BmpColour::Untagged:
    case BmpColour::Srgb:
        break;
    }
    return nullptr;
}

} // namespace corvane
