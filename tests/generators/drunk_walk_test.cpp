#include "generators/drunk_walk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdio>
#include <limits>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "common/failures.h"
#include "common/misc.h"
#include "common/rng.h"
#include "common/scripted_sources.h"

namespace {

using drunk_walk::Requirement;
using enum drunk_walk::Requirement;

using test_support::Scripted_Values;

// Hands out the same value for ever: every coin and every insertion position
// comes out the same way.
class Constant_Value final : public rng::Value_Source {
 public:
  explicit Constant_Value(std::int32_t Value) : Value(Value) {}
  std::int32_t Random() override {
    ++Taken;
    return Value;
  }
  std::int32_t Value;
  std::size_t Taken = 0;
};

// The credits, formed independently of the generator: log2 N of a pick, and
// the two terms -p log2 p of a coin, each rounded to a 32-bit float.
float Pick_Credit(std::size_t N) {
  return static_cast<float>(std::log2(static_cast<long double>(N)));
}

float Term_Credit(float P) {
  const float Log = static_cast<float>(std::log2(static_cast<long double>(P)));
  return static_cast<float>(-(static_cast<long double>(P) * Log));
}

// A running 32-bit account, one rounding per credit, in the order given.
struct Account {
  float Entropy = 0.0f;
  Account& Pick(std::size_t N) {
    Entropy += Pick_Credit(N);
    return *this;
  }
  Account& Coin(float P) {
    Entropy += Term_Credit(P);
    Entropy += Term_Credit(1.0f - P);
    return *this;
  }
};

std::string Three_Decimals(float Value) {
  char Buffer[32];
  std::snprintf(Buffer, sizeof Buffer, "%.3f", static_cast<double>(Value));
  return Buffer;
}

std::string Joined(std::span<const std::string> Entries) {
  std::string Result;
  for (const auto& Entry : Entries) Result += (Result.empty() ? "" : " ") + Entry;
  return Result;
}

class Drunk_Walk : public ::testing::Test {
 protected:
  void SetUp() override { drunk_walk::Start_Up(); }
};

// ---------------------------------------------------------------------------
// Tables and credits.

TEST_F(Drunk_Walk, TablesHoldTheirEntriesInOrder) {
  using namespace drunk_walk;
  struct Row {
    const char* Name;
    std::span<const std::string> Table;
    std::string Expected;
  };
  const std::string Vowels_1 = "a ae ah au aw ay e ed ee er";
  const std::string Vowels_2 = "ai ei i ie o oi oo ou ti u";
  const std::string Consonants_1 =
      "b c ch d f ff g gh h j k l m n ng ng p ph r s sc sh st t tch th tu y";
  const std::string Consonants_2 = "qu sci u v w x z";
  const std::string Digits = "2 3 4 5 6 7 9";
  const std::string Symbols = "$ % & ( ) * + - . / : < = > ? @ ^ \xA3";
  const Row Rows[] = {
      {"Walk_Vowels_1", Walk_Vowels_1(), Vowels_1},
      {"Walk_Vowels_2", Walk_Vowels_2(), Vowels_2},
      {"Walk_Vowels", Walk_Vowels(), Vowels_1 + " " + Vowels_2},
      {"Walk_Consonants_1", Walk_Consonants_1(), Consonants_1},
      {"Walk_Consonants_2", Walk_Consonants_2(), Consonants_2},
      {"Walk_Consonants", Walk_Consonants(), Consonants_1 + " " + Consonants_2},
      {"Walk_Digits", Walk_Digits(), Digits},
      {"Walk_Symbols", Walk_Symbols(), Symbols},
      {"Walk_Separators", Walk_Separators(), Digits + " " + Symbols},
  };
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Name);
    EXPECT_EQ(Joined(R.Table), R.Expected);
    for (const std::string& Entry : R.Table) {
      EXPECT_GE(Entry.size(), 1u);
      EXPECT_LE(Entry.size(), 3u);
      EXPECT_EQ(misc::To_Lower(Entry), Entry) << "capital in " << Entry;
    }
  }
  EXPECT_EQ(Walk_Vowels().size(), 20u);
  EXPECT_EQ(Walk_Consonants_1().size(), 28u);
  EXPECT_EQ(Walk_Consonants().size(), 35u);
  EXPECT_EQ(Walk_Separators().size(), 25u);
  EXPECT_EQ(Walk_Separators()[24], "\xA3");  // one byte
  // Groups written in capitals come only from the first parts: letters only,
  // so upper-casing turns every character into a capital.
  for (auto Table : {Walk_Consonants_1(), Walk_Vowels_1()})
    for (const std::string& Entry : Table)
      EXPECT_TRUE(std::all_of(Entry.begin(), Entry.end(), [](char C) { return C >= 'a' && C <= 'z'; }))
          << Entry;
}

