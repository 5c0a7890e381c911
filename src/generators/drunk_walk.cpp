#include "generators/drunk_walk.h"

#include <array>
#include <bit>
#include <cmath>
#include <optional>
#include <vector>

#include "common/failures.h"
#include "common/misc.h"

namespace drunk_walk {
namespace {

using failures::Check;

// The tables in the order the start-up builds them.
enum Table_Id : std::uint8_t {
  VOWELS_1,
  VOWELS_2,
  VOWELS,
  CONSONANTS_1,
  CONSONANTS_2,
  CONSONANTS,
  DIGITS,
  SYMBOLS,
  SEPARATORS,
  TABLE_COUNT
};

using Table = std::vector<std::string>;

std::array<Table, TABLE_COUNT>& Tables() {
  static std::array<Table, TABLE_COUNT> Instance;
  return Instance;
}

bool Built = false;

Table Joined(const Table& First, const Table& Second) {
  Table Result = First;
  Result.insert(Result.end(), Second.begin(), Second.end());
  return Result;
}

enum Queue_Id : std::uint8_t { CONSONANT_QUEUE, VOWEL_QUEUE, SEPARATOR_QUEUE, QUEUE_COUNT };

// A queued group: table in bits 8 to 11, entry (from 0) in bits 0 to 7, and
// the top bit when the group is to be upper-cased. Kept small because a
// large minimum entropy queues millions of groups.
using Group_Code = std::uint16_t;
constexpr Group_Code Capital_Bit = 0x8000;

Group_Code Encode(Table_Id Id, std::size_t Entry, bool Capitalise) {
  return static_cast<Group_Code>((Id << 8) | Entry | (Capitalise ? Capital_Bit : 0));
}

void Append_Group(std::string& Text, Group_Code Code) {
  const Table& Source = Tables()[(Code >> 8) & 0x0F];
  const std::string& Entry = Source.at(Code & 0xFF);
  if ((Code & Capital_Bit) != 0) {
    Text += misc::To_Upper(Entry);
  } else {
    Text += Entry;
  }
}

// A queue is kept as the record of its insertions: each group with the
// position K (1 to the queue's length + 1) it was inserted before. Inserting
// into a sequence at random positions costs time in proportion to its length;
// instead the order is resolved once, at assembly, in O(n log n).
struct Insertion_Record {
  std::vector<Group_Code> Groups;
  std::vector<std::int32_t> Positions;
};

// The position (from 0) of the R-th set bit of Bits, R from 1.
int Select_Bit(std::uint64_t Bits, int R) {
  int Base = 0;
  for (int Width = 32; Width >= 8; Width /= 2) {
    const std::uint64_t Low = Bits & ((std::uint64_t{1} << Width) - 1);
    const int Count = std::popcount(Low);
    if (R > Count) {
      R -= Count;
      Bits >>= Width;
      Base += Width;
    } else {
      Bits = Low;
    }
  }
  for (; R > 1; --R) Bits &= Bits - 1;
  return Base + std::countr_zero(Bits);
}

// The final order of a queue. Taken in reverse, each insertion lands on the
// K-th slot among those that later insertions have not claimed. The free
// slots are bits in words of 64, and a Fenwick tree counts the free slots of
// each word, so finding the K-th free slot stays within a small working set.
std::vector<Group_Code> Resolve(const Insertion_Record& Record) {
  const std::size_t N = Record.Groups.size();
  const std::size_t Words = (N + 63) / 64;
  std::vector<std::uint64_t> Free(Words, ~std::uint64_t{0});
  if (N % 64 != 0) Free.back() = (std::uint64_t{1} << (N % 64)) - 1;
  std::vector<std::int32_t> Tree(Words + 1, 0);
  for (std::size_t I = 1; I <= Words; ++I) {
    Tree[I] += std::popcount(Free[I - 1]);
    const std::size_t Parent = I + (I & (~I + 1));
    if (Parent <= Words) Tree[Parent] += Tree[I];
  }
  std::size_t Top_Step = 1;
  while (Top_Step * 2 <= Words) Top_Step *= 2;

  std::vector<Group_Code> Order(N);
  for (std::size_t I = N; I-- > 0;) {
    std::int32_t Remaining = Record.Positions[I];
    Check(Remaining >= 1 && static_cast<std::size_t>(Remaining) <= I + 1,
          "insertion position outside its queue");
    std::size_t Word = 0;  // words wholly before the K-th free slot
    for (std::size_t Step = Top_Step; Step > 0; Step /= 2) {
      if (Word + Step <= Words && Tree[Word + Step] < Remaining) {
        Word += Step;
        Remaining -= Tree[Word];
      }
    }
    const int Bit = Select_Bit(Free[Word], Remaining);
    Free[Word] &= ~(std::uint64_t{1} << Bit);
    for (std::size_t J = Word + 1; J <= Words; J += J & (~J + 1)) --Tree[J];
    Order[Word * 64 + static_cast<std::size_t>(Bit)] = Record.Groups[I];
  }
  return Order;
}

// A requirement is checked where it is read: a value outside NONE..MUST
// (a cast) is refused there.
Requirement Examined(Requirement Value) {
  Check(static_cast<std::uint8_t>(Value) <= static_cast<std::uint8_t>(Requirement::MUST),
        "requirement out of range");
  return Value;
}

// The separator in front of a loop syllable, if any; Syllable_Count is the
// number of loop syllables made before it.
std::optional<Table_Id> Separator_Table(Requirement Digits, Requirement Symbols,
                                        std::int32_t Syllable_Count) {
  using enum Requirement;
  const bool Even = Syllable_Count % 2 == 0;
  switch (Digits) {
    case NONE:
      if (Symbols == NONE) return std::nullopt;
      return SYMBOLS;
    case MAY:
      if (Symbols == NONE) return DIGITS;
      if (Symbols == MAY) return SEPARATORS;
      return Even ? DIGITS : SYMBOLS;
    case MUST:
      if (Symbols == NONE) return DIGITS;
      return Even ? SYMBOLS : DIGITS;
  }
  throw failures::Program_Error("Shouldn't have got here.");
}

// The working state of one call.
class Walk_State {
 public:
  explicit Walk_State(rng::Value_Source& Source) : Source(Source) {
    for (std::size_t Id = 0; Id < TABLE_COUNT; ++Id) {
      const Table& Each = Tables()[Id];
      Bits[Id] = Each.empty() ? 0.0f : drelt::Bits_For(static_cast<std::int64_t>(Each.size()));
    }
  }

