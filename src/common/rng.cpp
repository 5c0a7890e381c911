/*
 * Implements MT19937 and the program's master random source built on it. A Generator is keyed by
 * init_by_array (or by init_genrand in test builds), twists its 624-word state once every word has
 * been used, and tempers each word as it goes out; Fill gives the same sequence as repeated
 * Next_Output. One function-local Master_Source owns the master generator, which Start_Up keys and
 * which Random and Master read; both refuse to draw before the master is keyed. Draw and Draw_Coin
 * turn raw outputs into a uniform integer or a coin, and Seed_From keys another generator with 624
 * values taken from a Value_Source.
 */
#include "common/rng.h"

#include <algorithm>

#include "common/failures.h"

namespace rng {
namespace {

// M is the distance to the word mixed in by the twist, Matrix_A is xored in when the combined word
// is odd, and the two masks split a word into its top bit and its low 31 bits.
constexpr int M = 397;
constexpr std::uint32_t Matrix_A = 0x9908B0DFu;
constexpr std::uint32_t Upper_Mask = 0x80000000u;
constexpr std::uint32_t Lower_Mask = 0x7FFFFFFFu;

// init_genrand: word 0 is the seed, each later word follows from the one
// before it.
constexpr std::array<std::uint32_t, State_Words> Genrand_State(std::uint32_t Seed) {
  std::array<std::uint32_t, State_Words> State{};
  State[0] = Seed;
  for (int I = 1; I < State_Words; ++I) {
    const std::uint32_t Previous = State[I - 1];
    State[I] = 1812433253u * (Previous ^ (Previous >> 30)) + static_cast<std::uint32_t>(I);
  }
  return State;
}

// init_by_array always starts from init_genrand(19650218): made once, by the
// compiler, instead of at every keying.
constexpr std::array<std::uint32_t, State_Words> By_Array_Start = Genrand_State(19650218u);

// Applied to each word as it leaves the generator and never stored back, so the state itself stays
// untempered.
inline std::uint32_t Temper(std::uint32_t Y) {
  Y ^= Y >> 11;
  Y ^= (Y << 7) & 0x9D2C5680u;
  Y ^= (Y << 15) & 0xEFC60000u;
  Y ^= Y >> 18;
  return Y;
}

// The only Value_Source over the master generator; both of its methods raise until Start_Up has
// seeded it.
class Master_Source final : public Value_Source {
 public:
  std::int32_t Random() override {
    failures::Check(Master_Generator.Is_Seeded(), "random source used before start-up");
    // Clear the top bit; the low 31 bits pass unchanged.
    return static_cast<std::int32_t>(Master_Generator.Next_Output() & Lower_Mask);
  }
  // Fill gives the same outputs as 624 calls of Next_Output, so masking each gives the same words
  // as 624 calls of Random, in one pass.
  void Next_Key(Seed_Key& Key) override {
    failures::Check(Master_Generator.Is_Seeded(), "random source used before start-up");
    Master_Generator.Fill(Key);
    for (auto& Word : Key) Word &= Lower_Mask;
  }
  Generator Master_Generator;
};

// Built on first call, so its use does not depend on the order in which units are initialised.
Master_Source& The_Master() {
  static Master_Source Instance;
  return Instance;
}

}  // namespace

// An index of 624 would force a twist before the first output, but Seeded stays false until Seed
// runs, so every draw is refused.
Generator::Generator() : Index(State_Words) { State.fill(0); }

#ifdef VUX_TEST_SEEDING
void Generator::Seed(std::uint32_t Value) {
  State = Genrand_State(Value);
  Index = State_Words;  // twist before the first output
  Seeded = true;
}
#endif

void Generator::Seed(std::span<const std::uint32_t> Key) {
  failures::Check(!Key.empty(), "empty generator key");
  // Every keying starts from the same precomputed state, so the result depends on Key alone.
  State = By_Array_Start;
  Index = State_Words;
  Seeded = true;
  // The published loops, cut into runs in which neither the state index nor
  // the key index wraps, with the previous word kept in a register.
  std::uint32_t* const S = State.data();
  const std::size_t Words = State_Words;
  const std::size_t Length = Key.size();
  std::size_t I = 1;
  std::size_t J = 0;
  for (std::size_t K = std::max(Words, Length); K > 0;) {
    const std::size_t Run = std::min({K, Words - I, Length - J});
    std::uint32_t Previous = S[I - 1];
    for (const std::size_t End = I + Run; I < End; ++I, ++J) {
      Previous = (S[I] ^ ((Previous ^ (Previous >> 30)) * 1664525u)) + Key[J] +
                 static_cast<std::uint32_t>(J);
      S[I] = Previous;
    }
    K -= Run;
    if (I >= Words) {
      // At each wrap, word 623 is copied to word 0 and the loop resumes at 1, as the published
      // loop does.
      S[0] = S[Words - 1];
      I = 1;
    }
    // A key shorter than the state is reused from its start.
    if (J >= Length) J = 0;
  }
  for (std::size_t K = Words - 1; K > 0;) {
    const std::size_t Run = std::min(K, Words - I);
    std::uint32_t Previous = S[I - 1];
    for (const std::size_t End = I + Run; I < End; ++I) {
      Previous = (S[I] ^ ((Previous ^ (Previous >> 30)) * 1566083941u)) -
                 static_cast<std::uint32_t>(I);
      S[I] = Previous;
    }
    K -= Run;
    if (I >= Words) {
      S[0] = S[Words - 1];
      I = 1;
    }
  }
  S[0] = 0x80000000u;  // the state is never all zero
}

// Regenerates all 624 words in place; Mix reads State[Next] and State[Far] before it writes
// State[K].
void Generator::Twist() {
  // The three runs of the published layout: no index wraps inside a loop.
  auto Mix = [this](int K, int Next, int Far) {
    const std::uint32_t Y = (State[K] & Upper_Mask) | (State[Next] & Lower_Mask);
    State[K] = State[Far] ^ (Y >> 1) ^ ((Y & 1u) ? Matrix_A : 0u);
  };
  int K = 0;
  // For K from 0 to 226, Far is 397 to 623, a word not yet replaced in this twist.
  for (; K < State_Words - M; ++K) Mix(K, K + 1, K + M);
  // For K from 227 to 622, Far wraps to K - 227, a word already replaced in this twist.
  for (; K < State_Words - 1; ++K) Mix(K, K + 1, K + M - State_Words);
  // Word 623 mixes with the new word 0 and with word 396.
  Mix(State_Words - 1, 0, M - 1);
  Index = 0;
}

std::uint32_t Generator::Next_Output() {
  failures::Check(Seeded, "generator drawn from before it was seeded");
  // The twist is lazy: it happens only when the word past the end is wanted.
  if (Index >= State_Words) Twist();
  return Temper(State[Index++]);
}

void Generator::Fill(std::span<std::uint32_t> Out) {
  failures::Check(Seeded, "generator drawn from before it was seeded");
  std::size_t Done = 0;
  while (Done < Out.size()) {
    if (Index >= State_Words) Twist();
    // Run stops at the end of the state, so each twist falls exactly where Next_Output would do
    // it.
    const std::size_t Run =
        std::min(Out.size() - Done, static_cast<std::size_t>(State_Words - Index));
    const std::uint32_t* const From = State.data() + Index;
    for (std::size_t R = 0; R < Run; ++R) Out[Done + R] = Temper(From[R]);
    Index += static_cast<int>(Run);
    Done += Run;
  }
}

std::uint32_t Draw(Output_Source& Source, std::uint32_t N) {
  failures::Check(N >= 1, "draw from an empty range");
  // With N = 1 this returns at once and takes no output from Source.
  if (N == 1) return 1;
  // For a power of two, Limit would be 2^32 - N and would reject N usable outputs; 2^32 is a
  // multiple of N, so every output maps evenly and none is rejected.
  const bool Power_Of_Two = (N & (N - 1)) == 0;
  // Example: N = 6 gives Limit 4294967292, so the top four outputs are rejected and the 4294967292
  // values left are a multiple of 6.
  const std::uint32_t Limit = N * (0xFFFFFFFFu / N);
  for (;;) {
    const std::uint32_t V = Source.Next_Output();
    if (Power_Of_Two || V < Limit) return 1 + V % N;
  }
}

// Takes exactly one output, using only its lowest bit.
bool Draw_Coin(Output_Source& Source) { return (Source.Next_Output() & 1u) != 0; }

// Calling this again re-keys the master from the beginning, because Seed resets the whole state.
void Start_Up(const Seed_Key& Key) { The_Master().Master_Generator.Seed(Key); }

#ifdef VUX_TEST_SEEDING
void Start_Up(std::uint32_t Seed) { The_Master().Master_Generator.Seed(Seed); }
#endif

// Draws through this reference advance the one shared master generator.
Value_Source& Master() { return The_Master(); }

// Goes through Master_Source, so the check that the master is seeded applies here too.
std::int32_t Random() { return The_Master().Random(); }

void Value_Source::Next_Key(Seed_Key& Key) {
  // The default makes 624 separate calls of Random in key order; Master_Source overrides it with
  // one Fill.
  for (auto& Word : Key) Word = static_cast<std::uint32_t>(Random());
}

void Seed_From(Generator& Target, Value_Source& Source) {
  Seed_Key Key;
  // Exactly 624 values are taken from Source, so each Seed_From advances Source by a fixed amount.
  Source.Next_Key(Key);
  Target.Seed(Key);
}

}  // namespace rng
