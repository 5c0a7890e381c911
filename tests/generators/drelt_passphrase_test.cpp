// Passphrases, plain and plus, from both word lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "cli/start_up.h"
#include "common/failures.h"
#include "common/scripted_sources.h"
#include "generators/shared_sources.h"
#include "generators/drelt.h"
#include "wordlists/eff_wordlist.h"
#include "wordlists/long_wordlist.h"

namespace {

using drelt::Password_Kind;
using test_support::Scripted_Outputs;
using test_support::Scripted_Values;

// Widens to double and rounds to three decimals; dividing the rounded count by 1000 gives the
// nearest double to the three-decimal value, so EXPECT_EQ against literals such as 51.699 compares
// exactly.
double Printed(float Entropy) { return std::round(static_cast<double>(Entropy) * 1000.0) / 1000.0; }

// Counts each character of Text that appears anywhere in Set, once per occurrence, so repeated
// characters count again; an empty Text gives 0.
int Count_Of(const std::string& Text, std::string_view Set) {
  return static_cast<int>(std::count_if(Text.begin(), Text.end(), [&](char C) {
    return Set.find(C) != std::string_view::npos;
  }));
}

// The generator output that draws Word from List (indices are 1 + V mod N).
std::uint32_t Output_For(const eff_wordlist::Word_List& List, std::string_view Word) {
  for (std::int32_t I = List.First(); I <= List.Last(); ++I)
    if (List.Word(I) == Word) return static_cast<std::uint32_t>(I - 1);
  // A word missing from the list records a non-fatal failure and returns 0, which would draw index
  // 1, so the test goes on but its later expectations will not match.
  ADD_FAILURE() << Word << " is not in the list";
  return 0;
}

class Passphrase : public testing::Test {
 protected:
  // Seeds start-up with a fixed value so the tests that call Generate_By_Kind get a repeatable
  // sequence.
  void SetUp() override { start_up::Start_Up_With_Seed(777u); }

  // Scripted coin, digit and symbol outputs around the real master generator.
  drelt::Draw_Sources Scripted(Scripted_Outputs& Coins, Scripted_Outputs& Digits,
                               Scripted_Outputs& Symbols) {
    // Taken from the shared sources so the consonant, vowel and simple generators stay the ones
    // start-up seeded; only the master, coin, digit and symbol slots are scripted.
    const drelt::Draw_Sources Shared = drelt::Shared_Sources();
    return drelt::Draw_Sources{Random,
                               Coins,
                               Shared.Consonant_Generator,
                               Shared.Vowel_Generator,
                               Digits,
                               Symbols,
                               Shared.Simple_Upper_Generator,
                               Shared.Simple_Lower_Generator,
                               Shared.Simple_Digit_Generator};
  }
  // Holds no values and sits in the master slot of every scripted source set.
  Scripted_Values Random;
};

TEST_F(Passphrase, PlainFourWordsFromTheEffList) {
  const auto& List = eff_wordlist::EFF_Words();
  Scripted_Outputs Words({Output_For(List, "canal"), Output_For(List, "velvet"),
                          Output_For(List, "banjo"), Output_For(List, "sprout")});
  Scripted_Outputs Coins, Digits, Symbols;
  // Words feeds the list indices in the order scripted; with false the words are joined by spaces
  // and nothing else is drawn.
  const auto Result = drelt::Build_Passphrase(List, 4, false, Words, Scripted(Coins, Digits, Symbols));
  EXPECT_EQ(Result.Password, "canal velvet banjo sprout");
  EXPECT_EQ(Result.Count, 4);
  // Four word credits of 12.9248 bits each: 4 x 12.9248 = 51.699.
  EXPECT_EQ(Printed(Result.Entropy), 51.699);
  // The plain form must not draw from the coin source at all.
  EXPECT_EQ(Coins.Taken, 0u);
}

TEST_F(Passphrase, PlusFormWorkedExamples) {
  const auto& List = eff_wordlist::EFF_Words();
  struct Row {
    std::vector<const char*> Words;
    std::vector<std::uint32_t> Coins, Digits, Symbols;
    const char* Expected;
    double Entropy;
  };
  // First row: 3 x 12.925 = 38.774, plus 3.322 for the digit and 3.700 for the symbol is 45.796,
  // and three more bits give 48.797 although four coins are scripted; the second row credits two
  // of its three coins for 47.797.
  const Row Rows[] = {
      // Word 1 capitalised, a digit, word 2 not; the last separator must be
      // a symbol; word 3 gets a coin because a capital was used.
      {{"cactus", "ripple", "lantern"}, {1, 1, 0, 1}, {7}, {6}, "Cactus7ripple%Lantern", 48.797},
      // No capital and a symbol first: the last separator must be a digit
      // and the last word is capitalised without a coin.
      {{"pasta", "gravity", "thimble"}, {0, 0, 0}, {4}, {5}, "pasta$gravity4Thimble", 47.797},
  };
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Expected);
    Scripted_Outputs Words;
    for (const char* W : R.Words) Words.Values.push_back(Output_For(List, W));
    Scripted_Outputs Coins(R.Coins), Digits(R.Digits), Symbols(R.Symbols);
    const auto Result = drelt::Build_Passphrase(List, 3, true, Words, Scripted(Coins, Digits, Symbols));
    EXPECT_EQ(Result.Password, R.Expected);
    EXPECT_EQ(Printed(Result.Entropy), R.Entropy);
    // Taken must equal the scripted count, so each row scripts exactly the coins the builder
    // draws.
    EXPECT_EQ(Coins.Taken, R.Coins.size());
    EXPECT_EQ(Digits.Taken, 1u);
    EXPECT_EQ(Symbols.Taken, 1u);
  }
}

