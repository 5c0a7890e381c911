// Consonant-vowel-consonant passwords.
#include <gtest/gtest.h>

#include <cmath>

#include "cli/start_up.h"
#include "common/failures.h"
#include "common/scripted_sources.h"
#include "generators/drelt.h"

namespace {

using drelt::Password_Kind;

double Printed(float Entropy) { return std::round(static_cast<double>(Entropy) * 1000.0) / 1000.0; }

class Cvc : public testing::Test {
 protected:
  void SetUp() override { start_up::Start_Up_With_Seed(31337u); }
};

bool Is_Consonant(char C) { return drelt::Consonant_Set.find(C) != std::string_view::npos; }
bool Is_Vowel(char C) { return drelt::Vowel_Set.find(C) != std::string_view::npos; }
bool Is_Digit(char C) { return drelt::Digit_Set.find(C) != std::string_view::npos; }
bool Is_Symbol(char C) { return drelt::Symbol_Set.find(C) != std::string_view::npos; }

// Groups at every fourth position, a separator between neighbours; for the
// mixed kinds the separators alternate, a digit first.
void Expect_Layout(const std::string& Text, int Groups, bool Mixed) {
  ASSERT_EQ(Text.size(), static_cast<std::size_t>(4 * Groups - 1)) << Text;
  for (std::size_t P = 0; P < Text.size(); ++P) {
    const char C = Text[P];
    switch (P % 4) {
      case 0:
      case 2: EXPECT_TRUE(Is_Consonant(C)) << P << " in " << Text; break;
      case 1: EXPECT_TRUE(Is_Vowel(C)) << P << " in " << Text; break;
      case 3:
        if (!Mixed) EXPECT_EQ(C, '-') << Text;
        else if ((P / 4) % 2 == 0) EXPECT_TRUE(Is_Digit(C)) << P << " in " << Text;
        else EXPECT_TRUE(Is_Symbol(C)) << P << " in " << Text;
    }
  }
}

TEST_F(Cvc, FixedKindsMakeThreeGroupsWhateverTheMinimum) {
  for (int Minimum : {1, 40, 400}) {
    SCOPED_TRACE(Minimum);
    const auto Plain = drelt::Generate_By_Kind(Password_Kind::CVC_FIXED_3, Minimum, false);
    EXPECT_EQ(Plain.Count, 3);
    EXPECT_EQ(Plain.Entropy, 42.11109924316406f);
    Expect_Layout(Plain.Password, 3, false);
    const auto Mixed = drelt::Generate_By_Kind(Password_Kind::CVC_NUMERIC_SYMBOLS_FIXED_3, Minimum, true);
    EXPECT_EQ(Mixed.Count, 3);
    EXPECT_EQ(Mixed.Entropy, 49.133460998535156f);
    Expect_Layout(Mixed.Password, 3, true);
  }
}

TEST_F(Cvc, RunningEntropyAfterEachGroup) {
  // Kinds 15 and 17 stop at the first group whose running sum reaches the
  // minimum, so asking for just over the n-1 figure gives exactly n groups.
  const double Plain[] = {14.037, 28.074, 42.111, 56.148, 70.185, 84.222};
  const double Mixed[] = {14.037, 31.396, 49.133, 66.492, 84.230, 101.589};
  for (int Groups = 1; Groups <= 6; ++Groups) {
    SCOPED_TRACE(Groups);
    const int After_Previous_Plain = Groups == 1 ? 1 : static_cast<int>(Plain[Groups - 2]) + 1;
    const auto P = drelt::Generate_By_Kind(Password_Kind::CVC, After_Previous_Plain, false);
    EXPECT_EQ(P.Count, Groups);
    EXPECT_EQ(Printed(P.Entropy), Plain[Groups - 1]);
    Expect_Layout(P.Password, Groups, false);
    const int After_Previous_Mixed = Groups == 1 ? 1 : static_cast<int>(Mixed[Groups - 2]) + 1;
    const auto M = drelt::Generate_By_Kind(Password_Kind::CVC_NUMERIC_SYMBOLS, After_Previous_Mixed, false);
    EXPECT_EQ(M.Count, Groups);
    EXPECT_EQ(Printed(M.Entropy), Mixed[Groups - 1]);
    Expect_Layout(M.Password, Groups, true);
  }
}

TEST_F(Cvc, TheRunningSumIsRoundedAfterEveryAddition) {
  // After 27 groups the rounded running sum is 379.0000305..., which stops;
  // the exact sum of the same credits is below 379 and would ask for more.
  const auto At_379 = drelt::Generate_By_Kind(Password_Kind::CVC, 379, false);
  EXPECT_EQ(At_379.Count, 27);
  EXPECT_EQ(At_379.Password.size(), 107u);
  EXPECT_EQ(At_379.Entropy, 379.0000305175781f);
}

TEST_F(Cvc, GroupCountsOverTheWholeRange) {
  auto Expected_Plain = [](int M) {
    if (M <= 364) return (M + 13) / 14;
    if (M <= 379) return 27;
    if (M <= 393) return 28;
    return 29;
  };
  for (int M = 1; M <= 400; ++M) {
    const auto Result = drelt::Generate_By_Kind(Password_Kind::CVC, M, false);
    ASSERT_EQ(Result.Count, Expected_Plain(M)) << "at " << M;
    ASSERT_GE(Result.Entropy, static_cast<float>(M));
  }
  struct Row {
    int From, To, Groups;
  };
  for (const Row& R : {Row{1, 14, 1}, Row{15, 31, 2}, Row{32, 49, 3}, Row{50, 66, 4}, Row{383, 400, 23}}) {
    for (int M = R.From; M <= R.To; ++M) {
      ASSERT_EQ(drelt::Generate_By_Kind(Password_Kind::CVC_NUMERIC_SYMBOLS, M, false).Count, R.Groups)
          << "at " << M;
    }
  }
}

TEST_F(Cvc, LongestPasswordsAtFourHundredBits) {
  const auto Plain = drelt::Generate_By_Kind(Password_Kind::CVC, 400, false);
  EXPECT_EQ(Plain.Count, 29);
  EXPECT_EQ(Printed(Plain.Entropy), 407.074);
  Expect_Layout(Plain.Password, 29, false);
  const auto Mixed = drelt::Generate_By_Kind(Password_Kind::CVC_NUMERIC_SYMBOLS, 400, false);
  EXPECT_EQ(Mixed.Count, 23);
  EXPECT_EQ(Printed(Mixed.Entropy), 400.098);
  Expect_Layout(Mixed.Password, 23, true);
  EXPECT_TRUE(Is_Symbol(Mixed.Password[Mixed.Password.size() - 4]));
}

TEST_F(Cvc, DrawOrderAndLayoutFollowTheGroupsAsMade) {
  // Scripted outputs: the value V picks entry 1 + V mod N of its set.
  test_support::Scripted_Outputs Consonants({0, 1, 2, 3, 4, 5});  // b c | d f | g h
  test_support::Scripted_Outputs Vowels({0, 1, 2});                // a | e | i
  test_support::Scripted_Outputs Digits({7});                      // 7
  test_support::Scripted_Outputs Symbols({12});                    // 0xA3
  test_support::Scripted_Values Random;
  const drelt::Draw_Sources Shared = drelt::Shared_Sources();
  const drelt::Draw_Sources Sources{Random,     Shared.Coin_Generator, Consonants,
                                    Vowels,     Digits,                Symbols,
                                    Shared.Simple_Upper_Generator, Shared.Simple_Lower_Generator,
                                    Shared.Simple_Digit_Generator};
  float Entropy = 0.0f;
  std::int32_t Count = 0;
  const std::string Text =
      drelt::Generate_CVC(Password_Kind::CVC_NUMERIC_SYMBOLS_FIXED_3, 1, Entropy, Count, Sources);
  // The first group made stands last; the others carry their separators.
  EXPECT_EQ(Text, "def7gih\xA3" "bac");
  EXPECT_EQ(Count, 3);
  EXPECT_EQ(Entropy, 49.133460998535156f);
  EXPECT_EQ(Consonants.Taken, 6u);
  EXPECT_EQ(Vowels.Taken, 3u);
  EXPECT_EQ(Digits.Taken, 1u);
  EXPECT_EQ(Symbols.Taken, 1u);
  EXPECT_EQ(Random.Taken, 0u);
}

TEST_F(Cvc, AMinimumTheRunningSumCannotReachIsRefused) {
  // At 2^28 bits every credit rounds away in the 32-bit sum; without the
  // check the loop would never end. (From zero, a minimum of 2^31 - 1 runs
  // into the same wall after some seventeen million groups.)
  for (Password_Kind Kind : {Password_Kind::CVC, Password_Kind::CVC_NUMERIC_SYMBOLS}) {
    float Entropy = 268435456.0f;
    std::int32_t Count = 0;
    EXPECT_THROW(drelt::Generate_CVC(Kind, 268435500, Entropy, Count), failures::Constraint_Error);
  }
}

TEST_F(Cvc, TheMinimumIsReachedAsTheWholeNumberItIs) {
  // Above 2^24 a float cannot hold every whole number: 16,777,221 would be
  // taken as reached at 16,777,220.
  struct Row {
    Password_Kind Kind;
    float Start;
    std::int32_t Minimum;
  };
  const Row Rows[] = {
      {Password_Kind::CVC, 0.0f, 16777221},
      {Password_Kind::CVC, 16777200.0f, 16777221},
      {Password_Kind::CVC_NUMERIC_SYMBOLS, 16777200.0f, 16777219},
  };
  for (const Row& R : Rows) {
    SCOPED_TRACE(testing::Message() << "from " << R.Start << " to " << R.Minimum);
    float Entropy = R.Start;
    std::int32_t Count = 0;
    drelt::Generate_CVC(R.Kind, R.Minimum, Entropy, Count);
    EXPECT_GE(static_cast<double>(Entropy), static_cast<double>(R.Minimum));
  }
}

TEST_F(Cvc, RefusesBadArguments) {
  float Entropy = 0.0f;
  std::int32_t Count = 0;
  EXPECT_THROW(drelt::Generate_CVC(Password_Kind::CVC, 0, Entropy, Count), failures::Constraint_Error);
  EXPECT_THROW(drelt::Generate_CVC(Password_Kind::NUMERIC, 40, Entropy, Count),
               failures::Constraint_Error);
  Entropy = NAN;
  EXPECT_THROW(drelt::Generate_CVC(Password_Kind::CVC, 40, Entropy, Count), failures::Constraint_Error);
}

}  // namespace
