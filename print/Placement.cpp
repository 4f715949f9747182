/*
 * Computes where a photo is drawn on a page, in device pixels. TargetRect chooses the size by
 * print type, using customPixels for typed dimensions and AspectFit for the largest fit, and then
 * centres it if asked. Results too large for int are held at its limits.
 */
#include "print/Placement.h"

#include <climits>
#include <cmath>
#include <cstdint>

namespace corvane {

namespace {

// Truncation toward zero of an extended-precision value, saturating at the limits of int.
int truncToInt(long double v) {
    if (std::isnan(v))
        return 0;
    const long double t = std::trunc(v);
    if (t >= static_cast<long double>(INT_MAX))
        return INT_MAX;
    if (t <= static_cast<long double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(t);
}

int saturate(std::int64_t v) {
    return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
}

// The number of device pixels a custom dimension covers at a resolution.
int customPixels(CustomLength length, int dpi) {
    double inches = length.value;
    // For example, 10 cm are about 3.937 inches, which at 600 dots per inch give 2362 pixels.
    if (length.unit == LengthUnit::Centimetres)
        inches = ConvertLength(length.value, LengthUnit::Centimetres, LengthUnit::Inches);
    return roundHalfEven(static_cast<long double>(dpi) * static_cast<long double>(inches));
}

} // namespace

PageRect AspectFit(int photoWidth, int photoHeight, const PageRect& box) {
    if (photoWidth <= 0 || photoHeight <= 0)
        return {0, 0, box.Right, box.Bottom};
    // One division in double precision: the ratio is rounded once.
    const double ratio = static_cast<double>(photoWidth) / static_cast<double>(photoHeight);
    const long double r = ratio;
    // A wide photo tries the full box width first, a tall or square one the full height; if the
    // other side overflows, the roles swap. A 1600 x 1200 photo in a 600 x 400 box would be 450
    // high, so it becomes 533 x 400.
    if (photoHeight < photoWidth) {
        const int height = truncToInt(static_cast<long double>(box.Right) / r);
        if (height <= box.Bottom)
            return {0, 0, box.Right, height};
        return {0, 0, truncToInt(static_cast<long double>(box.Bottom) * r), box.Bottom};
    }
    const int width = truncToInt(static_cast<long double>(box.Bottom) * r);
    if (width <= box.Right)
        return {0, 0, width, box.Bottom};
    return {0, 0, box.Right, truncToInt(static_cast<long double>(box.Right) / r)};
}

PageRect TargetRect(PrintType type, bool center, CustomLength customWidth,
                    CustomLength customHeight, int pageWidth, int pageHeight, int dpiX, int dpiY,
                    int photoWidth, int photoHeight) {
    // The full page leaves no room to centre, so the custom sizes, resolution and photo are not
    // read.
    if (type == PrintType::FullPage)
        return {0, 0, pageWidth, pageHeight};
    int width = 0;
    int height = 0;
    if (type == PrintType::CustomDimensions) {
        width = customPixels(customWidth, dpiX);
        height = customPixels(customHeight, dpiY);
    } else {
        const PageRect fit = AspectFit(photoWidth, photoHeight, {0, 0, pageWidth, pageHeight});
        width = fit.Right;
        height = fit.Bottom;
    }
    int left = 0;
    int top = 0;
    if (center) {
        // Integer division truncates toward zero, negative differences included.
        left = saturate((std::int64_t(pageWidth) - width) / 2);
        top = saturate((std::int64_t(pageHeight) - height) / 2);
    }
    return {left, top, saturate(std::int64_t(left) + width), saturate(std::int64_t(top) + height)};
}

} // namespace corvane