TEST_F(Passphrase, CapitalisingChangesOnlyTheFirstLetter) {
  const auto& List = long_wordlist::Long_Words();
  // Long-list words with a hyphen or an inner capital, so the test can see whether only the first
  // character is touched.
  for (auto [Word, Expected] : {std::pair{"drop-down", "Drop-down"}, std::pair{"iPhone", "IPhone"},
                                std::pair{"eBay", "EBay"}}) {
    // Coins, Digits and Symbols are scripted empty and shared by both calls below.
    Scripted_Outputs Words({Output_For(List, Word)});
    Scripted_Outputs Coins, Digits, Symbols;
    // A single word: the last word with no capital yet is capitalised.
    EXPECT_EQ(drelt::Build_Passphrase(List, 1, true, Words, Scripted(Coins, Digits, Symbols)).Password,
              Expected);
    // The first call consumed Words, so the plain call gets its own fresh script.
    Scripted_Outputs Again({Output_For(List, Word)});
    EXPECT_EQ(drelt::Build_Passphrase(List, 1, false, Again, Scripted(Coins, Digits, Symbols)).Password,
              Word);
  }
}

TEST_F(Passphrase, EntropyAndWordsAtTheDefaultMinimum) {
  struct Row {
    Password_Kind Kind;
    int Words;
    std::vector<double> Entropies;  // the values the coins allow
  };
  // Word counts are ceil(40 / bits per word): 40 / 12.9248 = 3.09 gives 4 EFF words and 40 /
  // 14.5129 = 2.76 gives 3. Plus values differ by the digit/symbol mix (3.322 vs 3.700 per
  // separator) and by one coin bit, e.g. 53.561 = 43.539 + 3.322 + 3.700 + 3.
  const Row Rows[] = {
      {Password_Kind::PASSPHRASE_EFF, 4, {51.699}},
      {Password_Kind::PASSPHRASE_ZYVEFF, 3, {43.539}},
      {Password_Kind::PASSPHRASE_EFF_FIXED_4, 4, {51.699}},
      {Password_Kind::PASSPHRASE_ZYVEFF_FIXED_4, 4, {58.051}},
      {Password_Kind::PASSPHRASE_PLUS_EFF, 4, {66.044, 66.422, 65.044, 65.422}},
      {Password_Kind::PASSPHRASE_PLUS_ZYVEFF, 3, {53.561, 52.561}},
      {Password_Kind::PASSPHRASE_PLUS_EFF_FIXED_3, 3, {48.797, 47.797}},
      {Password_Kind::PASSPHRASE_PLUS_ZYVEFF_FIXED_3, 3, {53.561, 52.561}},
  };
  for (const Row& R : Rows) {
    SCOPED_TRACE(static_cast<int>(R.Kind));
    // Forty draws per kind give different coin outcomes a chance to appear; any printed value
    // outside the row's list fails.
    for (int I = 0; I < 40; ++I) {
      const auto Result = drelt::Generate_By_Kind(R.Kind, 40, false);
      EXPECT_EQ(Result.Count, R.Words);
      EXPECT_NE(std::find(R.Entropies.begin(), R.Entropies.end(), Printed(Result.Entropy)),
                R.Entropies.end())
          << Printed(Result.Entropy);
    }
  }
}

