// Fuzzes the readers of colour profiles: the input is read as a bitmap file's colour fields (and
// the colour space they give), and, past its first two bytes, as an ICC profile, both whole and cut
// into the APP2 segments of a JPEG file. The first byte gives the number of segments (1 to 8), the
// second the segment the file starts with (the rest follow in turn) and whether each segment's
// sequence number and count are written as the profile needs them or taken from the input itself.
// Every colour space that comes out converts a tiny picture of each pixel format it takes.
#include "photos/IccProfile.h"
#include "platform/pixels/Colour.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

using corvane::ColourModel;
using corvane::ColourSpace;
using corvane::ColourSpaceRef;

// Pixels of every kind a colour space is handed: the formats it converts as they are, and ones it
// first makes RGB32 or ARGB32.
void convertTinyPictures(const ColourSpace& space, uint8_t seed) {
    const QImage::Format formats[] = {QImage::Format_RGB32,    QImage::Format_ARGB32,
                                      QImage::Format_RGB888,   QImage::Format_Grayscale8,
                                      QImage::Format_Indexed8, QImage::Format_RGB16};
    for (const QImage::Format format : formats) {
        QImage image(3, 2, format);
        if (format == QImage::Format_Indexed8) {
            image.setColorCount(2);
            image.setColor(0, qRgb(seed, 0, 255));
            image.setColor(1, qRgba(0, seed, 9, 128));
        }
        for (int y = 0; y < image.height(); ++y) {
            uchar* row = image.scanLine(y);
            for (qsizetype i = 0; i < image.bytesPerLine(); ++i)
                row[i] = uchar(format == QImage::Format_Indexed8 ? (i + y) & 1 : seed + 37 * i + y);
        }
        const QSize size = image.size();
        space.toSrgb(image);
        if (image.size() != size)
            std::abort();
    }
    if (space.model() == ColourModel::Cmyk) {
        const unsigned char in[8] = {seed, 0, 255, 17, 255, seed, 3, 0};
        unsigned char out[6];
        space.convertCmykRow(in, out, 2, false);
        space.convertCmykRow(in, out, 2, true);
    }
    volatile qsizetype sink = space.description().size();
    (void)sink;
}

void tryProfile(const QByteArray& profile, uint8_t seed) {
    for (const ColourModel model : {ColourModel::Rgb, ColourModel::Grey, ColourModel::Cmyk}) {
        const ColourSpaceRef space = ColourSpace::fromIcc(profile, model);
        if (space) {
            if (space->model() != model)
                std::abort();
            convertTinyPictures(*space, seed);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A bitmap file: its header's colour fields, then the colour space they give.
    const QByteArray file(reinterpret_cast<const char*>(data), qsizetype(size));
    const corvane::BmpColour colour = corvane::bmpColour(file);
    if (colour.kind == corvane::BmpColour::Embedded &&
        (colour.profile.isEmpty() || colour.profile.size() > ColourSpace::maxProfileBytes))
        std::abort();
    if (const ColourSpaceRef space = corvane::bmpColourSpace(file))
        convertTinyPictures(*space, size ? data[0] : 0);

    if (size < 2)
        return 0;
    const int count = 1 + data[0] % 8;
    const int first = (data[1] & 0x7f) % count;
    const bool asGiven = data[1] & 0x80; // sequence numbers and counts from the input itself
    const QByteArray profile = file.sliced(2);
    tryProfile(profile, data[0]);

    // The profile cut into segments, each in a buffer of its own size so that a read past one is
    // reported; the file holds them from `first` on, the rest after.
    std::vector<QByteArray> segments;
    const qsizetype step = (profile.size() + count - 1) / count;
    for (int i = 0; i < count; ++i) {
        const qsizetype from = std::min(profile.size(), qsizetype(i) * step);
        const QByteArray chunk = profile.mid(from, step);
        QByteArray s("ICC_PROFILE", 12);
        if (asGiven) {
            s.append(chunk); // the input's own bytes take the places of sequence and count
        } else {
            s.append(char(i + 1));
            s.append(char(count));
            s.append(chunk);
        }
        segments.push_back(QByteArray(s.constData(), s.size())); // exactly its own size
    }
    QList<QByteArrayView> inFile;
    for (int i = 0; i < count; ++i)
        inFile.append(segments[size_t((first + i) % count)]);
    const QByteArray assembled = corvane::assembleJpegIccProfile(inFile);
    if (!assembled.isEmpty()) {
        if (assembled.size() > ColourSpace::maxProfileBytes || assembled.size() < 128)
            std::abort();
        tryProfile(assembled, data[0]);
    }
    return 0;
}
