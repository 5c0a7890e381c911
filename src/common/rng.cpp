#include "common/rng.h"

#include <algorithm>

#include "common/failures.h"

namespace rng {
namespace {

constexpr int M = 397;
constexpr std::uint32_t Matrix_A = 0x9908B0DFu;
constexpr std::uint32_t Upper_Mask = 0x80000000u;
constexpr std::uint32_t Lower_Mask = 0x7FFFFFFFu;

class Master_Source final : public Value_Source {
 public:
  std::int32_t Random() override {
    failures::Check(Master_Generator.Is_Seeded(), "random source used before start-up");
    // Clear the top bit; the low 31 bits pass unchanged.
    return static_cast<std::int32_t>(Master_Generator.Next_Output() & Lower_Mask);
  }
  Generator Master_Generator;
};

Master_Source& The_Master() {
  static Master_Source Instance;
  return Instance;
}

}  // namespace

Generator::Generator() : Index(State_Words) { State.fill(0); }

void Generator::Seed(std::uint32_t Value) {
  State[0] = Value;
  for (int I = 1; I < State_Words; ++I) {
    const std::uint32_t Previous = State[I - 1];
    State[I] = 1812433253u * (Previous ^ (Previous >> 30)) + static_cast<std::uint32_t>(I);
  }
  Index = State_Words;  // twist before the first output
  Seeded = true;
}

void Generator::Seed(std::span<const std::uint32_t> Key) {
  failures::Check(!Key.empty(), "empty generator key");
  Seed(19650218u);
  int I = 1;
  std::size_t J = 0;
  for (std::size_t K = std::max<std::size_t>(State_Words, Key.size()); K > 0; --K) {
    const std::uint32_t Previous = State[I - 1];
    State[I] = (State[I] ^ ((Previous ^ (Previous >> 30)) * 1664525u)) + Key[J] +
               static_cast<std::uint32_t>(J);
    ++I;
    ++J;
    if (I >= State_Words) {
      State[0] = State[State_Words - 1];
      I = 1;
    }
    if (J >= Key.size()) J = 0;
  }
  for (int K = State_Words - 1; K > 0; --K) {
    const std::uint32_t Previous = State[I - 1];
    State[I] = (State[I] ^ ((Previous ^ (Previous >> 30)) * 1566083941u)) -
               static_cast<std::uint32_t>(I);
    ++I;
    if (I >= State_Words) {
      State[0] = State[State_Words - 1];
      I = 1;
    }
  }
  State[0] = 0x80000000u;  // the state is never all zero
}

void Generator::Twist() {
  // The three runs of the published layout: no index wraps inside a loop.
  auto Mix = [this](int K, int Next, int Far) {
    const std::uint32_t Y = (State[K] & Upper_Mask) | (State[Next] & Lower_Mask);
    State[K] = State[Far] ^ (Y >> 1) ^ ((Y & 1u) ? Matrix_A : 0u);
  };
  int K = 0;
  for (; K < State_Words - M; ++K) Mix(K, K + 1, K + M);
  for (; K < State_Words - 1; ++K) Mix(K, K + 1, K + M - State_Words);
  Mix(State_Words - 1, 0, M - 1);
  Index = 0;
}

std::uint32_t Generator::Next_Output() {
  failures::Check(Seeded, "generator drawn from before it was seeded");
  if (Index >= State_Words) Twist();
  std::uint32_t Y = State[Index++];
  Y ^= Y >> 11;
  Y ^= (Y << 7) & 0x9D2C5680u;
  Y ^= (Y << 15) & 0xEFC60000u;
  Y ^= Y >> 18;
  return Y;
}

std::uint32_t Draw(Output_Source& Source, std::uint32_t N) {
  failures::Check(N >= 1, "draw from an empty range");
  if (N == 1) return 1;
  const bool Power_Of_Two = (N & (N - 1)) == 0;
  const std::uint32_t Limit = N * (0xFFFFFFFFu / N);
  for (;;) {
    const std::uint32_t V = Source.Next_Output();
    if (Power_Of_Two || V < Limit) return 1 + V % N;
  }
}

bool Draw_Coin(Output_Source& Source) { return (Source.Next_Output() & 1u) != 0; }

void Start_Up(const Seed_Key& Key) { The_Master().Master_Generator.Seed(Key); }

void Start_Up(std::uint32_t Seed) { The_Master().Master_Generator.Seed(Seed); }

Value_Source& Master() { return The_Master(); }

std::int32_t Random() { return The_Master().Random(); }

void Seed_From(Generator& Target, Value_Source& Source) {
  Seed_Key Key;
  for (auto& Word : Key) Word = static_cast<std::uint32_t>(Source.Random());
  Target.Seed(Key);
}

}  // namespace rng
