/*
 * Checks the release strings and the banner that drelt_common::Banner builds: its exact size,
 * eight lines of fixed lengths, and a console form and a Latin form that differ in one byte.
 * Lines_Of splits at each line feed, so empty text gives one empty line and a trailing line feed
 * gives an empty last line.
 */
#include "common/drelt_common.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/console_sign.h"
#include "common/version_info.h"

namespace {

std::vector<std::string> Lines_Of(const std::string& Text) {
  std::vector<std::string> Lines(1);
  for (const char C : Text) {
    if (C == '\n')
      Lines.emplace_back();
    else
      Lines.back() += C;
  }
  return Lines;
}

TEST(Release, NumberYearsAndSign) {
  EXPECT_EQ(version_info::Release_Number(), "1.5.0");
  EXPECT_EQ(version_info::Notice_Years(), "2018-20");
  EXPECT_EQ(console_sign::Notice_Sign(), "\xB8");
}

TEST(Banner, HasEightLinesOfTheFixedLengths) {
  const std::string Text = drelt_common::Banner(true);
  EXPECT_EQ(Text.size(), 373u);
  EXPECT_EQ(std::count(Text.begin(), Text.end(), '\n'), 7);
  EXPECT_EQ(Text.find('\r'), std::string::npos);
  // The banner ends without a line feed, so Lines_Of finds exactly eight lines.
  EXPECT_NE(Text.back(), '\n');

  const std::vector<std::string> Lines = Lines_Of(Text);
  ASSERT_EQ(Lines.size(), 8u);
  EXPECT_EQ(Lines[0], "Release 1.5.0.  ");
  EXPECT_EQ(Lines[1].substr(0, 10), "\xB8 2018-20 ");
  EXPECT_EQ(Lines[1].back(), '.');  // the holder's name ends with a full stop
  // These add to 366, and the seven line feeds bring the total to the 373 bytes checked above.
  const std::size_t Lengths[] = {16, 47, 62, 60, 59, 50, 52, 20};
  for (std::size_t I = 0; I < Lines.size(); ++I) {
    SCOPED_TRACE(testing::Message() << "line " << I + 1);
    EXPECT_EQ(Lines[I].size(), Lengths[I]);
    if (I > 0) {
      EXPECT_NE(Lines[I].front(), ' ');
      EXPECT_NE(Lines[I].back(), ' ');
    }
    // Line two is checked from its second byte, because its first byte is the sign, which lies
    // outside the space-to-tilde range.
    for (const char C : Lines[I].substr(I == 1 ? 1 : 0))
      EXPECT_TRUE(C >= ' ' && C <= '~') << "byte " << int(static_cast<unsigned char>(C));
  }
}

TEST(Banner, LatinFormDiffersOnlyInTheSignByte) {
  const std::string Console = drelt_common::Banner(true);
  const std::string Latin = drelt_common::Banner(false);
  ASSERT_EQ(Console.size(), Latin.size());
  // Line one is 16 bytes, so the sign sits at index 17.
  const std::size_t Sign_Position = Console.find('\n') + 1;
  EXPECT_EQ(Console[Sign_Position], '\xB8');
  EXPECT_EQ(Latin[Sign_Position], '\xA9');
  std::size_t Differences = 0;
  for (std::size_t I = 0; I < Console.size(); ++I) Differences += Console[I] != Latin[I];
  EXPECT_EQ(Differences, 1u);
}

}  // namespace
