#pragma once
// Where a photo lands on the printer page: the rectangle, in device pixels of the page, into
// which it is drawn stretched.

#include "print/Lengths.h"

namespace corvane {

// Left, Top, Right, Bottom in device pixels; Right = Left + width, Bottom = Top + height. Left
// and Top may be negative and Right and Bottom may lie beyond the page.
struct PageRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    int width() const { return Right - Left; }
    int height() const { return Bottom - Top; }
    bool operator==(const PageRect&) const = default;
};

// The three ways a photo can sit on the paper, as the print-type page offers them. The numbers
// are the radio buttons' Tag and the numbers of their illustrations.
enum class PrintType { MaximumSize = 0, FullPage = 1, CustomDimensions = 2 };

// A custom dimension: the number of its field and the unit its marker gives.
struct CustomLength {
    double value = 1;
    LengthUnit unit = LengthUnit::Inches;
};

// Fits the photo's proportions into the box (only box.Right and box.Bottom are read) and returns
// (0, 0, fitted width, fitted height). A photo without pixels gets the whole box. The photo's
// ratio is one division in double precision (rounded once); each product or quotient of a box side
// and the ratio is formed in extended precision and truncated toward zero, so a 1600 x 1200 photo
// fitted to a height of 4962 is 6615 wide, not 6616.
PageRect AspectFit(int photoWidth, int photoHeight, const PageRect& box);

// The rectangle for a print type: the whole page when stretching over it; the custom dimensions
// at the page's resolution (halves to even) or the photo fitted to the page, either of them
// centred when asked (halving toward zero) and otherwise in the top-left corner.
PageRect TargetRect(PrintType type, bool center, CustomLength customWidth,
                    CustomLength customHeight, int pageWidth, int pageHeight, int dpiX, int dpiY,
                    int photoWidth, int photoHeight);

} // namespace corvane
