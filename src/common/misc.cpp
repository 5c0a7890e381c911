/*
 * Implements the byte-wise case maps, the space-only trims and the padding for 8-bit texts, each
 * building its result as a new std::string.
 */
#include "common/misc.h"

#include "common/failures.h"

namespace misc {
namespace {

// In both ranges the small letter lies exactly 0x20 above its capital, so one subtraction maps a-z
// and the upper range alike.
unsigned char Upper(unsigned char C) {
  if ((C >= 'a' && C <= 'z') || (C >= 0xE0 && C <= 0xFE && C != 0xF7)) return C - 0x20;
  return C;
}

unsigned char Lower(unsigned char C) {
  if ((C >= 'A' && C <= 'Z') || (C >= 0xC0 && C <= 0xDE && C != 0xD7)) return C + 0x20;
  return C;
}

// Each byte reaches Map as unsigned char, so bytes from 0x80 up compare as 128 to 255 even where
// char is signed.
template <unsigned char (*Map)(unsigned char)>
std::string Translate(std::string_view Text) {
  std::string Result(Text);
  for (char& C : Result) C = static_cast<char>(Map(static_cast<unsigned char>(C)));
  return Result;
}

}  // namespace

std::string To_Upper(std::string_view Text) { return Translate<Upper>(Text); }

std::string To_Lower(std::string_view Text) { return Translate<Lower>(Text); }

std::string Trim_Leading(std::string_view Text) {
  const auto First = Text.find_first_not_of(' ');
  // An empty or all-space text has no non-space position and gives the empty text.
  return First == std::string_view::npos ? std::string() : std::string(Text.substr(First));
}

std::string Trim_Trailing(std::string_view Text) {
  const auto Last = Text.find_last_not_of(' ');
  return Last == std::string_view::npos ? std::string() : std::string(Text.substr(0, Last + 1));
}

// Cutting the trailing spaces first hands Trim_Leading a shorter text; the result is the same in
// either order.
std::string Trim_Both(std::string_view Text) { return Trim_Leading(Trim_Trailing(Text)); }

std::string Pad_To_Width(std::string_view Text, std::int32_t Width, bool Pad_Left,
                         char Pad_Character) {
  // Width is checked before the text is measured, so a width below 1 raises even for a text
  // already long enough. Example: "ab", width 5, Pad_Left and '0' give "000ab".
  failures::Check(Width >= 1, "pad width below 1");
  const auto Wanted = static_cast<std::size_t>(Width);
  if (Text.size() >= Wanted) return std::string(Text);
  const std::string Fill(Wanted - Text.size(), Pad_Character);
  return Pad_Left ? Fill + std::string(Text) : std::string(Text) + Fill;
}

}  // namespace misc
