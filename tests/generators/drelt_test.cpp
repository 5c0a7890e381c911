// The entry, the dispatcher, the shared sets and generators, and the
// character-set passwords.
#include "generators/drelt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "cli/start_up.h"
#include "common/failures.h"
#include "common/scripted_sources.h"
#include "generators/shared_sources.h"

namespace {

using drelt::Password_Kind;

// Casts any int, so out-of-range values such as 23 and 255 can reach the refusal checks.
Password_Kind Kind(int Value) { return static_cast<Password_Kind>(Value); }

// Entropy as the driver prints it, to three decimals.
double Printed(float Entropy) { return std::round(static_cast<double>(Entropy) * 1000.0) / 1000.0; }

class Drelt : public testing::Test {
 protected:
  void SetUp() override { start_up::Start_Up_With_Seed(20240611u); }
};

// Kinds 4 to 6 are kinds 1 to 3 with the 13 symbols appended: 62 + 13 = 75, 46 + 13 = 59 and 27 +
// 13 = 40 characters.
TEST_F(Drelt, CharacterSetsHoldTheAlphabetsOfTheSevenKinds) {
  EXPECT_EQ(drelt::Character_Sets(Kind(0)), "0123456789");
  EXPECT_EQ(drelt::Character_Sets(Kind(1)),
            "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
  EXPECT_EQ(drelt::Character_Sets(Kind(2)), "ACDEFGHJKLMNPQRTUVWXYZabdefghjkmnqrtvwy2345689");
  EXPECT_EQ(drelt::Character_Sets(Kind(3)), "ABCDEFGHJKLMNPQRTWXY2345689");
  EXPECT_EQ(drelt::Character_Sets(Kind(4)), drelt::Character_Sets(Kind(1)) + "+=/@!$%&*?<>\xA3");
  EXPECT_EQ(drelt::Character_Sets(Kind(5)), drelt::Character_Sets(Kind(2)) + "+=/@!$%&*?<>\xA3");
  EXPECT_EQ(drelt::Character_Sets(Kind(6)), drelt::Character_Sets(Kind(3)) + "+=/@!$%&*?<>\xA3");
  // Kinds from 7 up to Kind_Count have no alphabet and give an empty string, while a value beyond
  // them is refused.
  for (int K = 7; K < drelt::Kind_Count; ++K) EXPECT_TRUE(drelt::Character_Sets(Kind(K)).empty());
  EXPECT_THROW(drelt::Character_Sets(Kind(23)), failures::Constraint_Error);
}

TEST_F(Drelt, FixedSetsHaveTheirLengths) {
  EXPECT_EQ(drelt::Consonant_Set.size(), 41u);
  EXPECT_EQ(drelt::Consonant_Set.find('S'), std::string_view::npos);
  EXPECT_NE(drelt::Consonant_Set.find('s'), std::string_view::npos);
  EXPECT_EQ(drelt::Symbol_Set.size(), 13u);
  EXPECT_EQ(drelt::Symbol_Set.back(), '\xA3');
  EXPECT_EQ(drelt::Simple_Upper_Set.size(), 22u);
  EXPECT_EQ(drelt::Simple_Upper_Set.find_first_of("BIOS"), std::string_view::npos);
  EXPECT_EQ(drelt::Simple_Lower_Set.size(), 17u);
  EXPECT_EQ(drelt::Simple_Digit_Set.size(), 7u);
}

TEST_F(Drelt, BitsConstantsAreTheNearestFloatsToLog2) {
  struct Row {
    const char* Name;
    float Value;
    float Expected;
  };
  // Exact float compares, so each constant must be this float value, not merely close to it.
  const Row Rows[] = {
      {"Consonant_Bits", drelt::Consonant_Bits, 5.3575520515441895f},
      {"Vowel_Bits", drelt::Vowel_Bits, 3.321928024291992f},
      {"Digit_Bits", drelt::Digit_Bits, 3.321928024291992f},
      {"Symbol_Bits", drelt::Symbol_Bits, 3.700439691543579f},
      {"Simple_Upper_Bits", drelt::Simple_Upper_Bits, 4.4594316f},
      {"Simple_Lower_Bits", drelt::Simple_Lower_Bits, 4.0874629f},
      {"Simple_Digit_Bits", drelt::Simple_Digit_Bits, 2.8073549f},
  };
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Name);
    EXPECT_EQ(R.Value, R.Expected);
  }
  // Pairs of alphabet size and expected bits; 40 = 4 x 10, so its entry is exactly 2 more than the
  // entry for 10.
  const float Alphabet_Bits[][2] = {{10, 3.321928024291992f}, {62, 5.954196453094482f},
                                    {46, 5.523561954498291f}, {27, 4.754887580871582f},
                                    {75, 6.228818893432617f}, {59, 5.882643222808838f},
                                    {40, 5.321928024291992f}};
  for (const auto& Row : Alphabet_Bits) EXPECT_EQ(drelt::Bits_For(static_cast<int>(Row[0])), Row[1]);
}

