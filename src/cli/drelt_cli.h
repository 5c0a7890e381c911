// The command-line driver: reads the option words, then prints the title,
// the banner and help or one password with its entropy.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "generators/drelt.h"

namespace drelt_cli {

enum class Mode : std::uint8_t { SHORT_HELP, LONG_HELP, PASSWORD };

// What the arguments asked for.
struct Settings {
  Mode Output = Mode::SHORT_HELP;
  drelt::Password_Kind Kind = drelt::Password_Kind::NUMERIC;  // read only for PASSWORD
  bool Chunking = false;
  bool Quiet = false;
  std::int32_t Minimum_Entropy = 40;
};

// Reads the arguments in order. Each is lower-cased and matched whole
// against the option words; one that matches none is read as a number, and
// a number from 1 to 400 becomes the minimum entropy. Anything else is
// ignored. The last of the kind words, "h" and "hl" decides the output.
Settings Read_Arguments(std::span<const std::string_view> Arguments);

// Reads the process's arguments and writes the run's output to the console.
// Failures of the generators pass through.
void Run();

extern const std::array<std::string_view, 16> Short_Help;
extern const std::array<std::string_view, 36> Long_Help;

}  // namespace drelt_cli