TEST_F(Passphrase, FixedKindsIgnoreTheMinimum) {
  // Both the smallest and the largest tested minimum leave the fixed kinds at their word counts.
  for (int Minimum : {1, 400}) {
    EXPECT_EQ(drelt::Generate_By_Kind(Password_Kind::PASSPHRASE_EFF_FIXED_4, Minimum, false).Count, 4);
    EXPECT_EQ(drelt::Generate_By_Kind(Password_Kind::PASSPHRASE_ZYVEFF_FIXED_4, Minimum, false).Count, 4);
    EXPECT_EQ(drelt::Generate_By_Kind(Password_Kind::PASSPHRASE_PLUS_EFF_FIXED_3, Minimum, false).Count, 3);
    EXPECT_EQ(drelt::Generate_By_Kind(Password_Kind::PASSPHRASE_PLUS_ZYVEFF_FIXED_3, Minimum, false).Count, 3);
  }
}

TEST_F(Passphrase, WordCountIsTheFewestWordsReachingTheMinimum) {
  struct Row {
    Password_Kind Kind;
    double Bits;
    int Largest;
  };
  for (const Row& R : {Row{Password_Kind::PASSPHRASE_EFF, 12.9248123, 31},
                       Row{Password_Kind::PASSPHRASE_ZYVEFF, 14.5128641, 28}}) {
    for (int M = 1; M <= 400; ++M) {
      const auto Result = drelt::Generate_By_Kind(R.Kind, M, false);
      // The fewest words whose credit reaches M, e.g. M = 13 on EFF gives ceil(13 / 12.9248) = 2.
      const int Expected = static_cast<int>(std::ceil(M / R.Bits));
      // ASSERT stops at the first bad minimum rather than reporting up to 400 failures.
      ASSERT_EQ(Result.Count, Expected) << "at " << M;
      // Plain words are joined by single spaces, so the space count is the word count less one.
      ASSERT_EQ(std::count(Result.Password.begin(), Result.Password.end(), ' '), Expected - 1);
    }
    // 400 / 12.9248 = 30.95 rounds up to 31; 400 / 14.5129 = 27.56 rounds up to 28.
    EXPECT_EQ(drelt::Generate_By_Kind(R.Kind, 400, false).Count, R.Largest);
  }
  // The edges of the first ranges.
  EXPECT_EQ(Printed(drelt::Generate_By_Kind(Password_Kind::PASSPHRASE_EFF, 12, false).Entropy), 12.925);
  // 12 bits fit in one EFF word of 12.925 bits, while 13 need a second, doubling the credit to
  // 25.850; the ZYVEFF pair splits at 14.513 the same way.
  EXPECT_EQ(Printed(drelt::Generate_By_Kind(Password_Kind::PASSPHRASE_EFF, 13, false).Entropy), 25.850);
  EXPECT_EQ(Printed(drelt::Generate_By_Kind(Password_Kind::PASSPHRASE_ZYVEFF, 14, false).Entropy), 14.513);
  EXPECT_EQ(Printed(drelt::Generate_By_Kind(Password_Kind::PASSPHRASE_ZYVEFF, 15, false).Entropy), 29.026);
}

