#include "common/fixed_notation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/failures.h"

namespace {

struct Image_Case {
  int Line;
  float Value;
  const char* Expected;
};

TEST(Image, RoundsTheExactFloatToThreeDecimalsHalvesAwayFromZero) {
  const Image_Case Cases[] = {
      {__LINE__, 38.671f, "38.671"},
      {__LINE__, 3.3219f, " 3.322"},   // one blank pads the integer part to two
      {__LINE__, 400.0f, "400.000"},
      {__LINE__, 0.0f, " 0.000"},
      // Exact halves go away from zero (the C library's printf rounds these
      // to even and would write 10.062 and 0.062).
      {__LINE__, 10.0625f, "10.063"},
      {__LINE__, 0.0625f, " 0.063"},
      {__LINE__, std::nextafter(10.0625f, 0.0f), "10.062"},
      {__LINE__, std::nextafter(10.0625f, 100.0f), "10.063"},
      // Decimal texts that look like halves are judged by the float they
      // became: 1.0005f lies just below the half, 0.0005f just above it.
      {__LINE__, 1.0005f, " 1.000"},
      {__LINE__, 0.0005f, " 0.001"},
      {__LINE__, 12.3455f, "12.345"},
      // Rounding that carries into the integer part and widens it.
      {__LINE__, 9.9996f, "10.000"},
      {__LINE__, 99.9995f, "99.999"},
      {__LINE__, 99.9996f, "100.000"},
      // Extremes: never an exponent, never a lost digit.
      {__LINE__, 1.0e10f, "10000000000.000"},
      {__LINE__, std::numeric_limits<float>::max(),
       "340282346638528859811704183484516925440.000"},
      {__LINE__, std::numeric_limits<float>::denorm_min(), " 0.000"},
      {__LINE__, std::numeric_limits<float>::min(), " 0.000"},
      // Negative values keep their sign in the integer field; a value that
      // rounds to zero is written without one.
      {__LINE__, -3.3219f, "-3.322"},
      {__LINE__, -10.0625f, "-10.063"},
      {__LINE__, -0.0004f, " 0.000"},
      {__LINE__, -0.0f, " 0.000"},
  };
  for (const Image_Case& Case : Cases) {
    SCOPED_TRACE(testing::Message() << "line " << Case.Line);
    EXPECT_EQ(fixed_notation::Image(Case.Value), Case.Expected);
  }
}

TEST(Image, RefusesValuesThatAreNotFinite) {
  EXPECT_THROW(fixed_notation::Image(std::numeric_limits<float>::infinity()),
               failures::Constraint_Error);
  EXPECT_THROW(fixed_notation::Image(-std::numeric_limits<float>::infinity()),
               failures::Constraint_Error);
  EXPECT_THROW(fixed_notation::Image(std::numeric_limits<float>::quiet_NaN()),
               failures::Constraint_Error);
}

}  // namespace