TEST_F(Drunk_Walk, StartUpTwiceChangesNothing) {
  const std::string* Before = drunk_walk::Walk_Consonants().data();
  drunk_walk::Start_Up();
  EXPECT_EQ(drunk_walk::Walk_Consonants().data(), Before);
  EXPECT_EQ(drunk_walk::Walk_Consonants().size(), 35u);
}

TEST(Drunk_Walk_Credits, MatchTheirListedValues) {
  struct Row {
    int Line;
    float Credit;
    double Listed;
  };
  const Row Rows[] = {
      {__LINE__, Pick_Credit(35), 5.129283},
      {__LINE__, Pick_Credit(20), 4.321928},
      {__LINE__, Pick_Credit(28), 4.807355},
      {__LINE__, Pick_Credit(10), 3.321928},
      {__LINE__, Pick_Credit(7), 2.807355},
      {__LINE__, Pick_Credit(18), 4.169925},
      {__LINE__, Pick_Credit(25), 4.643856},
      {__LINE__, Term_Credit(drunk_walk::Consonant_Start_Probability), 0.360201},
      {__LINE__, Term_Credit(1.0f - drunk_walk::Consonant_Start_Probability), 0.521090},
      {__LINE__, Account().Coin(drunk_walk::Consonant_Start_Probability).Entropy, 0.881291},
      {__LINE__, Term_Credit(drunk_walk::Full_Capital_Probability), 0.257542},
      {__LINE__, Term_Credit(1.0f - drunk_walk::Full_Capital_Probability), 0.464386},
      {__LINE__, Account().Coin(drunk_walk::Full_Capital_Probability).Entropy, 0.721928},
      {__LINE__, Term_Credit(0.5f), 0.5},
      {__LINE__, Account().Coin(0.5f).Entropy, 1.0},
  };
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Line);
    EXPECT_NEAR(R.Credit, R.Listed, 5e-7);
  }
  // The stored probabilities and their complements.
  EXPECT_EQ(drunk_walk::Consonant_Start_Probability, 0.7f);
  EXPECT_EQ(drunk_walk::Full_Capital_Probability, 0.8f);
  EXPECT_EQ(1.0f - drunk_walk::Consonant_Start_Probability, 0.300000012f);
  EXPECT_EQ(1.0f - drunk_walk::Full_Capital_Probability, 0.199999988f);
  // A pick credits the generation entry's own log2.
  for (std::int64_t N : {7, 10, 18, 20, 25, 28, 35}) EXPECT_EQ(drelt::Bits_For(N), Pick_Credit(N));
}

// ---------------------------------------------------------------------------
// Scripted runs.

TEST_F(Drunk_Walk, WorkedExampleStepByStep) {
  // Kind DRUNK_WALK_CAPITALS_NUMERIC, minimum 40. Table picks are
  // value mod N + 1, positions value mod (L + 1) + 1; some values exceed N
  // to show the reduction.
  Scripted_Values Source({
      2,                 // 1: coin 0.7 True, consonant first
      12 + 35 * 1000,    // 2: m (13 of 35), queue empty
      14,                // 3: o (15 of 20), queue empty
      5 + 7 * 3,         // 4: digit 7 (6 of 7), queue empty
      4,                 // 5: coin 0.8 True
      25, 0,             // 6: th (26 of 28) as TH, K = 1
      8, 1,              // 7: ee (9 of 10) as EE, K = 2
      1, 3,              // 8: digit 3, K = 2
      0, 1,              // 9: b, K = 2
      10, 4,             // 10: ai (11 of 20), K = 2
      6, 0,              // 11: digit 9, K = 1
      14, 2,             // 12: ng (15 of 35), K = 3
      19, 2147483647,    // 13: u (20 of 20), K = 4 = L + 1
  });
  const auto Result = drunk_walk::Generate_Drunk_Walk(40, MUST, MUST, NONE, Source);
  EXPECT_EQ(Result.Password, "THo9bai7ngEE3mu");
  EXPECT_EQ(Source.Taken, Source.Values.size());
  const float Expected = Account()
                             .Coin(0.7f).Pick(35).Pick(20)
                             .Pick(7).Coin(0.8f).Pick(28).Pick(10)
                             .Pick(7).Pick(35).Pick(20)
                             .Pick(7).Pick(35).Pick(20)
                             .Entropy;
  EXPECT_EQ(Result.Entropy, Expected);
  EXPECT_EQ(Result.Entropy, 46.508202f);
  EXPECT_EQ(Three_Decimals(Result.Entropy), "46.508");
}

