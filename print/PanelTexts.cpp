#include "print/PanelTexts.h"

#include "print/Lengths.h"

#include <QCoreApplication>

namespace corvane {

QString pagePixelsText(int pixels) {
    return QCoreApplication::translate("Corvane", "%1 pixels").arg(pixels);
}

QString resolutionText(int dotsPerInch) {
    return QCoreApplication::translate("Corvane", "%1 pixels per inch").arg(dotsPerInch);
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
    return QCoreApplication::translate("Corvane", "%1 inches = about %2 cms").arg(inches).arg(cms);
}

} // namespace corvane
