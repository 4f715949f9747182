#include "print/PanelTexts.h"

#include "print/Lengths.h"

namespace corvane {

QString pagePixelsText(int pixels) {
    return QStringLiteral("%1 pixels").arg(pixels);
}

QString resolutionText(int dotsPerInch) {
    return QStringLiteral("%1 pixels per inch").arg(dotsPerInch);
}

int wholeInches(int pixels, int dotsPerInch) {
    // A printer that reports no resolution spans no whole inch, rather than dividing by zero.
    if (dotsPerInch <= 0)
        return 0;
    return pixels / dotsPerInch;
}

QString inchesText(int pixels, int dotsPerInch) {
    const int inches = wholeInches(pixels, dotsPerInch);
    const int cms =
        roundHalfEven(ConvertLength(inches, LengthUnit::Inches, LengthUnit::Centimetres));
    return QStringLiteral("%1 inches = about %2 cms").arg(inches).arg(cms);
}

} // namespace corvane
