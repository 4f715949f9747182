#pragma once
// The colour profiles that photo files carry: the ICC profile of a JPEG file, split over its APP2
// "ICC_PROFILE" segments, and the colour space of a Windows bitmap's V4 or V5 header. Reading is
// forgiving: a profile that is damaged in any way counts as none, and the photo as untagged.

#include "platform/pixels/Colour.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

namespace corvane {

// The profile that a JPEG file's APP2 segments hold, given the segments' contents (what follows
// each marker's length) in file order; segments that are not "ICC_PROFILE\0" ones are passed over.
// Each profile segment carries its sequence number (1 to n) and the count n; the profile is the
// segments' data put together in sequence order, whatever order the file has them in. Empty when
// there is no profile or the set is damaged: a segment missing or repeated, a count that differs
// between segments, a sequence number outside 1 to n, a whole larger than
// ColourSpace::maxProfileBytes, or a size that differs from the one the profile's header gives.
QByteArray assembleJpegIccProfile(const QList<QByteArrayView>& app2Segments);

// What a bitmap file says of its colours.
struct BmpColour {
    enum Kind {
        Untagged,   // no V4 or V5 header, a linked profile, or anything not understood
        Srgb,       // LCS_sRGB or LCS_WINDOWS_COLOR_SPACE
        Calibrated, // LCS_CALIBRATED_RGB: primaries and gammas in the header
        Embedded,   // PROFILE_EMBEDDED: an ICC profile inside the file
    };
    Kind kind = Untagged;
    CalibratedRgb calibrated; // for Calibrated
    QByteArray profile;       // for Embedded: the profile's bytes, bounds-checked; a profile
                              // cut short (its header's size larger than the bitmap's) is none
};

// Reads the colour fields of a bitmap file's header. Never fails: what cannot be read is
// Untagged.
BmpColour bmpColour(const QByteArray& file);

// The colour space the bitmap file's header gives its pixels; null for untagged and sRGB ones.
ColourSpaceRef bmpColourSpace(const QByteArray& file);

} // namespace corvane
