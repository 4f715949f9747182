#pragma once
// The texts of the printer panel on the print-options page.

#include <QString>

namespace corvane {

// "4960 pixels": a page side in device pixels.
QString pagePixelsText(int pixels);
// "600 pixels per inch".
QString resolutionText(int dotsPerInch);
// The whole inches a page side spans (truncated); 0 when the resolution is not positive.
int wholeInches(int pixels, int dotsPerInch);
// "8 inches = about 20 cms": the whole inches, and those inches in centimetres rounded to the
// nearest whole number (halves to even). The centimetres derive from the whole inches, not from
// the exact page size.
QString inchesText(int pixels, int dotsPerInch);

} // namespace corvane
