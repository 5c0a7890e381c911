// The passwords are as random as their entropy says: over many passwords
// from a fixed seed, every position's characters are spread evenly over
// their class, every word of both lists is drawn as often as any other, the
// coins are fair, and no password repeats or follows from the one before.
//
// Each check is a chi-square test whose critical value is computed here for
// a tail probability of 1e-6. With fixed seeds the outcome never changes from
// run to run; a generator that is right passes by a wide margin, and a biased
// draw, a missing or repeated table entry or a generator seeded twice from
// the same value fails by far more than the margin.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "cli/start_up.h"
#include "common/fixed_notation.h"
#include "generators/drelt.h"
#include "generators/drunk_walk.h"
#include "wordlists/eff_wordlist.h"
#include "wordlists/long_wordlist.h"

namespace {

using drelt::Password_Kind;

// Under AddressSanitizer every draw costs several times as much: half the
// samples keep that run short, and every test stays meaningful (Expect_Fits
// checks that every cell still expects at least 5 observations).
#if defined(__SANITIZE_ADDRESS__)
constexpr bool Sanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool Sanitized = true;
#else
constexpr bool Sanitized = false;
#endif
#else
constexpr bool Sanitized = false;
#endif

int Sample(int Size) { return Sanitized ? Size / 2 : Size; }

constexpr double Tail = 1e-6;

// z with P(Z > z) = Probability for a standard normal Z, by bisection.
double Normal_Upper_Quantile(double Probability) {
  double Low = 0.0, High = 40.0;
  for (int I = 0; I < 200; ++I) {
    const double Mid = (Low + High) / 2.0;
    if (0.5 * std::erfc(Mid / std::sqrt(2.0)) > Probability)
      Low = Mid;
    else
      High = Mid;
  }
  return (Low + High) / 2.0;
}

// The value a chi-square variable with Degrees degrees of freedom exceeds
// with probability Tail: exact for one and two degrees of freedom, else by
// the Wilson-Hilferty approximation.
double Chi_Square_Critical(int Degrees) {
  if (Degrees == 1) return std::pow(Normal_Upper_Quantile(Tail / 2.0), 2.0);
  if (Degrees == 2) return -2.0 * std::log(Tail);
  const double Z = Normal_Upper_Quantile(Tail);
  const double H = 2.0 / (9.0 * Degrees);
  return Degrees * std::pow(1.0 - H + Z * std::sqrt(H), 3.0);
}

// Observations counted by cell, against the probability of each cell.
class Tally {
 public:
  explicit Tally(std::vector<double> Probabilities)
      : Probability(std::move(Probabilities)), Counts(Probability.size(), 0) {}

  static Tally Uniform(std::size_t Cells) { return Tally(std::vector<double>(Cells, 1.0 / Cells)); }

  // Cell -1 (or any cell outside the tally) is an observation that no cell
  // allows, such as a character outside its class.
  void Add(int Cell) {
    if (Cell < 0 || static_cast<std::size_t>(Cell) >= Counts.size()) {
      ++Strays;
      return;
    }
    ++Counts[static_cast<std::size_t>(Cell)];
    ++Total;
  }

  std::size_t Cells() const { return Counts.size(); }
  std::uint64_t Observations() const { return Total; }

  std::vector<double> Probability;
  std::vector<std::uint64_t> Counts;
  std::uint64_t Total = 0;
  std::uint64_t Strays = 0;
};

// The goodness-of-fit test: no stray observation, nothing in a cell of
// probability 0, and the chi-square statistic below its critical value.
void Expect_Fits(const Tally& T, const std::string& What) {
  SCOPED_TRACE(What);
  EXPECT_EQ(T.Strays, 0u) << "observations outside every cell";
  ASSERT_GT(T.Total, 0u);
  double Statistic = 0.0;
  int Cells_Used = 0;
  double Worst = -1.0;
  std::size_t Worst_Cell = 0;
  for (std::size_t C = 0; C < T.Cells(); ++C) {
    const double Expected = T.Probability[C] * static_cast<double>(T.Total);
    if (T.Probability[C] == 0.0) {
      EXPECT_EQ(T.Counts[C], 0u) << "cell " << C << " cannot occur";
      continue;
    }
    ASSERT_GE(Expected, 5.0) << "sample too small for cell " << C;
    ++Cells_Used;
    const double Term = (static_cast<double>(T.Counts[C]) - Expected) *
                        (static_cast<double>(T.Counts[C]) - Expected) / Expected;
    Statistic += Term;
    if (Term > Worst) {
      Worst = Term;
      Worst_Cell = C;
    }
  }
  if (Cells_Used < 2) return;  // one possible cell: nothing to compare
  const int Degrees = Cells_Used - 1;
  EXPECT_LT(Statistic, Chi_Square_Critical(Degrees))
      << "chi-square " << Statistic << " with " << Degrees << " degrees of freedom over "
      << T.Total << " observations; worst cell " << Worst_Cell << ": seen "
      << T.Counts[Worst_Cell] << ", expected "
      << T.Probability[Worst_Cell] * static_cast<double>(T.Total);
}

// Pairs of neighbouring observations (the first and second, the third and
// fourth, ...) against independent draws from the same cells: a source that
// repeats itself or follows from the value before shows here.
void Expect_Independent(const std::vector<int>& Series, const std::vector<double>& Probability,
                        const std::string& What) {
  const std::size_t K = Probability.size();
  std::vector<double> Joint(K * K);
  for (std::size_t A = 0; A < K; ++A)
    for (std::size_t B = 0; B < K; ++B) Joint[A * K + B] = Probability[A] * Probability[B];
  Tally Pairs(Joint);
  for (std::size_t I = 0; I + 1 < Series.size(); I += 2) {
    if (Series[I] < 0 || Series[I + 1] < 0) {
      Pairs.Add(-1);
      continue;
    }
    Pairs.Add(Series[I] * static_cast<int>(K) + Series[I + 1]);
  }
  Expect_Fits(Pairs, What + " (pairs of neighbours)");
}

// The position of each byte of a set, -1 for a byte outside it.
class Cell_Map {
 public:
  explicit Cell_Map(std::string_view Set) {
    Cell.fill(-1);
    for (std::size_t I = 0; I < Set.size(); ++I)
      Cell[static_cast<unsigned char>(Set[I])] = static_cast<int>(I);
  }
  int operator()(char C) const { return Cell[static_cast<unsigned char>(C)]; }

