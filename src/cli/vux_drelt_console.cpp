// The program's main procedure: start the units, then hand over to the
// command-line driver and see its output out. Whatever escapes is reported
// on standard error and the process exits with status 1; so does output that
// could not be written.
#include <cstdio>
#include <exception>

#include "cli/drelt_cli.h"
#include "cli/start_up.h"
#include "common/command_line.h"
#include "common/console.h"
#include "common/seed_source.h"

namespace {

int Report(const char* What) {
  // What was written before the failure stays written.
  console::Finish_Anyway();
  std::fprintf(stderr, "vux_drelt_console: %s\n", What);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    command_line::Set(argc, argv);
    start_up::Start_Up(seed_source::Initial_Seed());
    drelt_cli::Run();
    console::Finish();
    return 0;
  } catch (const std::exception& Failure) {
    return Report(Failure.what());
  } catch (...) {
    return Report("unexpected failure");
  }
}
