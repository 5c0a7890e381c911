// The simple password: fixed composition, random arrangement.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "cli/start_up.h"
#include "common/scripted_sources.h"
#include "generators/drelt.h"

namespace {

using drelt::Password_Kind;

// Indexes the per-class tallies; OTHER marks a character that is in none of the four sets.
enum Class { UPPER, LOWER, DIGIT, SYMBOL, OTHER };

// Sets are tried in order and the first match wins, so a character found in two sets counts for
// the earlier one.
Class Class_Of(char C) {
  if (drelt::Simple_Upper_Set.find(C) != std::string_view::npos) return UPPER;
  if (drelt::Simple_Lower_Set.find(C) != std::string_view::npos) return LOWER;
  if (drelt::Simple_Digit_Set.find(C) != std::string_view::npos) return DIGIT;
  if (drelt::Symbol_Set.find(C) != std::string_view::npos) return SYMBOL;
  return OTHER;
}

// The characters of the password with the dashes of the chunked layout removed.
std::string Characters_Of(const std::string& Password, bool Chunking) {
  // The chunked layout is four, two and four characters with dashes at 4 and 7. EXPECT lets a bad
  // layout run on, and the caller's size ASSERT then catches it.
  if (!Chunking) return Password;
  EXPECT_EQ(Password.size(), 12u);
  EXPECT_EQ(Password[4], '-');
  EXPECT_EQ(Password[7], '-');
  return Password.substr(0, 4) + Password.substr(5, 2) + Password.substr(8, 4);
}

class Simple : public testing::Test {
 protected:
  void SetUp() override { start_up::Start_Up_With_Seed(4242u); }
};

TEST_F(Simple, CompositionAndEntropyAreFixed) {
  for (bool Chunking : {false, true}) {
    for (int Minimum : {1, 40, 400}) {
      SCOPED_TRACE(testing::Message() << (Chunking ? "chunked " : "plain ") << Minimum);
      const auto Result = drelt::Generate_Password(Password_Kind::SIMPLE_PASSWORD, Minimum, Chunking);
      // Exact float compare: 2 x 4.4594 + 5 x 4.0875 + 2 x 2.8074 + 3.7004 = 38.6713, the same at
      // every minimum and with or without chunking.
      EXPECT_EQ(Result.Entropy, 38.67132568359375f);
      EXPECT_EQ(Result.Password.size(), Chunking ? 12u : 10u);
      const std::string Characters = Characters_Of(Result.Password, Chunking);
      ASSERT_EQ(Characters.size(), 10u);
      std::array<int, 5> Per_Class{};
      for (char C : Characters) ++Per_Class[Class_Of(C)];
      // Tallies in Class order: 2 capitals, 5 small letters, 2 digits, 1 symbol and nothing else.
      EXPECT_EQ(Per_Class, (std::array<int, 5>{2, 5, 2, 1, 0})) << Result.Password;
    }
  }
}

TEST_F(Simple, DrawsTenKeysAndOnePickPerCharacterOfEachClass) {
  test_support::Counting_Values Random(1u);
  // The counting generators take the simple upper, lower and digit slots and the symbol slot; the
  // coin, consonant, vowel and digit slots keep the shared generators.
  test_support::Counting_Generator Upper(2u), Lower(3u), Digit(4u), Symbol(5u);
  const drelt::Draw_Sources Shared = drelt::Shared_Sources();
  const drelt::Draw_Sources Sources{Random, Shared.Coin_Generator, Shared.Consonant_Generator,
                                    Shared.Vowel_Generator, Shared.Digit_Generator, Symbol,
                                    Upper, Lower, Digit};
  drelt::Generate_Simple_Password(true, Sources);
  // Ten full keys from the master, ten times State_Words values.
  EXPECT_EQ(Random.Taken, 10u * rng::State_Words);
  // Each class generator is picked once per character of its class: 2, 5, 2 and 1.
  EXPECT_EQ(Upper.Taken, 2u);
  EXPECT_EQ(Lower.Taken, 5u);
  EXPECT_EQ(Digit.Taken, 2u);
  EXPECT_EQ(Symbol.Taken, 1u);
}

TEST_F(Simple, EveryClassReachesEveryPositionEvenly) {
  // 2/10 of the positions hold a capital on average, 5/10 a small letter,
  // 2/10 a digit and 1/10 the symbol; check each position against those
  // shares by a chi-square test with three degrees of freedom.
  constexpr int Runs = 20000;
  std::array<std::array<int, 4>, 10> Seen{};
  int Pound_Signs = 0;
  for (int I = 0; I < Runs; ++I) {
    const std::string Text = drelt::Generate_Simple_Password(false).Password;
    for (int P = 0; P < 10; ++P) ++Seen[P][Class_Of(Text[P])];
    Pound_Signs += static_cast<int>(std::count(Text.begin(), Text.end(), '\xA3'));
  }
  const double Share[4] = {0.2, 0.5, 0.2, 0.1};
  for (int P = 0; P < 10; ++P) {
    double Chi_Square = 0;
    for (int C = 0; C < 4; ++C) {
      // Expected counts per position are 4000, 10000, 4000 and 2000.
      const double Expected = Runs * Share[C];
      Chi_Square += (Seen[P][C] - Expected) * (Seen[P][C] - Expected) / Expected;
    }
    EXPECT_LT(Chi_Square, 21.1) << "position " << P;  // p = 0.0001 at 3 degrees of freedom
  }
  // The pound sign is one symbol in 13: about 1538 of 20000.
  EXPECT_GT(Pound_Signs, 1300);
  EXPECT_LT(Pound_Signs, 1800);
}

}  // namespace
