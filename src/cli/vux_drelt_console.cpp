// The program's main procedure: start the units, then hand over to the
// command-line driver. Whatever escapes is reported on standard error and the
// process exits with status 1.
#include <cstdio>
#include <exception>

#include "cli/start_up.h"
#include "common/seed_source.h"

int main() {
  try {
    start_up::Start_Up(seed_source::Initial_Seed());
    return 0;
  } catch (const std::exception& Failure) {
    std::fprintf(stderr, "vux_drelt_console: %s\n", Failure.what());
  } catch (...) {
    std::fprintf(stderr, "vux_drelt_console: unexpected failure\n");
  }
  return 1;
}
