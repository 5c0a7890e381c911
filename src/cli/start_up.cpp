/*
 * Starts the master generator first and then the other units in one fixed order. Both entry points
 * share that tail and differ only in how rng is seeded.
 */
#include "cli/start_up.h"

#include "generators/drelt.h"
#include "generators/drunk_walk.h"
#include "wordlists/eff_wordlist.h"
#include "wordlists/long_wordlist.h"

namespace start_up {
namespace {

// Everything after the master generator, in order.
void Start_Other_Units() {
  drunk_walk::Start_Up();
  long_wordlist::Start_Up();
  eff_wordlist::Start_Up();
  drelt::Start_Up();
}

}  // namespace

void Start_Up(const rng::Seed_Key& Key) {
  rng::Start_Up(Key);
  Start_Other_Units();
}

#ifdef VUX_TEST_SEEDING
void Start_Up_With_Seed(std::uint32_t Seed) {
  rng::Start_Up(Seed);
  Start_Other_Units();
}
#endif

}  // namespace start_up
