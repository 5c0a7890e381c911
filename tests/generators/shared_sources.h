// The generators' shared random sources, with the master's values taken
// from a source of the test's own.
#pragma once

#include "generators/drelt.h"

namespace test_support {

inline drelt::Draw_Sources With_Random(rng::Value_Source& Random) {
  const drelt::Draw_Sources S = drelt::Shared_Sources();
  return drelt::Draw_Sources{Random,           S.Coin_Generator,         S.Consonant_Generator,
                             S.Vowel_Generator, S.Digit_Generator,       S.Symbol_Generator,
                             S.Simple_Upper_Generator, S.Simple_Lower_Generator,
                             S.Simple_Digit_Generator};
}

}  // namespace test_support
