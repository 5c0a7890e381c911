/*
 * Checks that console::To_Text_Mode puts a carriage return before each line feed and passes every
 * other byte through, NUL and high bytes included.
 */
#include "common/console.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(To_Text_Mode, TurnsEveryLineFeedIntoCarriageReturnLineFeed) {
  using namespace std::string_literals;
  EXPECT_EQ(console::To_Text_Mode(""), "");
  EXPECT_EQ(console::To_Text_Mode("\n"), "\r\n");
  EXPECT_EQ(console::To_Text_Mode("a\nb\n\nc"), "a\r\nb\r\n\r\nc");
  // A carriage return already present is an ordinary byte.
  EXPECT_EQ(console::To_Text_Mode("a\r\nb"), "a\r\r\nb");
  // The s literal keeps the embedded NUL, where a char pointer would end the string there.
  EXPECT_EQ(console::To_Text_Mode("\0\n"s), "\0\r\n"s);
}

TEST(To_Text_Mode, PassesEveryOtherByteUnchanged) {
  std::string All;
  // Builds the 255 bytes other than the line feed.
  for (int Byte = 0; Byte < 256; ++Byte)
    if (Byte != '\n') All += static_cast<char>(Byte);
  EXPECT_EQ(console::To_Text_Mode(All), All);
  EXPECT_EQ(console::To_Text_Mode("\xB8 \xA3\xA9"), "\xB8 \xA3\xA9");
}

}  // namespace