// The values for a run at minimum 1 with the given coins; every pick and
// position value 0. Also the account those coins and picks make.
struct Coin_Run {
  std::vector<std::int32_t> Script;
  float Entropy;
};

Coin_Run Run_With_Coins(int Kind, bool Consonant_First, std::vector<bool> Capital_Coins) {
  Coin_Run Run;
  Account A;
  A.Coin(0.7f);
  Run.Script.push_back(Consonant_First ? 0 : 1);
  if (Consonant_First) {
    A.Pick(35).Pick(20);
    Run.Script.insert(Run.Script.end(), {0, 0});
  } else {
    A.Pick(20).Pick(35).Pick(20);
    Run.Script.insert(Run.Script.end(), {0, 0, 0, 0});  // the second vowel has a position
  }
  if (Kind == 7) A.Pick(18), Run.Script.push_back(0);  // first separator: a symbol
  if (Kind == 8) A.Pick(7), Run.Script.push_back(0);   // a digit
  A.Coin(0.8f);
  Run.Script.push_back(Capital_Coins[0] ? 0 : 1);
  if (Capital_Coins[0]) {
    A.Pick(28).Pick(10);
  } else {
    A.Coin(0.5f);
    Run.Script.push_back(Capital_Coins[1] ? 0 : 1);
    if (Capital_Coins[1]) A.Pick(35).Pick(10);
    else A.Pick(28).Pick(20);
  }
  Run.Script.insert(Run.Script.end(), {0, 0, 0, 0});
  if (Kind == 7) {  // second loop syllable: a digit and a plain syllable
    A.Pick(7).Pick(35).Pick(20);
    Run.Script.insert(Run.Script.end(), {0, 0, 0, 0, 0, 0});
  }
  Run.Entropy = A.Entropy;
  return Run;
}

TEST_F(Drunk_Walk, SixEntropiesPerKindAtMinimumOne) {
  struct Row {
    int Line;
    bool First;
    std::vector<bool> Capital_Coins;
    const char* Kind_9;
    const char* Kind_8;
    const char* Kind_7;
  };
  const Row Rows[] = {
      {__LINE__, true, {true}, "19.184", "21.991", "35.612"},
      {__LINE__, true, {false, true}, "20.506", "23.313", "36.934"},
      {__LINE__, true, {false, false}, "21.184", "23.991", "37.612"},
      {__LINE__, false, {true}, "23.506", "26.313", "39.934"},
      {__LINE__, false, {false, true}, "24.828", "27.635", "41.256"},
      {__LINE__, false, {false, false}, "25.506", "28.313", "41.934"},
  };
  struct Kind {
    int Number;
    Requirement Digits, Symbols;
  };
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Line);
    for (const Kind K : {Kind{9, NONE, NONE}, Kind{8, MUST, NONE}, Kind{7, MUST, MUST}}) {
      SCOPED_TRACE(K.Number);
      const Coin_Run Run = Run_With_Coins(K.Number, R.First, R.Capital_Coins);
      Scripted_Values Source(Run.Script);
      const auto Result = drunk_walk::Generate_Drunk_Walk(1, MUST, K.Digits, K.Symbols, Source);
      EXPECT_EQ(Source.Taken, Run.Script.size());
      EXPECT_EQ(Result.Entropy, Run.Entropy);
      EXPECT_EQ(Three_Decimals(Result.Entropy),
                K.Number == 9 ? R.Kind_9 : K.Number == 8 ? R.Kind_8 : R.Kind_7);
      // Kind 7 holds one symbol ($, the first) and one digit (2, the first).
      EXPECT_EQ(std::count(Result.Password.begin(), Result.Password.end(), '$'),
                K.Number == 7 ? 1 : 0);
      EXPECT_EQ(std::count(Result.Password.begin(), Result.Password.end(), '2'),
                K.Number == 9 ? 0 : 1);
    }
  }
}

