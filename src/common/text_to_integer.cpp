#include "common/text_to_integer.h"

#include <cstddef>
#include <optional>

namespace text_to_integer {
namespace {

// Magnitudes are tracked exactly up to 2^31, the largest a signed 32-bit
// number can hold (as -2^31); anything larger is held as Beyond.
constexpr std::uint64_t Limit = std::uint64_t{1} << 31;
constexpr std::uint64_t Beyond = Limit + 1;

// Exponents are tracked up to here: with a base of at least 2 and a
// non-zero mantissa, 2^Exponent_Cap is already far beyond Limit.
constexpr std::uint64_t Exponent_Cap = 64;

std::uint64_t Accumulate(std::uint64_t Value, unsigned Base, unsigned Digit) {
  if (Value >= Beyond) return Beyond;
  const std::uint64_t Next = Value * Base + Digit;  // no overflow: Value <= 2^31, Base <= 16
  return Next > Limit ? Beyond : Next;
}

// The value of an extended digit, or nothing for any other character.
std::optional<unsigned> Extended_Digit(char C) {
  if (C >= '0' && C <= '9') return static_cast<unsigned>(C - '0');
  if (C >= 'a' && C <= 'f') return static_cast<unsigned>(C - 'a' + 10);
  if (C >= 'A' && C <= 'F') return static_cast<unsigned>(C - 'A' + 10);
  return std::nullopt;
}

class Scanner {
 public:
  explicit Scanner(std::string_view Text) : Text(Text) {}

  bool At_End() const { return Position >= Text.size(); }
  bool Next_Is(char C) const { return !At_End() && Text[Position] == C; }
  char Next() const { return At_End() ? '\0' : Text[Position]; }
  void Skip() { ++Position; }

  void Skip_Blanks() {
    while (Next_Is(' ')) Skip();
  }

  // A numeral read in Base: digits with single underscores between two of
  // them. Extended digits (a-f) are taken only when Extended; a digit that is
  // not below Base refuses the numeral. Nothing on a refusal.
  std::optional<std::uint64_t> Numeral(unsigned Base, bool Extended) {
    std::uint64_t Value = 0;
    bool Need_Digit = true;  // at the start and after an underscore
    for (;;) {
      const std::optional<unsigned> Digit = Digit_Here(Extended);
      if (Digit) {
        if (*Digit >= Base) return std::nullopt;
        Value = Accumulate(Value, Base, *Digit);
        Need_Digit = false;
        Skip();
      } else if (Next_Is('_') && !Need_Digit) {
        Need_Digit = true;
        Skip();
      } else {
        break;
      }
    }
    if (Need_Digit) return std::nullopt;
    return Value;
  }

 private:
  std::optional<unsigned> Digit_Here(bool Extended) const {
    if (At_End()) return std::nullopt;
    const std::optional<unsigned> Digit = Extended_Digit(Text[Position]);
    if (!Digit || (!Extended && *Digit > 9)) return std::nullopt;
    return Digit;
  }

  std::string_view Text;
  std::size_t Position = 0;
};

constexpr Scan_Result Refused{Outcome::REFUSED, 0};

}  // namespace

Scan_Result Scan(std::string_view Text) {
  Scanner S(Text);
  S.Skip_Blanks();

  bool Negative = false;
  if (S.Next_Is('+') || S.Next_Is('-')) {
    Negative = S.Next_Is('-');
    S.Skip();
  }

  const std::optional<std::uint64_t> First = S.Numeral(10, false);
  if (!First) return Refused;

  std::uint64_t Base = 10;
  std::uint64_t Magnitude = *First;
  if (S.Next_Is('#') || S.Next_Is(':')) {
    const char Delimiter = S.Next();
    S.Skip();
    if (*First < 2 || *First > 16) return Refused;
    Base = *First;
    const std::optional<std::uint64_t> Digits = S.Numeral(static_cast<unsigned>(Base), true);
    if (!Digits || !S.Next_Is(Delimiter)) return Refused;
    S.Skip();
    Magnitude = *Digits;
  }

  std::uint64_t Exponent = 0;
  if (S.Next_Is('E') || S.Next_Is('e')) {
    S.Skip();
    if (S.Next_Is('+')) S.Skip();
    const std::optional<std::uint64_t> Power = S.Numeral(10, false);
    if (!Power) return Refused;
    Exponent = *Power < Exponent_Cap ? *Power : Exponent_Cap;
  }

  S.Skip_Blanks();
  if (!S.At_End()) return Refused;

  // Zero stays zero whatever the exponent; anything else grows by at least
  // a factor of 2 a step, so the loop ends once past Limit.
  if (Magnitude != 0) {
    for (std::uint64_t I = 0; I < Exponent && Magnitude < Beyond; ++I) {
      Magnitude *= Base;
      if (Magnitude > Limit) Magnitude = Beyond;
    }
  }

  if (Negative ? Magnitude > Limit : Magnitude >= Limit) return {Outcome::OUT_OF_RANGE, 0};
  const auto Signed = static_cast<std::int64_t>(Magnitude);
  return {Outcome::NUMBER, static_cast<std::int32_t>(Negative ? -Signed : Signed)};
}

}  // namespace text_to_integer