TEST(DreltStartUp, SeedsTheEightGeneratorsFromTheFirstValuesInOrder) {
  start_up::Start_Up_With_Seed(99u);
  drelt::Draw_Sources Shared = drelt::Shared_Sources();
  rng::Output_Source* Generators[] = {&Shared.Coin_Generator,         &Shared.Consonant_Generator,
                                      &Shared.Vowel_Generator,        &Shared.Digit_Generator,
                                      &Shared.Symbol_Generator,       &Shared.Simple_Upper_Generator,
                                      &Shared.Simple_Lower_Generator, &Shared.Simple_Digit_Generator};
  std::uint32_t First_Outputs[8];
  // The first outputs are captured before the master is read again.
  for (int I = 0; I < 8; ++I) First_Outputs[I] = Generators[I]->Next_Output();
  // The master's next value after start-up, used at the end to check that start-up took exactly
  // eight keys.
  const std::int32_t Next_Value = rng::Random();

  // The same master seed, followed by hand: each generator is keyed with the
  // next 624 values, in the fixed order.
  rng::Start_Up(99u);
  for (int I = 0; I < 8; ++I) {
    SCOPED_TRACE(I);
    rng::Generator Expected;
    // Each fresh generator is keyed from the master in the same order start-up uses.
    rng::Seed_From(Expected, rng::Master());
    EXPECT_EQ(First_Outputs[I], Expected.Next_Output());
  }
  // A match shows that start-up drew eight keys and nothing more, and that drawing from the shared
  // generators left the master alone.
  EXPECT_EQ(rng::Random(), Next_Value);
}

TEST_F(Drelt, EntryRefusesBadArgumentsBeforeDrawingAnything) {
  // The first master value after seeding with 5, fixed before any refusal runs.
  const std::int32_t Expected_Next = [] {
    start_up::Start_Up_With_Seed(5u);
    return rng::Random();
  }();
  // Reseeds so that the refusals start from the same master state.
  start_up::Start_Up_With_Seed(5u);
  EXPECT_THROW(drelt::Generate_Password(Kind(23), 40, false), failures::Constraint_Error);
  EXPECT_THROW(drelt::Generate_Password(Kind(255), 40, false), failures::Constraint_Error);
  for (int K = 0; K < drelt::Kind_Count; ++K) {
    SCOPED_TRACE(K);
    // Zero and negative minimums are refused for every kind, chunked or not.
    EXPECT_THROW(drelt::Generate_Password(Kind(K), 0, false), failures::Constraint_Error);
    EXPECT_THROW(drelt::Generate_Password(Kind(K), -40, true), failures::Constraint_Error);
    EXPECT_THROW(drelt::Generate_Password_Text(Kind(K), 0, false), failures::Constraint_Error);
  }
  // None of the refused calls consumed a master value.
  EXPECT_EQ(rng::Random(), Expected_Next);
}

// ---------------------------------------------------------------------------
// Character-set passwords.

struct Character_Set_Row {
  // Value cast through Kind(); the next two fields are the plain character count and its printed
  // entropy.
  int Kind;
  int Characters;
  double Entropy;
  // Group count with chunking, which is what Count reports then, and the group size chosen.
  int Groups_Chunked;
  int Group_Size;
  double Entropy_Chunked;
};