TEST_F(Drunk_Walk, RarePathsFromScriptedValues) {
  struct Row {
    int Line;
    Requirement Capitals, Digits, Symbols;
    std::vector<std::int32_t> Script;
    std::string Password;
    float Entropy;
  };
  const Row Rows[] = {
      // No capitals, digits or symbols: the shortest text is C V C V.
      // 34 picks z and 35 b again from the 35 consonants; 19 picks u.
      {__LINE__, NONE, NONE, NONE, {0, 34, 19, 35, 1, 0, 1}, "zuba",
       Account().Coin(0.7f).Pick(35).Pick(20).Pick(35).Pick(20).Entropy},
      // ... or V C V C V when the first coin comes out False; u goes in
      // front of a (K = 1), b and er behind (K = L + 1).
      {__LINE__, NONE, NONE, NONE, {1, 0, 34, 19, 0, 0, 1, 9, 2}, "uzaber",
       Account().Coin(0.7f).Pick(20).Pick(35).Pick(20).Pick(35).Pick(20).Entropy},
      // (MAY, MAY): one pick among the 25 separators, 24 the pound sign;
      // the symbols force a second loop syllable.
      {__LINE__, NONE, MAY, MAY, {0, 0, 0, 24, 1, 1, 1, 1, 7, 0, 2, 2, 2, 2}, "ba$cae\xA3" "chah",
       Account().Coin(0.7f).Pick(35).Pick(20).Pick(25).Pick(35).Pick(20).Pick(25).Pick(35)
           .Pick(20).Entropy},
      // Capitals MAY act as MUST: the first loop syllable is a capital one.
      {__LINE__, MAY, NONE, NONE, {0, 0, 0, 0, 25, 1, 8, 1}, "baTHEE",
       Account().Coin(0.7f).Pick(35).Pick(20).Coin(0.8f).Pick(28).Pick(10).Entropy},
  };
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Line);
    Scripted_Values Source(R.Script);
    const auto Result = drunk_walk::Generate_Drunk_Walk(1, R.Capitals, R.Digits, R.Symbols, Source);
    EXPECT_EQ(Result.Password, R.Password);
    EXPECT_EQ(Result.Entropy, R.Entropy);
    EXPECT_EQ(Source.Taken, R.Script.size());
  }
}

// With every value 0 each coin comes out True, each pick takes the first
// entry and each insertion goes in front, so every queue comes out in the
// reverse of the order its groups were picked.
TEST_F(Drunk_Walk, SeparatorTableAndMinimumSyllables) {
  struct Row {
    int Line;
    Requirement Capitals, Digits, Symbols;
    int Minimum_Syllables;
    std::size_t Even_Table, Odd_Table;  // table sizes, 0 for no separator
  };
  const Row Rows[] = {
      {__LINE__, NONE, NONE, NONE, 0, 0, 0},   {__LINE__, MUST, NONE, NONE, 1, 0, 0},
      {__LINE__, NONE, NONE, MAY, 2, 18, 18},  {__LINE__, NONE, NONE, MUST, 2, 18, 18},
      {__LINE__, NONE, MAY, NONE, 0, 7, 7},    {__LINE__, NONE, MAY, MAY, 2, 25, 25},
      {__LINE__, NONE, MAY, MUST, 2, 7, 18},   {__LINE__, NONE, MUST, NONE, 0, 7, 7},
      {__LINE__, MUST, MUST, NONE, 1, 7, 7},   {__LINE__, NONE, MUST, MAY, 2, 18, 7},
      {__LINE__, MUST, MUST, MUST, 2, 18, 7},
  };
  auto First_Entry = [](std::size_t Table) -> std::string {
    return Table == 18 ? "$" : Table == 0 ? "" : "2";  // digits and separators open with 2
  };
  for (const Row& R : Rows) {
    for (const std::int32_t Minimum : {1, 60}) {
      SCOPED_TRACE(::testing::Message() << "line " << R.Line << ", minimum " << Minimum);
      Constant_Value Source(0);
      const auto Result =
          drunk_walk::Generate_Drunk_Walk(Minimum, R.Capitals, R.Digits, R.Symbols, Source);

      // The expected run, syllable by syllable, until the stop rule holds.
      Account A;
      A.Coin(0.7f).Pick(35).Pick(20);
      std::size_t Values = 3;
      std::vector<std::string> Consonants{"b"}, Vowels{"a"}, Separators;
      int N = 0;
      do {
        const std::size_t Table = N % 2 == 0 ? R.Even_Table : R.Odd_Table;
        if (Table != 0) {
          A.Pick(Table);
          Values += Separators.empty() ? 1 : 2;
          Separators.push_back(First_Entry(Table));
        }
        if (R.Capitals != NONE && N % 3 == 0) {
          A.Coin(0.8f).Pick(28).Pick(10);
          Values += 5;
          Consonants.push_back("B");
          Vowels.push_back("A");
        } else {
          A.Pick(35).Pick(20);
          Values += 4;
          Consonants.push_back("b");
          Vowels.push_back("a");
        }
        ++N;
      } while (!(A.Entropy >= static_cast<float>(Minimum) && N >= R.Minimum_Syllables));

      std::reverse(Consonants.begin(), Consonants.end());
      std::reverse(Vowels.begin(), Vowels.end());
      std::reverse(Separators.begin(), Separators.end());
      std::string Expected = Consonants[0] + Vowels[0];
      for (int I = 0; I < N; ++I)
        Expected += (Separators.empty() ? "" : Separators[I]) + Consonants[I + 1] + Vowels[I + 1];
      EXPECT_EQ(Result.Password, Expected);
      EXPECT_EQ(Result.Entropy, A.Entropy);
      EXPECT_EQ(Source.Taken, Values);
      if (Minimum == 1) {
        EXPECT_EQ(N, std::max(1, R.Minimum_Syllables));
      }
    }
  }
}

