// Stand-ins for the random sources, for tests: fixed sequences that count
// what was taken, and counting wrappers around real generators.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "common/rng.h"

namespace test_support {

// Replays fixed 32-bit outputs; running past the end throws.
class Scripted_Outputs final : public rng::Output_Source {
 public:
  Scripted_Outputs() = default;
  explicit Scripted_Outputs(std::vector<std::uint32_t> Values) : Values(std::move(Values)) {}
  std::uint32_t Next_Output() override { return Values.at(Taken++); }
  std::vector<std::uint32_t> Values;
  std::size_t Taken = 0;
};

// Replays fixed values of Random; running past the end throws.
class Scripted_Values final : public rng::Value_Source {
 public:
  Scripted_Values() = default;
  explicit Scripted_Values(std::vector<std::int32_t> Values) : Values(std::move(Values)) {}
  std::int32_t Random() override { return Values.at(Taken++); }
  std::vector<std::int32_t> Values;
  std::size_t Taken = 0;
};

// A seeded generator that counts its outputs.
class Counting_Generator final : public rng::Output_Source {
 public:
  explicit Counting_Generator(std::uint32_t Seed) { Inner.Seed(Seed); }
  std::uint32_t Next_Output() override {
    ++Taken;
    return Inner.Next_Output();
  }
  rng::Generator Inner;
  std::size_t Taken = 0;
};

// Values of Random from a generator of its own, counted.
class Counting_Values final : public rng::Value_Source {
 public:
  explicit Counting_Values(std::uint32_t Seed) { Inner.Seed(Seed); }
  std::int32_t Random() override {
    ++Taken;
    return static_cast<std::int32_t>(Inner.Next_Output() & 0x7FFFFFFFu);
  }
  rng::Generator Inner;
  std::size_t Taken = 0;
};

}  // namespace test_support
