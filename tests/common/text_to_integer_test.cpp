/*
 * Checks text_to_integer::Scan against tables of texts covering the literal syntax: an optional
 * sign, single underscores between digits, bases 2 to 16 framed by matching # or : marks, an
 * optional non-negative exponent, and surrounding spaces only. Each case carries its source line
 * so that a failing row can be found. Check_Cases expects a Value of zero whenever Status is not
 * NUMBER, so a refused or out-of-range scan must not leave a partial value behind. The huge texts
 * show that reading continues past 32 bits and still catches bad syntax further on.
 */
#include "common/text_to_integer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;
using text_to_integer::Outcome;

// Line is filled from __LINE__, so the trace names the row that failed.
struct Scan_Case {
  int Line;
  std::string Text;
  Outcome Status;
  std::int32_t Value;  // when Status is NUMBER
};

void Check_Cases(const std::vector<Scan_Case>& Cases) {
  for (const Scan_Case& Case : Cases) {
    // Texts longer than 40 bytes are cut and marked with "...", because some cases here are 100000
    // bytes long.
    SCOPED_TRACE(testing::Message() << "line " << Case.Line << ", text '"
                                    << (Case.Text.size() > 40 ? Case.Text.substr(0, 40) + "..."
                                                              : Case.Text)
                                    << "'");
    const text_to_integer::Scan_Result Result = text_to_integer::Scan(Case.Text);
    EXPECT_EQ(Result.Status, Case.Status);
    EXPECT_EQ(Result.Value, Case.Status == Outcome::NUMBER ? Case.Value : 0);
  }
}

// Short aliases keep the table rows aligned.
constexpr Outcome N = Outcome::NUMBER;
constexpr Outcome R = Outcome::REFUSED;
constexpr Outcome O = Outcome::OUT_OF_RANGE;

TEST(Scan, AcceptsEveryFormOfTheSyntax) {
  // Inside # marks, E is a hex digit: 16#1E2# is 256 + 14*16 + 2 = 482. After the closing mark the
  // exponent scales by the base: 16#1#e2 is 16^2 = 256, and 16#19#E+1 is 25*16 = 400. In 1e0_2 the
  // exponent is 02. The value -2#1#e31 is -2^31, which just fits.
  Check_Cases({
      // The same 25 in each form the syntax allows.
      {__LINE__, "25", N, 25},
      {__LINE__, "+25", N, 25},
      {__LINE__, "025", N, 25},
      {__LINE__, "2_5", N, 25},
      {__LINE__, " 25 ", N, 25},
      {__LINE__, "   25", N, 25},
      {__LINE__, "25E0", N, 25},
      {__LINE__, "25e+0", N, 25},
      {__LINE__, "16#19#", N, 25},
      {__LINE__, "16:19:", N, 25},
      {__LINE__, "2#11001#", N, 25},
      {__LINE__, "5#100#", N, 25},
      {__LINE__, "1_6#1_9#", N, 25},
      {__LINE__, "016#19#", N, 25},
      // Extended digits in either case; the base multiplies the exponent.
      {__LINE__, "16#ff#", N, 255},
      {__LINE__, "16#Ff#", N, 255},
      {__LINE__, "16#1E2#", N, 482},
      {__LINE__, "16#1#e2", N, 256},
      {__LINE__, "16#19#E+1", N, 400},
      {__LINE__, "10#99#", N, 99},
      {__LINE__, "1e2", N, 100},
      {__LINE__, "1E+2", N, 100},
      {__LINE__, "1e3", N, 1000},
      {__LINE__, "1e0", N, 1},
      {__LINE__, "4e2", N, 400},
      {__LINE__, "1e0_2", N, 100},
      {__LINE__, "+0400", N, 400},
      {__LINE__, "2#110010000#", N, 400},
      // Zero in its forms, whatever the exponent.
      {__LINE__, "0", N, 0},
      {__LINE__, "-0", N, 0},
      {__LINE__, "000", N, 0},
      {__LINE__, "0e5", N, 0},
      {__LINE__, "0e999999999", N, 0},
      {__LINE__, "16#0#e99999", N, 0},
      // Negative numbers and the ends of the 32-bit range.
      {__LINE__, "-7", N, -7},
      {__LINE__, " -7 ", N, -7},
      {__LINE__, "-16#A#", N, -10},
      {__LINE__, "2147483647", N, 2147483647},
      {__LINE__, "-2147483648", N, -2147483647 - 1},
      {__LINE__, "-2#1#e31", N, -2147483647 - 1},
      {__LINE__, "16#7FFF_FFFF#", N, 2147483647},
  });
}

