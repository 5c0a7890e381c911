#include "common/fixed_notation.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "common/failures.h"

namespace fixed_notation {
namespace {

constexpr int Mantissa_Bits = 24;  // of a 32-bit float, the hidden bit included

// Mantissa * 2^Power in decimal, for whole values too large for 64 bits.
std::string Whole_Image(std::uint32_t Mantissa, int Power) {
  constexpr std::uint32_t Limb_Base = 1000000000;  // nine decimal digits per limb
  std::vector<std::uint32_t> Limbs{Mantissa % Limb_Base, Mantissa / Limb_Base};
  for (int I = 0; I < Power; ++I) {
    std::uint32_t Carry = 0;
    for (std::uint32_t& Limb : Limbs) {
      const std::uint32_t Doubled = Limb * 2 + Carry;  // below 2 * 10^9 + 1
      Limb = Doubled % Limb_Base;
      Carry = Doubled / Limb_Base;
    }
    if (Carry != 0) Limbs.push_back(Carry);
  }
  while (Limbs.size() > 1 && Limbs.back() == 0) Limbs.pop_back();
  std::string Text = std::to_string(Limbs.back());
  for (std::size_t I = Limbs.size() - 1; I-- > 0;) {
    const std::string Part = std::to_string(Limbs[I]);
    Text += std::string(9 - Part.size(), '0') + Part;
  }
  return Text;
}

}  // namespace

std::string Image(float Value) {
  failures::Check(std::isfinite(Value), "value to format is not a finite number");

  // |Value| = Mantissa * 2^Power exactly, Mantissa a whole number below 2^24.
  int Exponent = 0;
  const float Fraction = std::frexp(std::fabs(Value), &Exponent);
  const auto Mantissa = static_cast<std::uint32_t>(std::ldexp(Fraction, Mantissa_Bits));
  const int Power = Exponent - Mantissa_Bits;

  std::string Whole;
  std::uint64_t Thousandths = 0;  // of the rounded value, below 1000
  if (Power >= 0) {
    Whole = Whole_Image(Mantissa, Power);
  } else {
    // Mantissa * 1000 / 2^Shift, rounded half up: the remainder is compared
    // with half the divisor, exactly. Mantissa * 1000 is below 2^34, so past
    // a shift of 35 the value is below half a thousandth.
    const int Shift = -Power;
    std::uint64_t Scaled = 0;
    if (Shift <= 40) {
      const std::uint64_t Product = static_cast<std::uint64_t>(Mantissa) * 1000;
      const std::uint64_t Divisor = std::uint64_t{1} << Shift;
      Scaled = Product >> Shift;
      if ((Product & (Divisor - 1)) >= Divisor / 2) ++Scaled;
    }
    Whole = std::to_string(Scaled / 1000);
    Thousandths = Scaled % 1000;
  }

  const bool Is_Zero = Whole == "0" && Thousandths == 0;
  std::string Field = (std::signbit(Value) && !Is_Zero ? "-" : "") + Whole;
  if (Field.size() < 2) Field.insert(0, 2 - Field.size(), ' ');
  const std::string Digits = std::to_string(Thousandths);
  return Field + "." + std::string(3 - Digits.size(), '0') + Digits;
}

}  // namespace fixed_notation