 private:
  std::array<int, 256> Cell;
};

// Groups of the character's cell into B buckets of nearly equal size, and
// the probability of each bucket when the cells are equally likely.
int Bucket_Of(int Cell, int Cells, int Buckets) {
  return Cell < 0 ? -1 : static_cast<int>(static_cast<std::int64_t>(Cell) * Buckets / Cells);
}
std::vector<double> Bucket_Probabilities(int Cells, int Buckets) {
  std::vector<double> P(static_cast<std::size_t>(Buckets), 0.0);
  for (int C = 0; C < Cells; ++C) P[static_cast<std::size_t>(Bucket_Of(C, Cells, Buckets))] += 1.0 / Cells;
  return P;
}

std::string Label(const std::string& What, std::size_t Position) {
  std::ostringstream Text;
  Text << What << ", position " << Position + 1;
  return Text.str();
}

class Statistics : public testing::Test {
 protected:
  void SetUp() override { start_up::Start_Up_With_Seed(20240611u); }
};

// ---------------------------------------------------------------------------
// Character-set passwords.

TEST_F(Statistics, CharacterSetPasswordsAreEvenAtEveryPosition) {
  using enum Password_Kind;
  for (const Password_Kind Kind : {NUMERIC, ALLALPHA_NUMERIC, PARTALPHA_NUMERIC, PARTUPPER_NUMERIC,
                                   ALLALPHA_NUMERIC_SYMBOLS, PARTALPHA_NUMERIC_SYMBOLS,
                                   PARTUPPER_NUMERIC_SYMBOLS}) {
    const std::string What = "kind " + std::to_string(static_cast<int>(Kind));
    SCOPED_TRACE(What);
    const std::string& Alphabet = drelt::Character_Sets(Kind);
    const Cell_Map Cell(Alphabet);
    const int L = static_cast<int>(Alphabet.size());
    const int Buckets = std::min(L, 10);
    const std::vector<double> Bucket_P = Bucket_Probabilities(L, Buckets);

    const int Calls = Sample(30000);
    std::vector<Tally> By_Position;
    std::vector<int> First_Characters, Neighbours;
    std::string Previous;
    int Repeats = 0;
    for (int Call = 0; Call < Calls; ++Call) {
      const std::string Password = drelt::Generate_Password(Kind, 40, false).Password;
      if (By_Position.empty()) By_Position.assign(Password.size(), Tally::Uniform(Alphabet.size()));
      ASSERT_EQ(Password.size(), By_Position.size());
      for (std::size_t P = 0; P < Password.size(); ++P) By_Position[P].Add(Cell(Password[P]));
      First_Characters.push_back(Bucket_Of(Cell(Password[0]), L, Buckets));
      // Characters side by side in one password, as disjoint pairs.
      for (std::size_t P = 0; P + 1 < Password.size(); P += 2) {
        Neighbours.push_back(Bucket_Of(Cell(Password[P]), L, Buckets));
        Neighbours.push_back(Bucket_Of(Cell(Password[P + 1]), L, Buckets));
      }
      if (Password == Previous) ++Repeats;
      Previous = Password;
    }
    for (std::size_t P = 0; P < By_Position.size(); ++P) Expect_Fits(By_Position[P], Label(What, P));
    Expect_Independent(First_Characters, Bucket_P, What + ", first characters of passwords in turn");
    Expect_Independent(Neighbours, Bucket_P, What + ", characters side by side");
    EXPECT_EQ(Repeats, 0) << "a password equal to the one before";
  }
}

TEST_F(Statistics, ChunkedCharacterSetPasswordsAreEvenBetweenTheirDashes) {
  using enum Password_Kind;
  for (const Password_Kind Kind : {NUMERIC, PARTUPPER_NUMERIC, ALLALPHA_NUMERIC_SYMBOLS}) {
    const std::string What = "kind " + std::to_string(static_cast<int>(Kind)) + " chunked";
    SCOPED_TRACE(What);
    const std::string& Alphabet = drelt::Character_Sets(Kind);
    const Cell_Map Cell(Alphabet);
    std::vector<Tally> By_Position;
    std::string Layout;  // '-' where a dash stands, '.' elsewhere
    for (int Call = 0; Call < Sample(10000); ++Call) {
      const std::string Password = drelt::Generate_Password(Kind, 40, true).Password;
      std::string This_Layout = Password;
      for (char& C : This_Layout)
        if (C != '-') C = '.';
      if (Layout.empty()) {
        Layout = This_Layout;
        By_Position.assign(Password.size(), Tally::Uniform(Alphabet.size()));
      }
      ASSERT_EQ(This_Layout, Layout);
      for (std::size_t P = 0; P < Password.size(); ++P)
        if (Layout[P] != '-') By_Position[P].Add(Cell(Password[P]));
    }
    for (std::size_t P = 0; P < By_Position.size(); ++P)
      if (Layout[P] != '-') Expect_Fits(By_Position[P], Label(What, P));
  }
}

// ---------------------------------------------------------------------------
// CVC passwords.

// The class of each position of a CVC password of Length characters: the
// groups are consonant, vowel, consonant; between groups "-" or, for the
// kinds with digits and symbols, a digit first and then alternately a symbol.
std::string Cvc_Classes(std::size_t Length, bool Mixed) {
  std::string Classes;
  int Separator = 0;
  for (std::size_t P = 0; P < Length; ++P) {
    switch (P % 4) {
      case 0:
      case 2: Classes += 'C'; break;
      case 1: Classes += 'V'; break;
      default: Classes += !Mixed ? '-' : (Separator++ % 2 == 0 ? 'D' : 'S'); break;
    }
  }
  return Classes;
}

TEST_F(Statistics, CvcPasswordsAreEvenAtEveryPosition) {
  using enum Password_Kind;
  const struct {
    Password_Kind Kind;
    std::int32_t Minimum;
    int Calls;
  } Rows[] = {
      {CVC_FIXED_3, 40, 40000},
      {CVC, 400, 5000},
      {CVC_NUMERIC_SYMBOLS_FIXED_3, 40, 40000},
      {CVC_NUMERIC_SYMBOLS, 400, 5000},
  };
  const Cell_Map Consonant(drelt::Consonant_Set), Vowel(drelt::Vowel_Set), Digit(drelt::Digit_Set),
      Symbol(drelt::Symbol_Set);
  for (const auto& Row : Rows) {
    const std::string What = "kind " + std::to_string(static_cast<int>(Row.Kind));
    SCOPED_TRACE(What);
    const bool Mixed = Row.Kind == CVC_NUMERIC_SYMBOLS_FIXED_3 || Row.Kind == CVC_NUMERIC_SYMBOLS;
    std::string Classes;
    std::vector<Tally> By_Position;
    std::vector<int> Consonant_Pairs, First_Consonants;
    for (int Call = 0; Call < Sample(Row.Calls); ++Call) {
      const std::string Password = drelt::Generate_Password(Row.Kind, Row.Minimum, false).Password;
      if (Classes.empty()) {
        Classes = Cvc_Classes(Password.size(), Mixed);
        for (const char Class : Classes) {
          const std::size_t Cells = Class == 'C' ? 41 : Class == 'V' || Class == 'D' ? 10 : 13;
          By_Position.push_back(Tally::Uniform(Class == '-' ? 1 : Cells));
        }
      }
      ASSERT_EQ(Password.size(), Classes.size());
      for (std::size_t P = 0; P < Password.size(); ++P) {
        const char C = Password[P];
        switch (Classes[P]) {
          case 'C': By_Position[P].Add(Consonant(C)); break;
          case 'V': By_Position[P].Add(Vowel(C)); break;
          case 'D': By_Position[P].Add(Digit(C)); break;
          case 'S': By_Position[P].Add(Symbol(C)); break;
          default: By_Position[P].Add(C == '-' ? 0 : -1); break;
        }
      }
      // The two consonants of each group, drawn one after the other.
      for (std::size_t P = 0; P + 2 < Password.size(); P += 4) {
        Consonant_Pairs.push_back(Consonant(Password[P]));
        Consonant_Pairs.push_back(Consonant(Password[P + 2]));
      }
      First_Consonants.push_back(Bucket_Of(Consonant(Password[0]), 41, 8));
    }
    for (std::size_t P = 0; P < By_Position.size(); ++P) Expect_Fits(By_Position[P], Label(What, P));
    Expect_Independent(Consonant_Pairs, std::vector<double>(41, 1.0 / 41),
                       What + ", the two consonants of a group");
    Expect_Independent(First_Consonants, Bucket_Probabilities(41, 8),
                       What + ", first consonants of passwords in turn");
  }
}

// ---------------------------------------------------------------------------
// The simple password.

TEST_F(Statistics, SimplePasswordsSpreadEveryClassEvenlyOverEveryPosition) {
  // At each position: a capital with probability 2/10, a small letter 5/10,
  // a digit 2/10, the symbol 1/10, and within its class every character alike.
  const std::string All = std::string(drelt::Simple_Upper_Set) + std::string(drelt::Simple_Lower_Set) +
                          std::string(drelt::Simple_Digit_Set) + std::string(drelt::Symbol_Set);
  const Cell_Map Cell(All);
  std::vector<double> P;
  for (std::size_t I = 0; I < drelt::Simple_Upper_Set.size(); ++I) P.push_back(0.2 / 22);
  for (std::size_t I = 0; I < drelt::Simple_Lower_Set.size(); ++I) P.push_back(0.5 / 17);
  for (std::size_t I = 0; I < drelt::Simple_Digit_Set.size(); ++I) P.push_back(0.2 / 7);
  for (std::size_t I = 0; I < drelt::Symbol_Set.size(); ++I) P.push_back(0.1 / 13);
  const Cell_Map Symbol(drelt::Symbol_Set);

  for (const bool Chunking : {false, true}) {
    const std::string What = Chunking ? "chunked" : "not chunked";
    SCOPED_TRACE(What);
    const std::size_t Length = Chunking ? 12 : 10;
    std::vector<Tally> By_Position(Length, Tally(P));
    std::vector<int> Symbol_Places;
    std::string Previous;
    int Repeats = 0;
    for (int Call = 0; Call < Sample(Chunking ? 5000 : 20000); ++Call) {
      const std::string Password = drelt::Generate_Password(Password_Kind::SIMPLE_PASSWORD, 40,
                                                            Chunking).Password;
      ASSERT_EQ(Password.size(), Length);
      int Symbol_Place = -1;
      int Place = 0;
      for (std::size_t Position = 0; Position < Length; ++Position) {
        if (Chunking && (Position == 4 || Position == 7)) {
          EXPECT_EQ(Password[Position], '-');
          continue;
        }
        By_Position[Position].Add(Cell(Password[Position]));
        if (Symbol(Password[Position]) >= 0) Symbol_Place = Place;
        ++Place;
      }
      Symbol_Places.push_back(Symbol_Place);
      if (Password == Previous) ++Repeats;
      Previous = Password;
    }
    for (std::size_t Position = 0; Position < Length; ++Position)
      if (!Chunking || (Position != 4 && Position != 7))
        Expect_Fits(By_Position[Position], Label(What, Position));
    Expect_Independent(Symbol_Places, std::vector<double>(10, 0.1),
                       What + ", the symbol's place in passwords in turn");
    EXPECT_EQ(Repeats, 0);
  }
}

// ---------------------------------------------------------------------------
// Passphrases.

// Every word of a list with its index (from 0).
std::unordered_map<std::string_view, int> Index_Of(const eff_wordlist::Word_List& List) {
  std::unordered_map<std::string_view, int> Index;
  for (std::int32_t I = List.First(); I <= List.Last(); ++I) Index.emplace(List.Word(I), I - List.First());
  return Index;
}

struct Parsed_Passphrase {
  std::vector<std::string> Words;       // as the list holds them
  std::vector<bool> Capitalised;        // per word
  std::string Separators;               // the bytes between words
};

// Words are runs of letters and hyphens; anything else stands between them.
// A capital first letter is taken back to the small letter every word of
// both lists begins with.
Parsed_Passphrase Parse(const std::string& Text, bool Plus) {
  Parsed_Passphrase Result;
  std::string Word;
  auto End_Word = [&] {
    if (Word.empty()) return;
    const bool Capital = Word[0] >= 'A' && Word[0] <= 'Z';
    if (Capital) Word[0] = static_cast<char>(Word[0] + 0x20);
    Result.Words.push_back(Word);
    Result.Capitalised.push_back(Capital);
    Word.clear();
  };
  for (const char C : Text) {
    const bool In_Word = (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z') || C == '-';
    if (In_Word) {
      Word += C;
    } else {
      End_Word();
      Result.Separators += C;
    }
  }
  End_Word();
  if (!Plus) Result.Capitalised.assign(Result.Words.size(), false);
  return Result;
}

struct Word_Statistics {
  explicit Word_Statistics(int List_Length, std::size_t Positions)
      : Length(List_Length),
        Every_Word(Tally::Uniform(static_cast<std::size_t>(List_Length))),
        Ends(std::vector<double>{1.0 / List_Length, 1.0 / List_Length,
                                 1.0 - 2.0 / List_Length}),
        By_Position(Positions, Tally(Bucket_Probabilities(List_Length, Buckets))) {}

  void Add(int Index, std::size_t Position) {
    Every_Word.Add(Index);
    Ends.Add(Index < 0 ? -1 : Index == 0 ? 0 : Index == Length - 1 ? 1 : 2);
    By_Position.at(Position).Add(Bucket_Of(Index, Length, Buckets));
    if (Position == 0) First_Words.push_back(Bucket_Of(Index, Length, Pair_Buckets));
  }

  // Whole_List: enough words were drawn for each word of the list to be a
  // cell of its own.
  void Check(const std::string& What, bool Whole_List) const {
    if (Whole_List) {
      // All the words as cells; then the first and the last word on their
      // own, which a draw one short of the list's length would never give.
      Expect_Fits(Every_Word, What + ", every word");
      Expect_Fits(Ends, What + ", the first and the last word");
    }
    for (std::size_t P = 0; P < By_Position.size(); ++P)
      Expect_Fits(By_Position[P], Label(What + ", word", P));
    Expect_Independent(First_Words, Bucket_Probabilities(Length, Pair_Buckets),
                       What + ", first words of passphrases in turn");
  }

  static constexpr int Buckets = 64;       // for the words at one position
  static constexpr int Pair_Buckets = 8;   // for pairs of first words
  int Length;
  Tally Every_Word;
  Tally Ends;
  std::vector<Tally> By_Position;
  std::vector<int> First_Words;
};

TEST_F(Statistics, PlainPassphrasesDrawEveryWordEvenly) {
  using enum Password_Kind;
  const struct {
    Password_Kind Kind;
    std::int32_t Minimum;
    int Calls;
    bool Whole_List;  // enough words for each word of the list to be a cell
  } Rows[] = {
      {PASSPHRASE_EFF, 400, 12000, true},
      {PASSPHRASE_ZYVEFF, 400, 40000, true},
      {PASSPHRASE_EFF_FIXED_4, 1, 20000, false},
      {PASSPHRASE_ZYVEFF_FIXED_4, 1, 20000, false},
  };
  for (const auto& Row : Rows) {
    const std::string What = "kind " + std::to_string(static_cast<int>(Row.Kind));
    SCOPED_TRACE(What);
    const bool Eff = Row.Kind == PASSPHRASE_EFF || Row.Kind == PASSPHRASE_EFF_FIXED_4;
    const eff_wordlist::Word_List& List = Eff ? eff_wordlist::EFF_Words() : long_wordlist::Long_Words();
    const auto Index = Index_Of(List);
    std::optional<Word_Statistics> Words;
    for (int Call = 0; Call < Sample(Row.Calls); ++Call) {
      const std::string Text = drelt::Generate_Password(Row.Kind, Row.Minimum, false).Password;
      const Parsed_Passphrase Parsed = Parse(Text, false);
      if (!Words) Words.emplace(List.Last(), Parsed.Words.size());
      ASSERT_EQ(Parsed.Words.size(), Words->By_Position.size()) << Text;
      ASSERT_EQ(Parsed.Separators, std::string(Parsed.Words.size() - 1, ' ')) << Text;
      for (std::size_t W = 0; W < Parsed.Words.size(); ++W) {
        const auto Found = Index.find(Parsed.Words[W]);
        Words->Add(Found == Index.end() ? -1 : Found->second, W);
      }
    }
    Words->Check(What, Row.Whole_List);
  }
}

TEST_F(Statistics, PlusPassphrasesHaveFairCoinsAndEvenWordsDigitsAndSymbols) {
  using enum Password_Kind;
  const struct {
    Password_Kind Kind;
    std::int32_t Minimum;
    int Calls;
    bool Whole_List;
  } Rows[] = {
      {PASSPHRASE_PLUS_EFF, 400, 12000, true},
      {PASSPHRASE_PLUS_ZYVEFF, 400, 12000, true},
      {PASSPHRASE_PLUS_EFF_FIXED_3, 1, 20000, false},
      {PASSPHRASE_PLUS_ZYVEFF_FIXED_3, 1, 20000, false},
  };
  const Cell_Map Digit(drelt::Digit_Set), Symbol(drelt::Symbol_Set);
  for (const auto& Row : Rows) {
    const std::string What = "kind " + std::to_string(static_cast<int>(Row.Kind));
    SCOPED_TRACE(What);
    const bool Eff = Row.Kind == PASSPHRASE_PLUS_EFF || Row.Kind == PASSPHRASE_PLUS_EFF_FIXED_3;
    const eff_wordlist::Word_List& List = Eff ? eff_wordlist::EFF_Words() : long_wordlist::Long_Words();
    const auto Index = Index_Of(List);
    std::optional<Word_Statistics> Words;
    std::vector<Tally> Capitals, Digit_Or_Symbol, Digits, Symbols;
    Tally Coins_Together = Tally::Uniform(4);  // a word's coin with its separator's
    std::size_t N = 0;
    for (int Call = 0; Call < Sample(Row.Calls); ++Call) {
      const std::string Text = drelt::Generate_Password(Row.Kind, Row.Minimum, false).Password;
      const Parsed_Passphrase Parsed = Parse(Text, true);
      if (!Words) {
        N = Parsed.Words.size();
        Words.emplace(List.Last(), N);
        // Each of the first N - 1 words is capitalised on a fair coin. The
        // last word is too when an earlier one was, and always otherwise.
        const double None_Before = std::ldexp(1.0, -static_cast<int>(N - 1));
        for (std::size_t W = 0; W < N; ++W) {
          const double Capital = W + 1 < N ? 0.5 : 0.5 * (1.0 - None_Before) + None_Before;
          Capitals.push_back(Tally({1.0 - Capital, Capital}));
        }
        // Every separator is a digit or a symbol with even chances; the
        // last one evens out what came before, which keeps the chances even.
        Digit_Or_Symbol.assign(N - 1, Tally({0.5, 0.5}));
        Digits.assign(N - 1, Tally::Uniform(10));
        Symbols.assign(N - 1, Tally::Uniform(13));
      }
      ASSERT_EQ(Parsed.Words.size(), N) << Text;
      ASSERT_EQ(Parsed.Separators.size(), N - 1) << Text;
      for (std::size_t W = 0; W < N; ++W) {
        const auto Found = Index.find(Parsed.Words[W]);
        Words->Add(Found == Index.end() ? -1 : Found->second, W);
        Capitals[W].Add(Parsed.Capitalised[W] ? 1 : 0);
      }
      int Digits_Seen = 0;
      for (std::size_t S = 0; S + 1 < N; ++S) {
        const char C = Parsed.Separators[S];
        const bool Is_Digit = Digit(C) >= 0;
        Digits_Seen += Is_Digit;
        Digit_Or_Symbol[S].Add(Is_Digit ? 1 : Symbol(C) >= 0 ? 0 : -1);
        if (Is_Digit)
          Digits[S].Add(Digit(C));
        else
          Symbols[S].Add(Symbol(C));
        // The separators that are decided by a coin of their own.
        if (S + 2 < N) Coins_Together.Add((Parsed.Capitalised[S] ? 2 : 0) + (Is_Digit ? 1 : 0));
      }
      EXPECT_TRUE(std::find(Parsed.Capitalised.begin(), Parsed.Capitalised.end(), true) !=
                  Parsed.Capitalised.end())
          << Text;
      if (N >= 3) {
        EXPECT_GE(Digits_Seen, 1) << Text;
        EXPECT_LE(Digits_Seen, static_cast<int>(N) - 2) << Text;
      }
    }
    Words->Check(What, Row.Whole_List);
    for (std::size_t W = 0; W < N; ++W) Expect_Fits(Capitals[W], Label(What + ", capital of word", W));
    for (std::size_t S = 0; S + 1 < N; ++S) {
      Expect_Fits(Digit_Or_Symbol[S], Label(What + ", digit or symbol", S));
      Expect_Fits(Digits[S], Label(What + ", digit", S));
      Expect_Fits(Symbols[S], Label(What + ", symbol", S));
    }
    if (Coins_Together.Observations() > 0)
      Expect_Fits(Coins_Together, What + ", a word's coin with its separator's");
  }
}

// ---------------------------------------------------------------------------
// Drunk-walk passwords.

// The printed entropies of a drunk walk at a minimum of 1, by its coins: the
// first coin (true, false) and then the capital syllable's coins (true;
// false, true; false, false). Each of the six cells has probability 1/2 of
// the first coin times 1/2, 1/4, 1/4 of the capital syllable's.
const std::map<Password_Kind, std::array<std::string_view, 6>> Paths_At_One = {
    {Password_Kind::DRUNK_WALK_CAPITALS,
     {"19.184", "20.506", "21.184", "23.506", "24.828", "25.506"}},
    {Password_Kind::DRUNK_WALK_CAPITALS_NUMERIC,
     {"21.991", "23.313", "23.991", "26.313", "27.635", "28.313"}},
    {Password_Kind::DRUNK_WALK_CAPITALS_NUMERIC_SYMBOLS,
     {"35.612", "36.934", "37.612", "39.934", "41.256", "41.934"}},
};
const std::vector<double> Path_Probabilities = {0.25, 0.125, 0.125, 0.25, 0.125, 0.125};

bool Is_Letter(char C) { return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z'); }
bool Is_Capital(char C) { return C >= 'A' && C <= 'Z'; }

// The letters that can open a group of the table, in small letters.
std::string Openers(std::span<const std::string> Table) {
  std::string Letters;
  for (const std::string& Entry : Table)
    if (Letters.find(Entry.front()) == std::string::npos) Letters += Entry.front();
  return Letters;
}

TEST_F(Statistics, DrunkWalkCoinsAreFair) {
  const std::string Consonant_Openers = Openers(drunk_walk::Walk_Consonants());
  const std::string Vowel_Openers = Openers(drunk_walk::Walk_Vowels());
  for (const auto& [Kind, Paths] : Paths_At_One) {
    const std::string What = "kind " + std::to_string(static_cast<int>(Kind));
    SCOPED_TRACE(What);
    Tally By_Path(Path_Probabilities);
    std::vector<int> Series;
    for (int Call = 0; Call < Sample(40000); ++Call) {
      const drelt::Generation_Result Result = drelt::Generate_Password(Kind, 1, false);
      const std::string Printed = fixed_notation::Image(Result.Entropy);
      const auto Found = std::find(Paths.begin(), Paths.end(), Printed);
      const int Path = Found == Paths.end() ? -1 : static_cast<int>(Found - Paths.begin());
      By_Path.Add(Path);
      Series.push_back(Path);
      // The text agrees with the coins its entropy counts: it opens with a
      // consonant group on the first three paths and with a vowel group on
      // the others, and the capital syllable leaves capitals.
      ASSERT_FALSE(Result.Password.empty());
      const char First = static_cast<char>(std::tolower(static_cast<unsigned char>(Result.Password[0])));
      const std::string& Opener = Path >= 0 && Path < 3 ? Consonant_Openers : Vowel_Openers;
      EXPECT_NE(Opener.find(First), std::string::npos) << Result.Password << " on path " << Path;
      EXPECT_TRUE(std::any_of(Result.Password.begin(), Result.Password.end(), Is_Capital))
          << Result.Password;
    }
    Expect_Fits(By_Path, What + ", paths of the coins");
    Expect_Independent(Series, Path_Probabilities, What + ", paths of passwords in turn");
  }
}

// The letters that open consonant groups and close vowel groups, with the
// probability of each for a uniform pick from Table (upper-cased when
// Capitals): the first letter of a consonant group and the last of a vowel
// group can be read off the text unambiguously.
struct Letter_Cells {
  Letter_Cells(std::span<const std::string> Table, bool Last_Letter, bool Capitals) {
    Cell.fill(-1);
    for (const std::string& Entry : Table) {
      char Letter = Last_Letter ? Entry.back() : Entry.front();
      if (Capitals) Letter = static_cast<char>(Letter - 0x20);
      int& C = Cell[static_cast<unsigned char>(Letter)];
      if (C < 0) {
        C = static_cast<int>(Probability.size());
        Probability.push_back(0.0);
      }
      Probability[static_cast<std::size_t>(C)] += 1.0 / static_cast<double>(Table.size());
    }
  }
  std::array<int, 256> Cell;
  std::vector<double> Probability;
};

// Separators split a text into its syllables: [V] C V first, then C V.
std::vector<std::string> Syllables(const std::string& Text, std::string& Separators) {
  std::vector<std::string> Parts(1);
  Separators.clear();
  for (const char C : Text) {
    if (Is_Letter(C)) {
      Parts.back() += C;
    } else {
      Separators += C;
      Parts.emplace_back();
    }
  }
  return Parts;
}

TEST_F(Statistics, DrunkWalkGroupsAndSeparatorsAreEvenAtEveryPosition) {
  using drunk_walk::Requirement;
  const Letter_Cells Small_Consonant(drunk_walk::Walk_Consonants(), false, false);
  const Letter_Cells Capital_Consonant(drunk_walk::Walk_Consonants_1(), false, true);
  const Letter_Cells Small_Vowel(drunk_walk::Walk_Vowels(), true, false);
  const Letter_Cells Capital_Vowel(drunk_walk::Walk_Vowels_1(), true, true);
  std::string Separator_Set;
  for (const std::string& Entry : drunk_walk::Walk_Separators()) Separator_Set += Entry;
  const Cell_Map Separator(Separator_Set);  // the 7 digits, then the 18 symbols

  const struct {
    const char* Name;
    std::int32_t Minimum;
    Requirement Digits, Symbols;
    int Calls;
  } Rows[] = {
      {"kind 8, digits", 100, Requirement::MUST, Requirement::NONE, 10000},
      {"kind 7, digits and symbols", 100, Requirement::MUST, Requirement::MUST, 10000},
      {"any of the 25 separators", 100, Requirement::MAY, Requirement::MAY, 5000},
  };
  constexpr std::size_t Positions = 6;  // syllables looked at one by one
  for (const auto& Row : Rows) {
    SCOPED_TRACE(Row.Name);
    std::vector<Tally> Small_C(Positions, Tally(Small_Consonant.Probability)),
        Capital_C(Positions, Tally(Capital_Consonant.Probability)),
        Small_V(Positions, Tally(Small_Vowel.Probability)),
        Capital_V(Positions, Tally(Capital_Vowel.Probability));
    // Separators by their number in the text (which settles how many are
    // digits) and their place.
    std::map<std::size_t, std::vector<Tally>> Separators_By_Count;
    for (int Call = 0; Call < Sample(Row.Calls); ++Call) {
      const std::string Text =
          drunk_walk::Generate_Drunk_Walk(Row.Minimum, Requirement::MUST, Row.Digits, Row.Symbols)
              .Password;
      std::string Separators;
      const std::vector<std::string> Parts = Syllables(Text, Separators);
      for (std::size_t S = 0; S < Parts.size() && S < Positions; ++S) {
        const std::string& Part = Parts[S];
        ASSERT_GE(Part.size(), 2u) << Text;
        const char Last = Part.back();
        (Is_Capital(Last) ? Capital_V[S] : Small_V[S])
            .Add((Is_Capital(Last) ? Capital_Vowel : Small_Vowel).Cell[static_cast<unsigned char>(Last)]);
        if (S == 0) continue;  // the first may open with a vowel group
        const char First = Part.front();
        (Is_Capital(First) ? Capital_C[S] : Small_C[S])
            .Add((Is_Capital(First) ? Capital_Consonant : Small_Consonant)
                     .Cell[static_cast<unsigned char>(First)]);
      }
      std::vector<Tally>& By_Place = Separators_By_Count[Separators.size()];
      if (By_Place.empty()) {
        // n separators: floor(n/2) digits and the rest symbols for kind 7
        // (in a random order), digits only for kind 8, any of the 25 when
        // both may occur.
        const double N = static_cast<double>(Separators.size());
        const double Digit_Share = Row.Symbols == Requirement::NONE ? 1.0
                                   : Row.Digits == Requirement::MAY ? 7.0 / 25.0
                                                                    : std::floor(N / 2) / N;
        std::vector<double> P;
        for (int D = 0; D < 7; ++D) P.push_back(Digit_Share / 7.0);
        for (int S = 0; S < 18; ++S) P.push_back((1.0 - Digit_Share) / 18.0);
        By_Place.assign(Separators.size(), Tally(P));
      }
      for (std::size_t S = 0; S < Separators.size(); ++S) By_Place[S].Add(Separator(Separators[S]));
    }
    for (std::size_t S = 0; S < Positions; ++S) {
      Expect_Fits(Small_V[S], Label("small vowel group of syllable", S));
      Expect_Fits(Capital_V[S], Label("capital vowel group of syllable", S));
      if (S == 0) continue;
      Expect_Fits(Small_C[S], Label("small consonant group of syllable", S));
      Expect_Fits(Capital_C[S], Label("capital consonant group of syllable", S));
    }
    // Only the counts of separators seen often enough to test each place.
    for (const auto& [Count, By_Place] : Separators_By_Count) {
      if (By_Place.empty() || By_Place[0].Observations() < static_cast<std::uint64_t>(Sample(2000)))
        continue;
      for (std::size_t S = 0; S < Count; ++S)
        Expect_Fits(By_Place[S], Label(std::to_string(Count) + " separators, separator", S));
    }
  }
}

// ---------------------------------------------------------------------------
// Every kind.

TEST_F(Statistics, NoPasswordRepeatsAtTheDefaultMinimum) {
  for (int Kind = 0; Kind < drelt::Kind_Count; ++Kind) {
    SCOPED_TRACE("kind " + std::to_string(Kind));
    std::set<std::string> Seen;
    for (int Call = 0; Call < Sample(5000); ++Call) {
      const std::string Password =
          drelt::Generate_Password(static_cast<Password_Kind>(Kind), 40, false).Password;
      EXPECT_TRUE(Seen.insert(Password).second) << "repeated: " << Password;
    }
  }
}

// The eight per-purpose generators are eight independent streams: seeded
// from one value twice, two of them would give the same outputs in step.
TEST_F(Statistics, PerPurposeGeneratorsAreIndependentStreams) {
  const drelt::Draw_Sources Sources = drelt::Shared_Sources();
  rng::Output_Source* const Streams[] = {
      &Sources.Coin_Generator,         &Sources.Consonant_Generator,    &Sources.Vowel_Generator,
      &Sources.Digit_Generator,        &Sources.Symbol_Generator,       &Sources.Simple_Upper_Generator,
      &Sources.Simple_Lower_Generator, &Sources.Simple_Digit_Generator,
  };
  constexpr int Draws = 20000;
  std::vector<std::vector<int>> Top_Bits;  // the top three bits of each output
  for (rng::Output_Source* Stream : Streams) {
    Top_Bits.emplace_back();
    Tally Even = Tally::Uniform(8);
    for (int I = 0; I < Sample(Draws); ++I) {
      const int Top = static_cast<int>(Stream->Next_Output() >> 29);
      Top_Bits.back().push_back(Top);
      Even.Add(Top);
    }
    Expect_Fits(Even, "generator " + std::to_string(Top_Bits.size()));
  }
  for (std::size_t A = 0; A < Top_Bits.size(); ++A) {
    for (std::size_t B = A + 1; B < Top_Bits.size(); ++B) {
      std::vector<int> Interleaved;
      for (std::size_t I = 0; I < Top_Bits[A].size(); ++I) {
        Interleaved.push_back(Top_Bits[A][I]);
        Interleaved.push_back(Top_Bits[B][I]);
      }
      Expect_Independent(Interleaved, std::vector<double>(8, 0.125),
                         "generators " + std::to_string(A + 1) + " and " + std::to_string(B + 1) +
                             " in step");
    }
  }
}

}  // namespace