TEST(Scan, RefusesEverythingElse) {
  // Refused cases include an exponent with a minus sign even when it is zero, a space after the
  // sign, digits outside the base such as 8#9#, bases 0, 1 and 17, unmatched marks such as 16#19:,
  // and digits after the closing mark.
  Check_Cases({
      {__LINE__, "", R, 0},
      {__LINE__, " ", R, 0},
      {__LINE__, "+", R, 0},
      {__LINE__, "-", R, 0},
      {__LINE__, "--", R, 0},
      {__LINE__, "--5", R, 0},
      {__LINE__, "+-5", R, 0},
      {__LINE__, "- 5", R, 0},
      {__LINE__, "5 5", R, 0},
      {__LINE__, "25.0", R, 0},
      {__LINE__, "0x19", R, 0},
      {__LINE__, "2__5", R, 0},
      {__LINE__, "_25", R, 0},
      {__LINE__, "25_", R, 0},
      {__LINE__, "25e", R, 0},
      {__LINE__, "25e-0", R, 0},
      {__LINE__, "1e_2", R, 0},
      {__LINE__, "1e2_", R, 0},
      {__LINE__, "1_e2", R, 0},
      {__LINE__, "1e++2", R, 0},
      {__LINE__, "1e2e3", R, 0},
      {__LINE__, "1 e2", R, 0},
      {__LINE__, "e5", R, 0},
      {__LINE__, "16#19", R, 0},
      {__LINE__, "16#19:", R, 0},
      {__LINE__, "16:19#", R, 0},
      {__LINE__, "16##", R, 0},
      {__LINE__, "16#_1#", R, 0},
      {__LINE__, "16#1_#", R, 0},
      {__LINE__, "16#1__1#", R, 0},
      {__LINE__, "16#1#2", R, 0},
      {__LINE__, "16#1#e-1", R, 0},
      {__LINE__, "16#g#", R, 0},
      {__LINE__, "#19#", R, 0},
      {__LINE__, "17#1#", R, 0},
      {__LINE__, "1#0#", R, 0},
      {__LINE__, "0#0#", R, 0},
      {__LINE__, "8#9#", R, 0},
      {__LINE__, "10#A#", R, 0},
      {__LINE__, "2#2#", R, 0},
      {__LINE__, "3c", R, 0},
      {__LINE__, "abc", R, 0},
      {__LINE__, "ff", R, 0},
      // Only the space is a blank; other bytes are refused wherever they stand.
      {__LINE__, "\t5", R, 0},
      {__LINE__, "5\t", R, 0},
      {__LINE__, "5\n", R, 0},
      {__LINE__, "5\0"s, R, 0},
      {__LINE__, "\0"s "5", R, 0},
      {__LINE__, "\xB9", R, 0},
      {__LINE__, "5\xFF", R, 0},
      {__LINE__, "\xEF\xBC\x95", R, 0},  // a full-width digit five in UTF-8
  });
}

TEST(Scan, NumbersBeyondThirtyTwoBitsAreOutOfRangeNotWrapped) {
  // 2#1#e31 is +2^31, one above the largest positive value, while its negative appears above as in
  // range. The 2^32 cases catch a scanner that keeps only the low 32 bits.
  Check_Cases({
      {__LINE__, "2147483648", O, 0},
      {__LINE__, "-2147483649", O, 0},
      {__LINE__, "4294967296", O, 0},   // 2^32: would wrap to 0
      {__LINE__, "4294967321", O, 0},   // 2^32 + 25: would wrap to 25
      {__LINE__, "2#1#e31", O, 0},
      {__LINE__, "1e10", O, 0},
      {__LINE__, "-1e10", O, 0},
      {__LINE__, "99999999999999999999", O, 0},
      {__LINE__, "16#1_0000_0019#", O, 0},
  });
}

TEST(Scan, HugeTextsAreReadInOnePassWithoutOverflow) {
  const std::string Ones(100000, '1');
  const std::string Zeros(100000, '0');
  // 10000 binary ones is far beyond 32 bits.
  const std::string Binary_Ones(10000, '1');
  Check_Cases({
      {__LINE__, Ones, O, 0},
      {__LINE__, "-" + Ones, O, 0},
      {__LINE__, Zeros + "25", N, 25},
      {__LINE__, Zeros, N, 0},
      {__LINE__, "1e999999999", O, 0},
      {__LINE__, "1e" + Ones, O, 0},
      {__LINE__, "0e" + Ones, N, 0},
      {__LINE__, "2#" + Binary_Ones + "#", O, 0},
      {__LINE__, "16#FFFFFFFFFFFFFFFF#e99999", O, 0},
      {__LINE__, Ones + "#1#", R, 0},   // a base far beyond 16
      {__LINE__, "000016#19#", N, 25},
      {__LINE__, std::string(100000, ' ') + "25" + std::string(100000, ' '), N, 25},
      // Bad syntax after a huge value is still refused, not taken as large.
      {__LINE__, Ones + "x", R, 0},
      {__LINE__, Ones + "e", R, 0},
      {__LINE__, "1e" + Ones + "_", R, 0},
      {__LINE__, "2#" + Binary_Ones + "2#", R, 0},
      {__LINE__, "2#" + Binary_Ones, R, 0},
  });
}

}  // namespace
