// The program's random source: one master MT19937 generator, keyed once at
// start-up from the platform's secure source, handing out 31-bit values
// through Random. Every other generator of the program is keyed from it.
//
// What this promises: a process prints one password. The master is keyed
// with 624 words (its whole state) from the system's secure source on every
// run, and every other generator with 624 of the master's values, so one
// printed password does not give away the state behind it. A mode that
// printed many passwords from one process would have to re-key the master
// from the system's source for each of them; the program has no such mode.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace rng {

constexpr int State_Words = 624;
using Seed_Key = std::array<std::uint32_t, State_Words>;

// Anything that yields 32-bit generator outputs. Code that draws takes one of
// these by reference, so tests can hand it a scripted sequence.
class Output_Source {
 public:
  virtual ~Output_Source() = default;
  virtual std::uint32_t Next_Output() = 0;
};

// MT19937, the 32-bit Mersenne Twister, as published.
class Generator final : public Output_Source {
 public:
  Generator();  // not seeded: all state words 0, index 624
  void Seed(std::span<const std::uint32_t> Key);   // init_by_array
  // init_genrand, from one 32-bit value: for tests and fuzz targets only,
  // so that a run can be repeated. It is defined only in their build
  // (VUX_TEST_SEEDING), so a call from the program does not link; the
  // declaration stays, so that every unit sees the same class.
  void Seed(std::uint32_t Value);
  std::uint32_t Next_Output() override;
  // The next Out.size() outputs, in order: the same values as that many
  // calls of Next_Output, made without a call per value.
  void Fill(std::span<std::uint32_t> Out);
  bool Is_Seeded() const { return Seeded; }

 private:
  void Twist();
  std::array<std::uint32_t, State_Words> State;
  int Index;
  bool Seeded = false;
};

// One draw of an integer from 1 to N (N >= 1). N = 1 draws nothing; otherwise
// outputs at or above N * floor((2^32 - 1) / N) are rejected unless N is a
// power of two, and the result is 1 + V mod N.
std::uint32_t Draw(Output_Source& Source, std::uint32_t N);

// One fair coin: true when the next output is odd.
bool Draw_Coin(Output_Source& Source);

// Anything that yields values of Random: integers 0 to 2^31 - 1.
class Value_Source {
 public:
  virtual ~Value_Source() = default;
  virtual std::int32_t Random() = 0;
  // The next 624 values of Random, in order. A source that can make them
  // faster than one call at a time overrides this.
  virtual void Next_Key(Seed_Key& Key);
};

// Seeds the master generator by init_by_array from Key (the program's start).
void Start_Up(const Seed_Key& Key);

#ifdef VUX_TEST_SEEDING
// Tests and fuzz targets only: seeds the master generator by init_genrand
// from one 32-bit value, so that a run can be repeated. The program is never
// built with this entry; a stray call would cap every password at 32 bits.
void Start_Up(std::uint32_t Seed);
#endif

// The master generator as a value source; seeded by Start_Up.
Value_Source& Master();

// The next output of the master generator with its top bit cleared.
std::int32_t Random();

// Seeds Target by init_by_array with a key of the next 624 values of Source,
// in order: a generator of its own gets as much seed as the master has.
void Seed_From(Generator& Target, Value_Source& Source);

}  // namespace rng
