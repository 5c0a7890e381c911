// Reading a whole number from a command-line argument, exactly and without
// wrap-around.
//
// The syntax, matched against the whole text (a blank is the space only):
//   blanks, an optional "+" or "-", a decimal numeral, optionally a based
//   part, optionally an exponent, blanks.
// A numeral is one or more digits with single underscores allowed between
// two digits. A based part is "#" or ":", a numeral of extended digits (0-9,
// a-f, A-F), each below the base, then the same character again; the decimal
// numeral before it is the base, 2 to 16. An exponent is "E" or "e", an
// optional "+" and a decimal numeral; the number is multiplied by the base
// (10 without a based part) raised to it. Anything else is refused.
#pragma once

#include <cstdint>
#include <string_view>

namespace text_to_integer {

enum class Outcome : std::uint8_t {
  REFUSED,       // the text is not a number by the syntax above
  OUT_OF_RANGE,  // a number, but not a signed 32-bit one
  NUMBER,        // a number; Value holds it
};

struct Scan_Result {
  Outcome Status;
  std::int32_t Value;  // 0 unless Status is NUMBER
};

// Reads Text. Never raises; time is linear in the length of Text and memory
// constant, however many digits or however large an exponent it holds.
Scan_Result Scan(std::string_view Text);

}  // namespace text_to_integer