TEST_F(Drunk_Walk, RefusesBadArgumentsWhereTheyAreRead) {
  const auto Bad = static_cast<Requirement>(3);
  struct Row {
    int Line;
    Requirement Capitals, Digits, Symbols;
    std::int32_t Minimum;
    std::size_t Values_Before;  // drawn before the failure
  };
  const Row Rows[] = {
      {__LINE__, MUST, MUST, Bad, 40, 0},          // Symbols, read first
      {__LINE__, Bad, MUST, NONE, 40, 0},          // Capitals, read next when no symbols
      {__LINE__, static_cast<Requirement>(255), NONE, NONE, 40, 0},
      {__LINE__, MUST, Bad, NONE, 40, 3},          // Digits, at the first separator
      {__LINE__, MUST, Bad, MUST, 40, 3},
      {__LINE__, Bad, MUST, MUST, 40, 4},          // Capitals, after the first separator
      {__LINE__, MUST, MUST, MUST, 0, 9},          // at the first exit test
      {__LINE__, NONE, NONE, NONE, -1, 7},
      {__LINE__, NONE, NONE, NONE, std::numeric_limits<std::int32_t>::min(), 7},
      // Beyond 2^27 the 32-bit account stops growing: refused before any draw.
      {__LINE__, MUST, MUST, MUST, std::numeric_limits<std::int32_t>::max(), 0},
      {__LINE__, MUST, NONE, NONE, (1 << 27) + 1, 0},
  };
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Line);
    Constant_Value Source(0);
    EXPECT_THROW(
        drunk_walk::Generate_Drunk_Walk(R.Minimum, R.Capitals, R.Digits, R.Symbols, Source),
        failures::Constraint_Error);
    EXPECT_EQ(Source.Taken, R.Values_Before);
  }
}

TEST_F(Drunk_Walk, NegativeRandomValueIsRefused) {
  Scripted_Values Source({0, -1});
  EXPECT_THROW(drunk_walk::Generate_Drunk_Walk(40, MUST, MUST, MUST, Source),
               failures::Constraint_Error);
}

// ---------------------------------------------------------------------------
// Against a plain reference: the queues as vectors with insertion in place.

struct Group {
  char Class;  // C, V or S
  std::string Text;
  bool Capital;
};

struct Reference_Walk {
  std::string Password;
  float Entropy = 0.0f;
  bool Consonant_First = false;
  int Syllable_Count = 0;
  std::vector<Group> Groups;  // in the order of the text
};

