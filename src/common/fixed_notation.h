// Fixed notation of a 32-bit float with three digits after the point.
#pragma once

#include <string>

namespace fixed_notation {

// Value rounded to three digits after the point, halves away from zero,
// judged on the exact value of the float (10.0625 gives "10.063"). The
// integer part, with a minus sign in front when the rounded value is
// negative, is right-aligned in at least two positions: " 3.322", "38.671",
// "400.000". No exponent, however large the value. Raises
// failures::Constraint_Error for an infinite value or NaN.
std::string Image(float Value);

}  // namespace fixed_notation