// At the default minimum of 40 bits.
const Character_Set_Row Default_Rows[] = {
    {0, 13, 43.185, 4, 4, 53.151}, {1, 7, 41.679, 2, 4, 47.634}, {2, 8, 44.188, 2, 4, 44.188},
    {3, 9, 42.794, 3, 3, 42.794},  {4, 7, 43.602, 2, 4, 49.831}, {5, 7, 41.179, 2, 4, 47.061},
    {6, 8, 42.575, 2, 4, 42.575},
};

void Expect_Chunked_Layout(const std::string& Text, int Groups, int Group_Size) {
  // Groups of n joined by dashes make (n + 1) x groups - 1 characters, e.g. 2 groups of 4 make 9.
  ASSERT_EQ(Text.size(), static_cast<std::size_t>((Group_Size + 1) * Groups - 1));
  for (std::size_t P = 0; P < Text.size(); ++P) {
    // A dash stands at every (n + 1)th place, e.g. P = 4 for groups of 4, and nowhere else.
    const bool Dash_Place = (P + 1) % static_cast<std::size_t>(Group_Size + 1) == 0;
    EXPECT_EQ(Text[P] == '-', Dash_Place) << "at " << P << " in " << Text;
  }
}

TEST_F(Drelt, CharacterSetPasswordsAtTheDefaultMinimum) {
  for (const auto& Row : Default_Rows) {
    SCOPED_TRACE(testing::Message() << "kind " << Row.Kind);
    const std::string& Alphabet = drelt::Character_Sets(Kind(Row.Kind));

    const auto Plain = drelt::Generate_By_Kind(Kind(Row.Kind), 40, false);
    EXPECT_EQ(Plain.Password.size(), static_cast<std::size_t>(Row.Characters));
    // Plain Count is the character count; chunked Count is the group count.
    EXPECT_EQ(Plain.Count, Row.Characters);
    EXPECT_EQ(Printed(Plain.Entropy), Row.Entropy);
    // Every character must come from the kind's alphabet.
    EXPECT_EQ(Plain.Password.find_first_not_of(Alphabet), std::string::npos);

    const auto Chunked = drelt::Generate_By_Kind(Kind(Row.Kind), 40, true);
    EXPECT_EQ(Chunked.Count, Row.Groups_Chunked);
    EXPECT_EQ(Printed(Chunked.Entropy), Row.Entropy_Chunked);
    Expect_Chunked_Layout(Chunked.Password, Row.Groups_Chunked, Row.Group_Size);
  }
}

TEST_F(Drelt, ChunkSizingComparesGroupsOfThreeAndFour) {
  struct Row {
    int Kind, Minimum, Groups_3, Length_3, Groups_4, Length_4;
  };
  // Groups = ceil(minimum / (n x bits)) and Length is the laid-out text, e.g. kind 0 at 40 in
  // threes: 40 / 9.966 = 4.01 gives 5 groups and 5 x 4 - 1 = 19. The default rows use the size
  // with the shorter text (9 against 11 for kind 1) and use fours on kind 0's tie at 19.
  const Row Rows[] = {
      {0, 40, 5, 19, 4, 19},   {1, 40, 3, 11, 2, 9},    {3, 40, 3, 11, 3, 14},
      {0, 400, 41, 163, 31, 154}, {0, 1, 1, 3, 1, 4},
  };
  for (const Row& R : Rows) {
    SCOPED_TRACE(testing::Message() << "kind " << R.Kind << " at " << R.Minimum);
    const auto Three = drelt::Chunk_Sizing(Kind(R.Kind), 3, R.Minimum);
    const auto Four = drelt::Chunk_Sizing(Kind(R.Kind), 4, R.Minimum);
    EXPECT_EQ(Three.Groups, R.Groups_3);
    EXPECT_EQ(Three.Length, R.Length_3);
    EXPECT_EQ(Four.Groups, R.Groups_4);
    EXPECT_EQ(Four.Length, R.Length_4);
  }
  // The largest group size: one group, its length the largest count.
  const auto Widest = drelt::Chunk_Sizing(Kind(0), std::numeric_limits<std::int32_t>::max(), 400);
  EXPECT_EQ(Widest.Groups, 1);
  EXPECT_EQ(Widest.Length, std::numeric_limits<std::int32_t>::max());
}