Reference_Walk Reference(std::int32_t Minimum, Requirement Capitals, Requirement Digits,
                         Requirement Symbols, rng::Value_Source& Source) {
  using namespace drunk_walk;
  Reference_Walk W;
  std::vector<Group> Queues[3];
  const char Classes[] = "CVS";
  auto Coin = [&](float P) {
    W.Entropy += Term_Credit(P);
    W.Entropy += Term_Credit(1.0f - P);
    return Source.Random() % 2 == 0;
  };
  auto Choose = [&](std::span<const std::string> Table, int Queue, bool Capitalise) {
    W.Entropy += Pick_Credit(Table.size());
    const std::string& Entry = Table[Source.Random() % Table.size()];
    Group G{Classes[Queue], Capitalise ? misc::To_Upper(Entry) : Entry, Capitalise};
    auto& Q = Queues[Queue];
    if (Q.empty()) {
      Q.push_back(G);
    } else {
      const auto K = Source.Random() % static_cast<std::int32_t>(Q.size() + 1) + 1;
      Q.insert(Q.begin() + (K - 1), G);
    }
  };
  const int Minimum_Syllables = Symbols != NONE ? 2 : Capitals != NONE ? 1 : 0;
  W.Consonant_First = Coin(0.7f);
  if (!W.Consonant_First) Choose(Walk_Vowels(), 1, false);
  Choose(Walk_Consonants(), 0, false);
  Choose(Walk_Vowels(), 1, false);
  int N = 0;
  do {
    const bool Even = N % 2 == 0;
    if (Digits == NONE && Symbols != NONE) Choose(Walk_Symbols(), 2, false);
    if (Digits != NONE && Symbols == NONE) Choose(Walk_Digits(), 2, false);
    if (Digits == MAY && Symbols == MAY) Choose(Walk_Separators(), 2, false);
    if (Digits == MAY && Symbols == MUST) Choose(Even ? Walk_Digits() : Walk_Symbols(), 2, false);
    if (Digits == MUST && Symbols != NONE) Choose(Even ? Walk_Symbols() : Walk_Digits(), 2, false);
    if (Capitals != NONE && N % 3 == 0) {
      if (Coin(0.8f)) {
        Choose(Walk_Consonants_1(), 0, true);
        Choose(Walk_Vowels_1(), 1, true);
      } else if (Coin(0.5f)) {
        Choose(Walk_Consonants(), 0, false);
        Choose(Walk_Vowels_1(), 1, true);
      } else {
        Choose(Walk_Consonants_1(), 0, true);
        Choose(Walk_Vowels(), 1, false);
      }
    } else {
      Choose(Walk_Consonants(), 0, false);
      Choose(Walk_Vowels(), 1, false);
    }
    ++N;
  } while (!(W.Entropy >= static_cast<float>(Minimum) && N >= Minimum_Syllables));
  W.Syllable_Count = N;

  auto Take = [&](int Queue) {
    auto& Q = Queues[Queue];
    if (Q.empty()) return;
    W.Groups.push_back(Q.front());
    W.Password += Q.front().Text;
    Q.erase(Q.begin());
  };
  if (!W.Consonant_First) Take(1);
  Take(0);
  Take(1);
  for (int I = 0; I < N; ++I) Take(2), Take(0), Take(1);
  return W;
}

// The product against the reference from the same seed: the same text, the
// same bits and the same number of values drawn.
void Expect_Same_As_Reference(std::uint32_t Seed, std::int32_t Minimum, Requirement Capitals,
                              Requirement Digits, Requirement Symbols, Reference_Walk& Out) {
  rng::Start_Up(Seed);
  const auto Result = drunk_walk::Generate_Drunk_Walk(Minimum, Capitals, Digits, Symbols);
  const std::int32_t Next = rng::Random();
  rng::Start_Up(Seed);
  Out = Reference(Minimum, Capitals, Digits, Symbols, rng::Master());
  EXPECT_EQ(Result.Password, Out.Password);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(Result.Entropy), std::bit_cast<std::uint32_t>(Out.Entropy));
  EXPECT_EQ(Next, rng::Random());
}

TEST_F(Drunk_Walk, MatchesPlainQueuesForEveryRequirement) {
  const Requirement All[] = {NONE, MAY, MUST};
  for (Requirement Capitals : All)
    for (Requirement Digits : All)
      for (Requirement Symbols : All)
        for (std::int32_t Minimum : {1, 40, 400, 5000})
          for (std::uint32_t Seed = 1; Seed <= 12; ++Seed) {
            SCOPED_TRACE(::testing::Message()
                         << "requirements " << int(Capitals) << int(Digits) << int(Symbols)
                         << ", minimum " << Minimum << ", seed " << Seed);
            Reference_Walk Unused;
            Expect_Same_As_Reference(Seed, Minimum, Capitals, Digits, Symbols, Unused);
            if (::testing::Test::HasFailure()) return;
          }
}

