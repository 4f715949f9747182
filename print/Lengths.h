#pragma once
// Lengths in inches and centimetres, and the rounding of computed sizes to whole pixels.

namespace corvane {

// The unit of a custom dimension, as its field's unit marker holds it: 0 inches, 1 centimetres.
enum class LengthUnit { Inches = 0, Centimetres = 1 };

// The unit a field's marker, or a unit box's index, stands for: 1 is centimetres, anything else
// inches.
LengthUnit unitOfMarker(int marker);
// The marker of a unit.
int markerOf(LengthUnit unit);

// The one conversion between inches and centimetres: the length in metres is formed first and
// rounded to double, then divided by the size of the target unit in metres (an inch is 0.0254 m,
// a centimetre 0.01 m). So 2.54 cm give 1.0000000000000002 in, not exactly 1.
double ConvertLength(double value, LengthUnit from, LengthUnit to);

// The nearest whole number, a half going to the even neighbour; out-of-range values saturate
// at the limits of int.
int roundHalfEven(long double value);

} // namespace corvane