TEST_F(Passphrase, PlusFormAlwaysHasACapitalAndBothSeparatorsFromThreeWords) {
  for (Password_Kind Kind : {Password_Kind::PASSPHRASE_PLUS_EFF, Password_Kind::PASSPHRASE_PLUS_ZYVEFF}) {
    // Minimums run from a single word up to many words, so short and long plus forms are both
    // exercised.
    for (int M : {1, 12, 20, 29, 40, 60, 100, 400}) {
      for (int I = 0; I < 30; ++I) {
        const auto Result = drelt::Generate_By_Kind(Kind, M, false);
        const std::string& Text = Result.Password;
        SCOPED_TRACE(Text);
        const int Digits = Count_Of(Text, drelt::Digit_Set);
        const int Symbols = Count_Of(Text, drelt::Symbol_Set);
        // Each gap between words holds exactly one digit or symbol, with no spaces anywhere.
        EXPECT_EQ(Digits + Symbols, Result.Count - 1);
        EXPECT_EQ(Text.find(' '), std::string::npos);
        EXPECT_GE(Count_Of(Text, "ABCDEFGHIJKLMNOPQRSTUVWXYZ"), 1);
        if (Result.Count >= 3) {
          EXPECT_GE(Digits, 1);
          EXPECT_GE(Symbols, 1);
        }
        if (Result.Count == 3) {
          EXPECT_EQ(Digits, 1);
          EXPECT_EQ(Symbols, 1);
        }
      }
    }
  }
}

TEST_F(Passphrase, ShortPlusPassphrases) {
  // One word: capitalised, nothing else, 12.925 bits.
  for (int M = 1; M <= 12; ++M) {
    const auto One = drelt::Generate_By_Kind(Password_Kind::PASSPHRASE_PLUS_EFF, M, false);
    EXPECT_EQ(One.Count, 1);
    EXPECT_TRUE(One.Password[0] >= 'A' && One.Password[0] <= 'Z') << One.Password;
    EXPECT_EQ(Printed(One.Entropy), 12.925);
  }
  // Two words: one separator; a digit credits 3.322, a symbol 3.700, and the
  // last word's coin counts only when the first word was capitalised.
  for (int I = 0; I < 200; ++I) {
    // Minimums 15 to 29 all need exactly two ZYVEFF words: one word gives 14.513, short of 15, and
    // two give 29.026, which covers 29.
    const auto Two = drelt::Generate_By_Kind(Password_Kind::PASSPHRASE_PLUS_ZYVEFF, 15 + I % 15, false);
    ASSERT_EQ(Two.Count, 2);
    const bool Digit = Count_Of(Two.Password, drelt::Digit_Set) == 1;
    const bool First_Capital = Two.Password[0] >= 'A' && Two.Password[0] <= 'Z';
    // E.g. a digit and a lower-case first word: 29.026 + 3.322 + 1 = 33.348; a capital first word
    // adds the last word's coin for 34.348.
    const double Expected = Digit ? (First_Capital ? 34.348 : 33.348) : (First_Capital ? 34.726 : 33.726);
    EXPECT_EQ(Printed(Two.Entropy), Expected) << Two.Password;
  }
}

TEST_F(Passphrase, EveryCallTakesOneKeyFromRandom) {
  test_support::Counting_Values Counted(9u);
  const drelt::Draw_Sources Sources = test_support::With_Random(Counted);
  // A 200-bit minimum needs many words, yet the master must still supply exactly one key's worth
  // of values.
  drelt::Generate_Passphrase(Password_Kind::PASSPHRASE_PLUS_ZYVEFF, false, 200, 1, true, Sources);
  EXPECT_EQ(Counted.Taken, static_cast<std::size_t>(rng::State_Words));
}

TEST_F(Passphrase, RefusesOtherKindsAndBadCounts) {
  Scripted_Values Nothing;
  const drelt::Draw_Sources Sources = test_support::With_Random(Nothing);
  // CVC is not a passphrase kind and is refused with a Program_Error carrying exactly this text.
  try {
    drelt::Generate_Passphrase(Password_Kind::CVC, false, 40, 1, false, Sources);
    ADD_FAILURE() << "no failure raised";
  } catch (const failures::Program_Error& Failure) {
    EXPECT_STREQ(Failure.what(), "Shouldn't have got here.");
  }
  // A zero in either count argument is refused with a Constraint_Error.
  EXPECT_THROW(drelt::Generate_Passphrase(Password_Kind::PASSPHRASE_EFF, false, 0, 1, false, Sources),
               failures::Constraint_Error);
  EXPECT_THROW(drelt::Generate_Passphrase(Password_Kind::PASSPHRASE_EFF, true, 40, 0, false, Sources),
               failures::Constraint_Error);
  // None of the refusals may draw from the master.
  EXPECT_EQ(Nothing.Taken, 0u);
}

}  // namespace
