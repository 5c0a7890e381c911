#include "common/misc.h"

#include <gtest/gtest.h>

#include "common/failures.h"

namespace {

TEST(Misc, CaseMapsCoverAsciiAndLatin1Letters) {
  struct Row {
    std::string Text, Upper, Lower;
  };
  const Row Rows[] = {
      {"drop-down", "DROP-DOWN", "drop-down"},
      {"\xE9\xC9", "\xC9\xC9", "\xE9\xE9"},
      // Sharp s, division and multiplication signs, y-diaeresis, micro,
      // ordinals, the pound sign, digits and punctuation stay as they are.
      {"\xDF\xF7\xD7\xFF\xB5\xAA\xBA\xA3" "09-+", "\xDF\xF7\xD7\xFF\xB5\xAA\xBA\xA3" "09-+",
       "\xDF\xF7\xD7\xFF\xB5\xAA\xBA\xA3" "09-+"},
      {"\xE0\xF6\xF8\xFE", "\xC0\xD6\xD8\xDE", "\xE0\xF6\xF8\xFE"},
      {"", "", ""},
  };
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Text);
    EXPECT_EQ(misc::To_Upper(R.Text), R.Upper);
    EXPECT_EQ(misc::To_Lower(R.Text), R.Lower);
  }
  // Every byte maps back through the other case, apart from the bytes that
  // have no partner.
  for (int B = 0; B < 256; ++B) {
    const std::string One(1, static_cast<char>(B));
    const std::string Up = misc::To_Upper(One);
    if (Up != One) {
      EXPECT_EQ(misc::To_Lower(Up), One) << B;
    }
  }
}

TEST(Misc, TrimsRemoveOnlySpaces) {
  struct Row {
    std::string Text, Leading, Trailing, Both;
  };
  const Row Rows[] = {
      {"  ab ", "ab ", "  ab", "ab"},
      {"   ", "", "", ""},
      {"", "", "", ""},
      {"\tab\t", "\tab\t", "\tab\t", "\tab\t"},
  };
  for (const Row& R : Rows) {
    SCOPED_TRACE("[" + R.Text + "]");
    EXPECT_EQ(misc::Trim_Leading(R.Text), R.Leading);
    EXPECT_EQ(misc::Trim_Trailing(R.Text), R.Trailing);
    EXPECT_EQ(misc::Trim_Both(R.Text), R.Both);
  }
}

TEST(Misc, PadToWidth) {
  EXPECT_EQ(misc::Pad_To_Width("ab", 5, true, '*'), "***ab");
  EXPECT_EQ(misc::Pad_To_Width("ab", 5, false, '*'), "ab***");
  EXPECT_EQ(misc::Pad_To_Width("abcdef", 3, true, '*'), "abcdef");
  EXPECT_EQ(misc::Pad_To_Width("", 2, false, ' '), "  ");
  EXPECT_THROW(misc::Pad_To_Width("ab", 0, true, ' '), failures::Constraint_Error);
}

}  // namespace