  float Entropy() const { return Account; }

  // One term of a two-way decision's Shannon entropy: -p log2 p.
  void Credit_Term(float Probability) {
    const float Log = static_cast<float>(std::log2(static_cast<long double>(Probability)));
    Credit(static_cast<float>(-(static_cast<long double>(Probability) * Log)));
  }

  // A fair coin, credited as a decision with the given probability.
  bool Coin(float Probability) {
    Credit_Term(Probability);
    Credit_Term(1.0f - Probability);
    return Draw() % 2 == 0;
  }

  // Picks an entry of the table and files it into the queue at a random
  // position; the entry is drawn before the position.
  void Choose(Table_Id Id, Queue_Id Queue, bool Capitalise) {
    const Table& Source_Table = Tables()[Id];
    Check(!Source_Table.empty(), "pick from an empty table");
    const auto N = static_cast<std::int64_t>(Source_Table.size());
    Credit(Bits[Id]);
    const auto Entry = static_cast<std::size_t>(Draw() % N);
    Insertion_Record& Record = Queues[Queue];
    const auto Length = static_cast<std::int64_t>(Record.Groups.size());
    std::int64_t K = 1;
    if (Length > 0) K = Draw() % (Length + 1) + 1;
    Record.Groups.push_back(Encode(Id, Entry, Capitalise));
    Record.Positions.push_back(static_cast<std::int32_t>(K));
  }

  // Lays the queues out in their final order and takes from them in the
  // pattern of classes: [V] C V, then Syllable_Count times S C V.
  std::string Assemble(bool Consonant_First, std::int32_t Syllable_Count) {
    std::array<std::vector<Group_Code>, QUEUE_COUNT> Ordered;
    for (std::size_t Q = 0; Q < QUEUE_COUNT; ++Q) Ordered[Q] = Resolve(Queues[Q]);
    std::array<std::size_t, QUEUE_COUNT> Taken{};
    std::string Text;
    auto Take = [&](Queue_Id Queue) {
      if (Taken[Queue] == Ordered[Queue].size()) return;
      Append_Group(Text, Ordered[Queue][Taken[Queue]++]);
    };
    if (!Consonant_First) Take(VOWEL_QUEUE);
    Take(CONSONANT_QUEUE);
    Take(VOWEL_QUEUE);
    for (std::int32_t I = 0; I < Syllable_Count; ++I) {
      Take(SEPARATOR_QUEUE);
      Take(CONSONANT_QUEUE);
      Take(VOWEL_QUEUE);
    }
    for (std::size_t Q = 0; Q < QUEUE_COUNT; ++Q)
      Check(Taken[Q] == Ordered[Q].size(), "groups left in a queue");
    return Text;
  }

 private:
  void Credit(float Bits_Credited) { Account = Account + Bits_Credited; }

  std::int64_t Draw() {
    const std::int32_t Value = Source.Random();
    Check(Value >= 0, "random value out of range");
    return Value;
  }