TEST_F(Drunk_Walk, CapitalsMayActsAsMust) {
  const Requirement All[] = {NONE, MAY, MUST};
  for (Requirement Digits : All)
    for (Requirement Symbols : All)
      for (std::uint32_t Seed = 100; Seed < 110; ++Seed) {
        SCOPED_TRACE(::testing::Message() << int(Digits) << int(Symbols) << ", seed " << Seed);
        rng::Start_Up(Seed);
        const auto May = drunk_walk::Generate_Drunk_Walk(60, MAY, Digits, Symbols);
        rng::Start_Up(Seed);
        const auto Must = drunk_walk::Generate_Drunk_Walk(60, MUST, Digits, Symbols);
        EXPECT_EQ(May.Password, Must.Password);
        EXPECT_EQ(May.Entropy, Must.Entropy);
      }
}

TEST_F(Drunk_Walk, ShapeOfTheThreeKinds) {
  struct Kind {
    int Number;
    Requirement Digits, Symbols;
  };
  auto Contains = [](std::span<const std::string> Table, const std::string& Text) {
    return std::find(Table.begin(), Table.end(), Text) != Table.end();
  };
  for (const Kind K : {Kind{7, MUST, MUST}, Kind{8, MUST, NONE}, Kind{9, NONE, NONE}}) {
    for (std::int32_t Minimum : {1, 40, 100, 400}) {
      int Consonant_First = 0;
      const std::uint32_t Seeds = 150;
      for (std::uint32_t Seed = 1; Seed <= Seeds; ++Seed) {
        SCOPED_TRACE(::testing::Message()
                     << "kind " << K.Number << ", minimum " << Minimum << ", seed " << Seed);
        Reference_Walk W;
        Expect_Same_As_Reference(Seed, Minimum, MUST, K.Digits, K.Symbols, W);
        const int N = W.Syllable_Count;
        Consonant_First += W.Consonant_First;
        EXPECT_GE(W.Entropy, static_cast<float>(Minimum));
        EXPECT_GE(N, K.Number == 7 ? 2 : 1);

        // The pattern of classes: [V] C V, then N times [S] C V.
        std::string Pattern = W.Consonant_First ? "CV" : "VCV";
        for (int I = 0; I < N; ++I) Pattern += K.Number == 9 ? "CV" : "SCV";
        std::string Classes;
        int Digits = 0, Symbols = 0, Capitals = 0;
        for (const Group& G : W.Groups) {
          Classes += G.Class;
          if (G.Class == 'S') {
            Digits += Contains(drunk_walk::Walk_Digits(), G.Text);
            Symbols += Contains(drunk_walk::Walk_Symbols(), G.Text);
          } else if (G.Capital) {
            ++Capitals;
            const auto Part = G.Class == 'C' ? drunk_walk::Walk_Consonants_1()
                                             : drunk_walk::Walk_Vowels_1();
            EXPECT_TRUE(Contains(Part, misc::To_Lower(G.Text))) << G.Text;
            EXPECT_EQ(misc::To_Upper(G.Text), G.Text);
          } else {
            const auto Whole = G.Class == 'C' ? drunk_walk::Walk_Consonants()
                                              : drunk_walk::Walk_Vowels();
            EXPECT_TRUE(Contains(Whole, G.Text)) << G.Text;
          }
        }
        EXPECT_EQ(Classes, Pattern);
        EXPECT_EQ(Symbols, K.Number == 7 ? (N + 1) / 2 : 0);
        EXPECT_EQ(Digits, K.Number == 7 ? N / 2 : K.Number == 8 ? N : 0);
        const int Capital_Syllables = (N + 2) / 3;
        EXPECT_GE(Capitals, Capital_Syllables);
        EXPECT_LE(Capitals, 2 * Capital_Syllables);
        if (::testing::Test::HasFailure()) return;
      }
      // Fair coins: a consonant opens about half the texts, not 7 in 10.
      EXPECT_GT(Consonant_First, 50);
      EXPECT_LT(Consonant_First, 100);
    }
  }
}

}  // namespace
