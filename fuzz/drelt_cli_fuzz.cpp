// Fuzz target: the command-line driver with any argument vector. The input
// is split on NUL bytes into arguments (an empty input is a run without
// arguments). Every run starts the units afresh from a seed taken from the
// input, so a finding replays exactly.
//
// What must hold for every argument vector:
// - Run neither crashes nor raises: with the minimum entropy held to 1..400
//   no generator may fail, so the exit status would be 0;
// - the output is whole lines, each ending in CR LF, with no other CR or LF;
// - the lines are the ones the arguments ask for, read by a reading of the
//   option words and numbers written here (reference_number.h for numbers):
//   the title, the banner and an empty line unless quiet, then the help text
//   asked for or one password and, unless quiet, its entropy line;
// - the password holds only bytes its kind can make, and its entropy is the
//   fixed value of a fixed-size kind or at least the minimum asked for.
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "capture_console.h"
#include "cli/drelt_cli.h"
#include "cli/start_up.h"
#include "common/command_line.h"
#include "common/console.h"
#include "common/drelt_common.h"
#include "generators/drelt.h"
#include "reference_number.h"

namespace {

[[noreturn]] void Fail(const std::string& What, const std::string& Output) {
  std::fprintf(stderr, "FINDING: %s\n--- output (%zu bytes) ---\n", What.c_str(), Output.size());
  std::fwrite(Output.data(), 1, Output.size(), stderr);
  std::fprintf(stderr, "\n---\n");
  std::abort();
}

// What the arguments ask for, read here on their own.
struct Expectation {
  enum Mode_Kind { SHORT_HELP, LONG_HELP, PASSWORD } Mode = SHORT_HELP;
  int Kind = -1;  // Password_Kind's value
  bool Chunking = false;
  bool Quiet = false;
  std::int64_t Minimum = 40;
};

constexpr int CHUNKING = -1, QUIET = -2, HELP = -3, LONG_HELP = -4;

struct Option {
  std::string_view Word;
  int Effect;  // a kind's value, or one of the four above
};

// The option words and the kinds they select.
constexpr std::array<Option, 27> Options = {{
    {"s", 18},  {"n", 0},   {"su", 3},  {"l", 2},   {"pa", 1},       {"sx", 6},
    {"a", 5},   {"ax", 4},  {"d", 7},   {"dx", 8},  {"dn", 9},       {"c", 14},
    {"cm", 15}, {"c3", 16}, {"cx", 17}, {"pe", 10}, {"p", 11},       {"e", 12},
    {"pl", 13}, {"ue", 19}, {"ul", 20}, {"u", 21},  {"u3", 22},      {"-", CHUNKING},
    {"q", QUIET}, {"h", HELP}, {"hl", LONG_HELP},
}};

std::string Lowered(std::string_view Text) {
  std::string Result(Text);
  for (char& C : Result) {
    const auto Byte = static_cast<unsigned char>(C);
    if ((Byte >= 'A' && Byte <= 'Z') || (Byte >= 0xC0 && Byte <= 0xDE && Byte != 0xD7))
      C = static_cast<char>(Byte + 0x20);
  }
  return Result;
}

Expectation Expect(const std::vector<std::string>& Arguments) {
  Expectation E;
  for (const std::string& Argument : Arguments) {
    const std::string Word = Lowered(Argument);
    bool Matched = false;
    for (const Option& O : Options) {
      if (O.Word != Word) continue;
      Matched = true;
      if (O.Effect >= 0) {
        E.Mode = Expectation::PASSWORD;
        E.Kind = O.Effect;
      } else if (O.Effect == CHUNKING) {
        E.Chunking = true;
      } else if (O.Effect == QUIET) {
        E.Quiet = true;
      } else if (O.Effect == HELP) {
        E.Mode = Expectation::SHORT_HELP;
      } else {
        E.Mode = Expectation::LONG_HELP;
      }
    }
    if (Matched) continue;
    const reference_number::Reading Number = reference_number::Read(Argument);
    if (Number.Status == reference_number::Outcome::NUMBER && Number.Value >= 1 &&
        Number.Value <= 400)
      E.Minimum = Number.Value;
  }
  return E;
}

std::vector<std::string> Split_Lines(std::string_view Text, std::string_view End) {
  std::vector<std::string> Lines;
  std::size_t Start = 0;
  for (;;) {
    const std::size_t At = Text.find(End, Start);
    if (At == std::string_view::npos) break;
    Lines.emplace_back(Text.substr(Start, At - Start));
    Start = At + End.size();
  }
  if (Start < Text.size()) Lines.emplace_back(Text.substr(Start));
  return Lines;
}

bool Is_Symbol(unsigned char Byte) {
  return std::string_view("+=/@!$%&*?<>\xA3$%&()*+-./:<=>?@^").find(static_cast<char>(Byte)) !=
         std::string_view::npos;
}

bool Is_Letter(unsigned char Byte) {
  return (Byte >= 'a' && Byte <= 'z') || (Byte >= 'A' && Byte <= 'Z');
}

// The bytes a password of the kind may hold, and its layout of blanks.
void Check_Password(const std::string& Password, const Expectation& E, const std::string& Out) {
  if (Password.empty()) Fail("empty password", Out);
  const int Kind = E.Kind;
  const bool Plain_Passphrase = Kind >= 10 && Kind <= 13;
  for (const char C : Password) {
    const auto Byte = static_cast<unsigned char>(C);
    bool Allowed;
    if (Kind <= 6) {
      Allowed = drelt::Character_Sets(static_cast<drelt::Password_Kind>(Kind))
                        .find(C) != std::string::npos ||
                (E.Chunking && C == '-');
    } else if (Plain_Passphrase) {
      Allowed = Is_Letter(Byte) || C == '-' || C == ' ';
    } else if (Kind == 9) {
      Allowed = Is_Letter(Byte);
    } else {
      Allowed = Is_Letter(Byte) || (Byte >= '0' && Byte <= '9') || Is_Symbol(Byte);
    }
    if (!Allowed) Fail("a byte the kind cannot make in the password", Out);
  }
  if (Plain_Passphrase && (Password.front() == ' ' || Password.back() == ' ' ||
                           Password.find("  ") != std::string::npos))
    Fail("blanks out of place in a passphrase", Out);
  if (Kind == 18 && Password.size() != (E.Chunking ? 12u : 10u))
    Fail("a simple password of the wrong length", Out);
}

// "Entropy = ", the value in fixed notation, " bits".
void Check_Entropy_Line(const std::string& Line, const Expectation& E, const std::string& Out) {
  constexpr std::string_view Prefix = "Entropy = ", Suffix = " bits";
  if (Line.size() < Prefix.size() + Suffix.size() + 6 || Line.compare(0, Prefix.size(), Prefix) != 0 ||
      Line.compare(Line.size() - Suffix.size(), Suffix.size(), Suffix) != 0)
    Fail("malformed entropy line", Out);
  const std::string Value =
      Line.substr(Prefix.size(), Line.size() - Prefix.size() - Suffix.size());
  // At least two positions before the point, a blank in front of one digit.
  const std::size_t Point = Value.find('.');
  if (Point == std::string::npos || Point < 2 || Value.size() != Point + 4)
    Fail("entropy not in fixed notation", Out);
  for (std::size_t I = 0; I < Value.size(); ++I) {
    const char C = Value[I];
    const bool Ok = I == Point || (C >= '0' && C <= '9') || (C == ' ' && I == 0 && Point == 2);
    if (!Ok) Fail("entropy not in fixed notation", Out);
  }
  const double Bits = std::strtod(Value.c_str(), nullptr);

  // Fixed-size kinds print fixed values; the others reach the minimum.
  std::string_view Fixed_1, Fixed_2;
  switch (E.Kind) {
    case 12: Fixed_1 = "51.699"; break;
    case 13: Fixed_1 = "58.051"; break;
    case 14: Fixed_1 = "42.111"; break;
    case 16: Fixed_1 = "49.133"; break;
    case 18: Fixed_1 = "38.671"; break;
    case 21: Fixed_1 = "48.797"; Fixed_2 = "47.797"; break;
    case 22: Fixed_1 = "53.561"; Fixed_2 = "52.561"; break;
    default: break;
  }
  if (!Fixed_1.empty()) {
    if (Value != Fixed_1 && Value != Fixed_2) Fail("a fixed-size kind's entropy changed", Out);
  } else if (Bits < static_cast<double>(E.Minimum)) {
    Fail("entropy below the minimum asked for", Out);
  }
}

std::uint32_t Seed_Of(const std::uint8_t* Data, std::size_t Size) {
  std::uint32_t Hash = 2166136261u;  // FNV-1a
  for (std::size_t I = 0; I < Size; ++I) Hash = (Hash ^ Data[I]) * 16777619u;
  return Hash;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  std::vector<std::string> Arguments;
  if (Size > 0) {
    const std::string_view Input(reinterpret_cast<const char*>(Data), Size);
    std::size_t Start = 0;
    for (;;) {
      const std::size_t Nul = Input.find('\0', Start);
      Arguments.emplace_back(Input.substr(Start, Nul == std::string_view::npos ? Nul : Nul - Start));
      if (Nul == std::string_view::npos) break;
      Start = Nul + 1;
    }
  }
  std::vector<const char*> Vector{"vux_drelt_console"};
  for (const std::string& Argument : Arguments) Vector.push_back(Argument.c_str());
  Vector.push_back(nullptr);

  // As main does, but with a known seed and the console held in memory.
  capture_console::Reset();
  command_line::Set(static_cast<int>(Vector.size() - 1), Vector.data());
  start_up::Start_Up_With_Seed(Seed_Of(Data, Size));
  try {
    drelt_cli::Run();
    console::Finish();
  } catch (const std::exception& Failure) {
    console::Finish_Anyway();
    Fail(std::string("the run failed (exit status 1): ") + Failure.what(),
         capture_console::Written());
  }
  const std::string& Out = capture_console::Written();

  // Whole lines, each ending in CR LF.
  if (Out.size() < 2 || Out.compare(Out.size() - 2, 2, "\r\n") != 0)
    Fail("output does not end with CR LF", Out);
  for (std::size_t I = 0; I < Out.size(); ++I) {
    if (Out[I] == '\r' && (I + 1 == Out.size() || Out[I + 1] != '\n'))
      Fail("a CR without LF", Out);
    if (Out[I] == '\n' && (I == 0 || Out[I - 1] != '\r')) Fail("an LF without CR", Out);
  }
  const std::vector<std::string> Lines = Split_Lines(Out, "\r\n");

  const Expectation E = Expect(Arguments);
  std::vector<std::string> Expected_Start;
  if (!E.Quiet) {
    Expected_Start.push_back("Password/passphrase generator (Vux)");
    for (const std::string& Line : Split_Lines(drelt_common::Banner(true), "\n"))
      Expected_Start.push_back(Line);
    Expected_Start.push_back("");
  }
  if (Lines.size() < Expected_Start.size()) Fail("the title or the banner is missing", Out);
  for (std::size_t I = 0; I < Expected_Start.size(); ++I)
    if (Lines[I] != Expected_Start[I]) Fail("the title or the banner is wrong", Out);
  const std::vector<std::string> Body(Lines.begin() + static_cast<std::ptrdiff_t>(Expected_Start.size()),
                                      Lines.end());

  switch (E.Mode) {
    case Expectation::SHORT_HELP:
    case Expectation::LONG_HELP: {
      const std::vector<std::string> Help =
          E.Mode == Expectation::SHORT_HELP
              ? std::vector<std::string>(drelt_cli::Short_Help.begin(), drelt_cli::Short_Help.end())
              : std::vector<std::string>(drelt_cli::Long_Help.begin(), drelt_cli::Long_Help.end());
      if (Body != Help) Fail("not the help text the arguments ask for", Out);
      break;
    }
    case Expectation::PASSWORD:
      if (Body.size() != (E.Quiet ? 1u : 2u)) Fail("not one password and its entropy", Out);
      Check_Password(Body[0], E, Out);
      if (!E.Quiet) Check_Entropy_Line(Body[1], E, Out);
      break;
  }
  return 0;
}
