/*
 * Checks drelt_cli::Read_Arguments in-process, with no child program, by giving it argument lists
 * and comparing the Settings it returns. One test reads each kind word alone. A table of rows
 * checks how kind and help words, "q", "-" and numbers combine when several are given. A last test
 * lists spellings of a number that do and do not read as 25. Each table row carries its own
 * __LINE__, so SCOPED_TRACE points a failure at that row.
 */
#include "cli/drelt_cli.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace std::string_literals;
using drelt::Password_Kind;
using drelt_cli::Mode;

// The views point into Texts, which lives until Read_Arguments returns; each string is converted
// to a view as the vector is built.
drelt_cli::Settings Read(const std::vector<std::string>& Texts) {
  const std::vector<std::string_view> Views(Texts.begin(), Texts.end());
  return drelt_cli::Read_Arguments(Views);
}

// Alone, every kind word gives PASSWORD mode with its kind, no chunking, no quiet flag and the
// default minimum of 40.
TEST(Read_Arguments, EveryKindWordSelectsItsKind) {
  using enum Password_Kind;
  const struct {
    const char* Word;
    Password_Kind Kind;
  } Words[] = {
      {"s", SIMPLE_PASSWORD},
      {"n", NUMERIC},
      {"su", PARTUPPER_NUMERIC},
      {"l", PARTALPHA_NUMERIC},
      {"pa", ALLALPHA_NUMERIC},
      {"sx", PARTUPPER_NUMERIC_SYMBOLS},
      {"a", PARTALPHA_NUMERIC_SYMBOLS},
      {"ax", ALLALPHA_NUMERIC_SYMBOLS},
      {"d", DRUNK_WALK_CAPITALS_NUMERIC_SYMBOLS},
      {"dx", DRUNK_WALK_CAPITALS_NUMERIC},
      {"dn", DRUNK_WALK_CAPITALS},
      {"c", CVC_FIXED_3},
      {"cm", CVC},
      {"c3", CVC_NUMERIC_SYMBOLS_FIXED_3},
      {"cx", CVC_NUMERIC_SYMBOLS},
      {"pe", PASSPHRASE_EFF},
      {"p", PASSPHRASE_ZYVEFF},
      {"e", PASSPHRASE_EFF_FIXED_4},
      {"pl", PASSPHRASE_ZYVEFF_FIXED_4},
      {"ue", PASSPHRASE_PLUS_EFF},
      {"ul", PASSPHRASE_PLUS_ZYVEFF},
      {"u", PASSPHRASE_PLUS_EFF_FIXED_3},
      {"u3", PASSPHRASE_PLUS_ZYVEFF_FIXED_3},
  };
  for (const auto& Word : Words) {
    SCOPED_TRACE(Word.Word);
    const drelt_cli::Settings S = Read({Word.Word});
    EXPECT_EQ(S.Output, Mode::PASSWORD);
    EXPECT_EQ(S.Kind, Word.Kind);
    EXPECT_FALSE(S.Chunking);
    EXPECT_FALSE(S.Quiet);
    EXPECT_EQ(S.Minimum_Entropy, 40);
  }
}

// One row of the table below; Line is the row's own __LINE__, shown when the row fails.
struct Reading_Case {
  int Line;
  std::vector<std::string> Arguments;
  Mode Output;
  Password_Kind Kind;  // checked when Output is PASSWORD
  bool Chunking;
  bool Quiet;
  std::int32_t Minimum_Entropy;
};