  rng::Value_Source& Source;
  float Account = 0.0f;
  std::array<float, TABLE_COUNT> Bits{};
  std::array<Insertion_Record, QUEUE_COUNT> Queues;
};

// The largest value the account can reach. It is a 32-bit float: from the
// power of two at which even the largest credit, a pick from Walk_Consonants,
// rounds away, no syllable adds anything, and below it every syllable does.
float Account_Ceiling() {
  const float Largest = drelt::Bits_For(static_cast<std::int64_t>(Tables()[CONSONANTS].size()));
  float Top = 1.0f;
  for (;;) {
    const float Sum = Top + Largest;
    if (Sum == Top) return Top;
    Top *= 2.0f;
  }
}

void Capital_Syllable(Walk_State& State) {
  if (State.Coin(Full_Capital_Probability)) {
    State.Choose(CONSONANTS_1, CONSONANT_QUEUE, true);
    State.Choose(VOWELS_1, VOWEL_QUEUE, true);
  } else if (State.Coin(0.5f)) {
    State.Choose(CONSONANTS, CONSONANT_QUEUE, false);
    State.Choose(VOWELS_1, VOWEL_QUEUE, true);
  } else {
    State.Choose(CONSONANTS_1, CONSONANT_QUEUE, true);
    State.Choose(VOWELS, VOWEL_QUEUE, false);
  }
}

void Plain_Syllable(Walk_State& State) {
  State.Choose(CONSONANTS, CONSONANT_QUEUE, false);
  State.Choose(VOWELS, VOWEL_QUEUE, false);
}

}  // namespace

void Start_Up() {
  if (Built) return;
  auto& T = Tables();
  T[VOWELS_1] = {"a", "ae", "ah", "au", "aw", "ay", "e", "ed", "ee", "er"};
  T[VOWELS_2] = {"ai", "ei", "i", "ie", "o", "oi", "oo", "ou", "ti", "u"};
  T[VOWELS] = Joined(T[VOWELS_1], T[VOWELS_2]);
  T[CONSONANTS_1] = {"b", "c",  "ch", "d", "f",  "ff", "g",  "gh",  "h",  "j",
                     "k", "l",  "m",  "n", "ng", "ng", "p",  "ph",  "r",  "s",
                     "sc", "sh", "st", "t", "tch", "th", "tu", "y"};
  T[CONSONANTS_2] = {"qu", "sci", "u", "v", "w", "x", "z"};
  T[CONSONANTS] = Joined(T[CONSONANTS_1], T[CONSONANTS_2]);
  T[DIGITS] = {"2", "3", "4", "5", "6", "7", "9"};
  T[SYMBOLS] = {"$", "%", "&", "(", ")", "*", "+", "-", ".",
                "/", ":", "<", "=", ">", "?", "@", "^", "\xA3"};
  T[SEPARATORS] = Joined(T[DIGITS], T[SYMBOLS]);
  Built = true;
}

drelt::Generation_Result Generate_Drunk_Walk(std::int32_t Minimum_Entropy, Requirement Capitals,
                                             Requirement Digits, Requirement Symbols,
                                             rng::Value_Source& Source) {
  using enum Requirement;
  Check(Built, "drunk-walk tables used before start-up");
  // Beyond the ceiling the loop below would never end.
  Check(static_cast<double>(Minimum_Entropy) <= static_cast<double>(Account_Ceiling()),
        "minimum entropy beyond what the account can reach");
  Walk_State State(Source);

  std::int32_t Minimum_Syllables = 0;
  if (Examined(Symbols) != NONE) {
    Minimum_Syllables = 2;
  } else if (Examined(Capitals) != NONE) {
    Minimum_Syllables = 1;
  }

  const bool Consonant_First = State.Coin(Consonant_Start_Probability);
  if (Consonant_First) {
    Plain_Syllable(State);
  } else {
    State.Choose(VOWELS, VOWEL_QUEUE, false);
    Plain_Syllable(State);
  }

  std::int32_t Syllable_Count = 0;
  for (;;) {
    const float Before = State.Entropy();
    if (const auto Separators = Separator_Table(Examined(Digits), Examined(Symbols), Syllable_Count))
      State.Choose(*Separators, SEPARATOR_QUEUE, false);
    if (Examined(Capitals) != NONE && Syllable_Count % 3 == 0) {
      Capital_Syllable(State);
    } else {
      Plain_Syllable(State);
    }
    ++Syllable_Count;

    Check(Minimum_Entropy >= 1, "minimum entropy below 1");
    // Compared exactly: a minimum that is not a 32-bit float is not rounded.
    if (static_cast<double>(State.Entropy()) >= static_cast<double>(Minimum_Entropy) &&
        Syllable_Count >= Minimum_Syllables)
      break;
    Check(State.Entropy() > Before, "entropy account no longer grows");
  }

  std::string Text = State.Assemble(Consonant_First, Syllable_Count);
  return drelt::Generation_Result{std::move(Text), State.Entropy()};
}

std::span<const std::string> Walk_Vowels_1() { return Tables()[VOWELS_1]; }
std::span<const std::string> Walk_Vowels_2() { return Tables()[VOWELS_2]; }
std::span<const std::string> Walk_Vowels() { return Tables()[VOWELS]; }
std::span<const std::string> Walk_Consonants_1() { return Tables()[CONSONANTS_1]; }
std::span<const std::string> Walk_Consonants_2() { return Tables()[CONSONANTS_2]; }
std::span<const std::string> Walk_Consonants() { return Tables()[CONSONANTS]; }
std::span<const std::string> Walk_Digits() { return Tables()[DIGITS]; }
std::span<const std::string> Walk_Symbols() { return Tables()[SYMBOLS]; }
std::span<const std::string> Walk_Separators() { return Tables()[SEPARATORS]; }

}  // namespace drunk_walk
