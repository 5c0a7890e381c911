// The program's start-up, unit by unit in a fixed order, before the command
// line is read: rng, drunk_walk, long_wordlist, eff_wordlist, drelt.
#pragma once

#include <cstdint>

#include "common/rng.h"

namespace start_up {

// The program's start: the master generator is keyed by Key.
void Start_Up(const rng::Seed_Key& Key);

#ifdef VUX_TEST_SEEDING
// Tests and fuzz targets only: the master generator is seeded from one
// 32-bit value, so a run can be repeated. Never built into the program.
void Start_Up_With_Seed(std::uint32_t Seed);
#endif

}  // namespace start_up