TEST(Read_Arguments, SettlesEachSettingByItsRule) {
  using enum Password_Kind;
  constexpr Mode SHORT = Mode::SHORT_HELP;
  constexpr Mode LONG = Mode::LONG_HELP;
  constexpr Mode PASSWORD = Mode::PASSWORD;
  // In the number rows, "16#19#E+1" is 25 in base 16 times 16 to the first power, which is 400,
  // and "1e2" is 100. Zero in any spelling, 401, "1e3", negatives and 2^32 + 25 are out of range
  // or unread, so the last earlier valid number stays, or 40 when there is none.
  const Reading_Case Cases[] = {
      {__LINE__, {}, SHORT, NUMERIC, false, false, 40},
      {__LINE__, {"q"}, SHORT, NUMERIC, false, true, 40},
      {__LINE__, {"hl", "q"}, LONG, NUMERIC, false, true, 40},
      {__LINE__, {"q", "hl"}, LONG, NUMERIC, false, true, 40},
      // The last of the kind words, "h" and "hl" decides.
      {__LINE__, {"s", "h"}, SHORT, NUMERIC, false, false, 40},
      {__LINE__, {"h", "s"}, PASSWORD, SIMPLE_PASSWORD, false, false, 40},
      {__LINE__, {"s", "n"}, PASSWORD, NUMERIC, false, false, 40},
      {__LINE__, {"s", "hl", "d"}, PASSWORD, DRUNK_WALK_CAPITALS_NUMERIC_SYMBOLS, false, false, 40},
      {__LINE__, {"n", "hl"}, LONG, NUMERIC, false, false, 40},
      {__LINE__, {"hl", "h"}, SHORT, NUMERIC, false, false, 40},
      // Case does not count; "-" and "q" count wherever they stand.
      {__LINE__, {"S", "Hl", "C3", "PE", "Q"}, PASSWORD, PASSPHRASE_EFF, false, true, 40},
      {__LINE__, {"C3"}, PASSWORD, CVC_NUMERIC_SYMBOLS_FIXED_3, false, false, 40},
      {__LINE__, {"HL"}, LONG, NUMERIC, false, false, 40},
      {__LINE__, {"-", "a"}, PASSWORD, PARTALPHA_NUMERIC_SYMBOLS, true, false, 40},
      {__LINE__, {"a", "-", "q", "h"}, SHORT, NUMERIC, true, true, 40},
      // Near misses are ignored.
      {__LINE__, {"--", "-5", "xs", "help", " s", "", "3c", "s "}, SHORT, NUMERIC, false, false, 40},
      {__LINE__, {"\xD3", "\xF3", "S\xD7"}, SHORT, NUMERIC, false, false, 40},
      // Numbers: the last one from 1 to 400 counts.
      {__LINE__, {"50", "0", "401", "-7", "abc"}, SHORT, NUMERIC, false, false, 50},
      {__LINE__, {"10", "20"}, SHORT, NUMERIC, false, false, 20},
      {__LINE__, {"20", "500"}, SHORT, NUMERIC, false, false, 20},
      {__LINE__, {"400"}, SHORT, NUMERIC, false, false, 400},
      {__LINE__, {"1"}, SHORT, NUMERIC, false, false, 1},
      {__LINE__, {"7", "n"}, PASSWORD, NUMERIC, false, false, 7},
      {__LINE__, {"1e2"}, SHORT, NUMERIC, false, false, 100},
      {__LINE__, {"50", "1e3"}, SHORT, NUMERIC, false, false, 50},
      {__LINE__, {"16#19#E+1"}, SHORT, NUMERIC, false, false, 400},
      {__LINE__, {"50", "4294967321"}, SHORT, NUMERIC, false, false, 50},  // 2^32 + 25
      {__LINE__, {"50", "-2147483648", "2147483647"}, SHORT, NUMERIC, false, false, 50},
      {__LINE__, {"50", "0", "-0", "000", "0e5"}, SHORT, NUMERIC, false, false, 50},
  };
  for (const Reading_Case& Case : Cases) {
    SCOPED_TRACE(testing::Message() << "line " << Case.Line);
    const drelt_cli::Settings S = Read(Case.Arguments);
    EXPECT_EQ(S.Output, Case.Output);
    // Kind is compared only for PASSWORD rows; the help rows leave it unchecked.
    if (Case.Output == Mode::PASSWORD) {
      EXPECT_EQ(S.Kind, Case.Kind);
    }
    EXPECT_EQ(S.Chunking, Case.Chunking);
    EXPECT_EQ(S.Quiet, Case.Quiet);
    EXPECT_EQ(S.Minimum_Entropy, Case.Minimum_Entropy);
  }
}

// Each text follows "50", so a rejected one leaves 50. Accepted forms are a plus sign, leading
// zeros, one underscore between digits, surrounding blanks, exponent 0, and base#digits# with '#'
// or ':' as marks. For example, "2#11001#" is 16 + 8 + 1, and "5#100#" is 25.
TEST(Read_Arguments, EachOfTheseTwentyFiveFormsGivesTwentyFive) {
  for (const char* Text : {"25", "+25", "025", "2_5", " 25 ", "25E0", "16#19#", "16:19:",
                           "2#11001#", "5#100#"}) {
    SCOPED_TRACE(Text);
    EXPECT_EQ(Read({"50", Text}).Minimum_Entropy, 25);
  }
  // Rejected forms are a fraction, a C hex prefix, a doubled, leading or trailing underscore, an
  // exponent with no digits or with a minus sign, a missing or mismatched closing mark, base 17,
  // and the digit 9 in base 8.
  for (const char* Text : {"25.0", "0x19", "2__5", "_25", "25_", "25e", "25e-0", "16#19",
                           "16#19:", "17#1#", "8#9#"}) {
    SCOPED_TRACE(Text);
    EXPECT_EQ(Read({"50", Text}).Minimum_Entropy, 50);
  }
}

}  // namespace
