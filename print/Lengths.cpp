/*
 * Converts lengths between inches and centimetres by way of metres, and rounds computed sizes to
 * int without depending on the caller's rounding mode.
 */
#include "print/Lengths.h"

#include <cfenv>
#include <climits>
#include <cmath>

namespace corvane {

namespace {

double metresPer(LengthUnit unit) {
    return unit == LengthUnit::Centimetres ? 0.01 : 0.0254;
}

} // namespace

LengthUnit unitOfMarker(int marker) {
    return marker == 1 ? LengthUnit::Centimetres : LengthUnit::Inches;
}

int markerOf(LengthUnit unit) {
    return static_cast<int>(unit);
}

double ConvertLength(double value, LengthUnit from, LengthUnit to) {
    const double metres = value * metresPer(from); // rounded to double here
    return metres / metresPer(to);
}

int roundHalfEven(long double value) {
    // NaN would pass both limit checks below, since its comparisons are false, and reach the cast.
    if (std::isnan(value))
        return 0;
    // nearbyint follows the current rounding mode, which is to-nearest-even unless changed.
    const int saved = std::fegetround();
    if (saved != FE_TONEAREST)
        std::fesetround(FE_TONEAREST);
    const long double r = std::nearbyint(value);
    if (saved != FE_TONEAREST)
        std::fesetround(saved);
    // The limits are tested before the cast because converting an out-of-range value to int is
    // undefined.
    if (r >= static_cast<long double>(INT_MAX))
        return INT_MAX;
    if (r <= static_cast<long double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(r);
}

} // namespace corvane