TEST_F(Drelt, CharacterSetEdgesOfTheRange) {
  // One character for one bit; one group of three with chunking.
  auto One = drelt::Generate_By_Kind(Kind(4), 1, false);
  EXPECT_EQ(One.Password.size(), 1u);
  // Kind 4 credits 6.229 bits for one character; kind 0 chunked needs a whole group of three, 3 x
  // 3.322 = 9.966.
  EXPECT_EQ(Printed(One.Entropy), 6.229);
  auto One_Chunked = drelt::Generate_By_Kind(Kind(0), 1, true);
  EXPECT_EQ(One_Chunked.Password.size(), 3u);
  EXPECT_EQ(Printed(One_Chunked.Entropy), 9.966);

  auto Most = drelt::Generate_By_Kind(Kind(0), 400, false);
  // ceil(400 / 3.3219) = 121 digits, and 121 x 3.3219 = 401.953.
  EXPECT_EQ(Most.Password.size(), 121u);
  EXPECT_EQ(Printed(Most.Entropy), 401.953);
  auto Most_Chunked = drelt::Generate_By_Kind(Kind(0), 400, true);
  // 31 groups of 4 are 124 digits and 411.919 bits; Chunk_Sizing gives 154 characters for fours
  // against 163 for threes.
  EXPECT_EQ(Most_Chunked.Count, 31);
  Expect_Chunked_Layout(Most_Chunked.Password, 31, 4);
  EXPECT_EQ(Printed(Most_Chunked.Entropy), 411.919);
}

TEST_F(Drelt, ChunkedEntropyRoundsTheGroupCreditFirst) {
  // Eleven groups of three: 11 x float(3 x B), not float(33 x B).
  for (int Minimum = 177; Minimum <= 182; ++Minimum) {
    SCOPED_TRACE(Minimum);
    const auto Result = drelt::Generate_By_Kind(Kind(2), Minimum, true);
    EXPECT_EQ(Result.Count, 11);
    EXPECT_EQ(Result.Entropy, 182.27755737304688f);
  }
}

TEST_F(Drelt, CreditedEntropyNeverFallsBelowTheMinimum) {
  // Every alphabet, every minimum from 1 to 400 and both layouts, with the comparison done in
  // float.
  for (int K = 0; K <= 6; ++K) {
    for (int Minimum = 1; Minimum <= 400; ++Minimum) {
      for (bool Chunking : {false, true}) {
        const auto Result = drelt::Generate_By_Kind(Kind(K), Minimum, Chunking);
        ASSERT_GE(Result.Entropy, static_cast<float>(Minimum))
            << "kind " << K << " at " << Minimum << (Chunking ? " chunked" : "");
      }
    }
  }
}

TEST_F(Drelt, EveryCharacterSetCallTakesOneKeyFromRandom) {
  for (int K = 0; K <= 6; ++K) {
    for (bool Chunking : {false, true}) {
      // Seeded with K so each run counts different values; one key per call whether chunked or
      // not.
      test_support::Counting_Values Random(static_cast<std::uint32_t>(K));
      const drelt::Draw_Sources Counted = test_support::With_Random(Random);
      drelt::Generate_Character_Set_Password(Kind(K), 100, Chunking, Counted);
      EXPECT_EQ(Random.Taken, static_cast<std::size_t>(rng::State_Words));
    }
  }
}

TEST_F(Drelt, CharacterSetPasswordsChangeFromCallToCall) {
  std::set<std::string> Seen;
  // Kind 1 at 60 bits is ceil(60 / 5.954) = 11 characters, about 65.5 bits, so a repeat among 50
  // draws is vanishingly unlikely.
  for (int I = 0; I < 50; ++I) Seen.insert(drelt::Generate_Password_Text(Kind(1), 60, false));
  EXPECT_EQ(Seen.size(), 50u);
}

}  // namespace
