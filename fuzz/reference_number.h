// A slow, plain reading of the command line's number syntax, kept apart from
// the program's scanner so that the fuzz targets can compare the two.
//
// It is written to be checked by eye rather than to be fast: the text is cut
// into its parts first (blanks, sign, numeral, based part, exponent), each
// part is checked on its own against the rule for it, and every value is held
// as a number of unbounded size, so nothing can overflow or wrap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace reference_number {

enum class Outcome { REFUSED, OUT_OF_RANGE, NUMBER };

struct Reading {
  Outcome Status;
  std::int64_t Value;  // 0 unless Status is NUMBER
};

// A whole number of any size: limbs of 16 bits, the lowest first.
class Big {
 public:
  // This number times Factor plus Addend (both below 2^16).
  void Multiply_Add(std::uint32_t Factor, std::uint32_t Addend) {
    std::uint32_t Carry = Addend;
    for (std::uint32_t& Limb : Limbs) {
      const std::uint32_t Next = Limb * Factor + Carry;  // below 2^32
      Limb = Next & 0xFFFFu;
      Carry = Next >> 16;
    }
    while (Carry != 0) {
      Limbs.push_back(Carry & 0xFFFFu);
      Carry >>= 16;
    }
  }

  bool Is_Zero() const {
    for (const std::uint32_t Limb : Limbs)
      if (Limb != 0) return false;
    return true;
  }

  // -1, 0 or 1 as this number is below, equal to or above Other.
  int Compare(std::uint64_t Other) const {
    std::size_t Used = Limbs.size();
    while (Used > 0 && Limbs[Used - 1] == 0) --Used;
    if (Used > 4) return 1;  // at least 2^64
    std::uint64_t Value = 0;
    for (std::size_t I = Used; I-- > 0;) Value = (Value << 16) | Limbs[I];
    return Value < Other ? -1 : Value > Other ? 1 : 0;
  }

  // The value; only for a number that Compare found below 2^64.
  std::uint64_t Small() const {
    std::uint64_t Value = 0;
    for (std::size_t I = Limbs.size(); I-- > 0;) {
      if (I >= 4) continue;  // zero limbs above 2^64
      Value = (Value << 16) | Limbs[I];
    }
    return Value;
  }

 private:
  std::vector<std::uint32_t> Limbs;
};

// The value of an extended digit (0-9, a-f, A-F), or 99 for any other byte.
inline std::uint32_t Digit_Value(char C) {
  if (C >= '0' && C <= '9') return static_cast<std::uint32_t>(C - '0');
  if (C >= 'a' && C <= 'f') return static_cast<std::uint32_t>(C - 'a' + 10);
  if (C >= 'A' && C <= 'F') return static_cast<std::uint32_t>(C - 'A' + 10);
  return 99;
}

// One or more digits below Base, with single underscores between two digits.
inline bool Valid_Numeral(std::string_view Text, std::uint32_t Base) {
  if (Text.empty() || Text.front() == '_' || Text.back() == '_') return false;
  for (std::size_t I = 0; I < Text.size(); ++I) {
    if (Text[I] == '_') {
      if (Text[I + 1] == '_') return false;  // never past the end: the last is no '_'
      continue;
    }
    if (Digit_Value(Text[I]) >= Base) return false;
  }
  return true;
}

// The value of a valid numeral in Base.
inline Big Numeral_Value(std::string_view Text, std::uint32_t Base) {
  Big Value;
  for (const char C : Text)
    if (C != '_') Value.Multiply_Add(Base, Digit_Value(C));
  return Value;
}

inline Reading Read(std::string_view Text) {
  constexpr Reading Refused{Outcome::REFUSED, 0};

  // Blanks at either end; nothing else may be left around the number.
  const std::size_t First = Text.find_first_not_of(' ');
  if (First == std::string_view::npos) return Refused;
  const std::size_t Last = Text.find_last_not_of(' ');
  std::string_view Rest = Text.substr(First, Last - First + 1);

  bool Negative = false;
  if (Rest.front() == '+' || Rest.front() == '-') {
    Negative = Rest.front() == '-';
    Rest.remove_prefix(1);
  }

  // The decimal numeral: every digit and underscore up to the first other byte.
  std::size_t End = 0;
  while (End < Rest.size() && ((Rest[End] >= '0' && Rest[End] <= '9') || Rest[End] == '_')) ++End;
  const std::string_view Decimal = Rest.substr(0, End);
  Rest.remove_prefix(End);
  if (!Valid_Numeral(Decimal, 10)) return Refused;

  std::uint32_t Base = 10;
  Big Mantissa = Numeral_Value(Decimal, 10);

  // A based part: "#" or ":", digits, the same mark again.
  if (!Rest.empty() && (Rest.front() == '#' || Rest.front() == ':')) {
    const std::size_t Close = Rest.find(Rest.front(), 1);
    if (Close == std::string_view::npos) return Refused;
    const std::string_view Digits = Rest.substr(1, Close - 1);
    Rest.remove_prefix(Close + 1);
    if (Mantissa.Compare(2) < 0 || Mantissa.Compare(16) > 0) return Refused;
    Base = static_cast<std::uint32_t>(Mantissa.Small());
    if (!Valid_Numeral(Digits, Base)) return Refused;
    Mantissa = Numeral_Value(Digits, Base);
  }

  // An exponent: "E" or "e", an optional "+", a decimal numeral.
  Big Exponent;
  if (!Rest.empty()) {
    if (Rest.front() != 'E' && Rest.front() != 'e') return Refused;
    Rest.remove_prefix(1);
    if (!Rest.empty() && Rest.front() == '+') Rest.remove_prefix(1);
    if (!Valid_Numeral(Rest, 10)) return Refused;
    Exponent = Numeral_Value(Rest, 10);
  }

  // The magnitude: Mantissa * Base^Exponent. Zero stays zero; otherwise an
  // exponent of 64 or more gives at least 2^64, far outside 32 bits.
  if (!Mantissa.Is_Zero()) {
    if (Exponent.Compare(64) >= 0) return {Outcome::OUT_OF_RANGE, 0};
    for (std::uint64_t I = 0; I < Exponent.Small(); ++I) Mantissa.Multiply_Add(Base, 0);
  }
  const std::uint64_t Limit = std::uint64_t{1} << 31;
  if (Negative ? Mantissa.Compare(Limit) > 0 : Mantissa.Compare(Limit) >= 0)
    return {Outcome::OUT_OF_RANGE, 0};
  const auto Magnitude = static_cast<std::int64_t>(Mantissa.Small());
  return {Outcome::NUMBER, Negative ? -Magnitude : Magnitude};
}

}  // namespace reference_number
