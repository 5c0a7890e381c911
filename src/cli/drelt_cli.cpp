/*
 * Turns the process's arguments into Settings and writes the run's output through the console
 * unit. Read_Arguments lower-cases each argument, looks it up whole with Find_Option and hands a
 * match to Apply, or hands the argument to Take_Number when nothing matches. Run then writes the
 * title, the banner and an empty line unless quiet, followed by one help text or one generated
 * password with its entropy line. Later arguments override earlier ones for the output and the
 * kind, while chunking and quiet can only be turned on.
 */
#include "cli/drelt_cli.h"

#include <cmath>
#include <string>
#include <vector>

#include "common/command_line.h"
#include "common/console.h"
#include "common/drelt_common.h"
#include "common/failures.h"
#include "common/fixed_notation.h"
#include "common/misc.h"
#include "common/text_to_integer.h"

namespace drelt_cli {
namespace {

using enum drelt::Password_Kind;

enum class Effect : std::uint8_t { KIND, CHUNKING, QUIET, SHORT_HELP, LONG_HELP };

struct Option_Word {
  std::string_view Word;
  Effect Action;
  drelt::Password_Kind Kind;  // for KIND only
};

// Matched by exact equality against the lower-cased argument, so every word here must itself be
// lower-case, and "s" never matches "su". Apply reads the Kind field only for KIND entries.
constexpr Option_Word Option_Words[] = {
    {"s", Effect::KIND, SIMPLE_PASSWORD},
    {"n", Effect::KIND, NUMERIC},
    {"su", Effect::KIND, PARTUPPER_NUMERIC},
    {"l", Effect::KIND, PARTALPHA_NUMERIC},
    {"pa", Effect::KIND, ALLALPHA_NUMERIC},
    {"sx", Effect::KIND, PARTUPPER_NUMERIC_SYMBOLS},
    {"a", Effect::KIND, PARTALPHA_NUMERIC_SYMBOLS},
    {"ax", Effect::KIND, ALLALPHA_NUMERIC_SYMBOLS},
    {"d", Effect::KIND, DRUNK_WALK_CAPITALS_NUMERIC_SYMBOLS},
    {"dx", Effect::KIND, DRUNK_WALK_CAPITALS_NUMERIC},
    {"dn", Effect::KIND, DRUNK_WALK_CAPITALS},
    {"c", Effect::KIND, CVC_FIXED_3},
    {"cm", Effect::KIND, CVC},
    {"c3", Effect::KIND, CVC_NUMERIC_SYMBOLS_FIXED_3},
    {"cx", Effect::KIND, CVC_NUMERIC_SYMBOLS},
    {"pe", Effect::KIND, PASSPHRASE_EFF},
    {"p", Effect::KIND, PASSPHRASE_ZYVEFF},
    {"e", Effect::KIND, PASSPHRASE_EFF_FIXED_4},
    {"pl", Effect::KIND, PASSPHRASE_ZYVEFF_FIXED_4},
    {"ue", Effect::KIND, PASSPHRASE_PLUS_EFF},
    {"ul", Effect::KIND, PASSPHRASE_PLUS_ZYVEFF},
    {"u", Effect::KIND, PASSPHRASE_PLUS_EFF_FIXED_3},
    {"u3", Effect::KIND, PASSPHRASE_PLUS_ZYVEFF_FIXED_3},
    {"-", Effect::CHUNKING, NUMERIC},
    {"q", Effect::QUIET, NUMERIC},
    {"h", Effect::SHORT_HELP, NUMERIC},
    {"hl", Effect::LONG_HELP, NUMERIC},
};

constexpr std::string_view Title = "Password/passphrase generator (Vux)";
constexpr std::string_view Entropy_Prefix = "Entropy = ";
constexpr std::string_view Entropy_Suffix = " bits";

constexpr std::int32_t Lowest_Minimum = 1;
constexpr std::int32_t Highest_Minimum = 400;

// A linear scan that returns a pointer into the static table, or null when no word matches.
// Lowered must already be lower-cased by the caller.
const Option_Word* Find_Option(std::string_view Lowered) {
  for (const Option_Word& Option : Option_Words)
    if (Option.Word == Lowered) return &Option;
  return nullptr;
}

// A KIND word sets both Output and Kind, so "h s" gives a password and "s h" gives the short help.
// In the second case the earlier kind stays in S.Kind but is never read.
void Apply(const Option_Word& Option, Settings& S) {
  switch (Option.Action) {
    case Effect::KIND:
      S.Output = Mode::PASSWORD;
      S.Kind = Option.Kind;
      return;
    case Effect::CHUNKING:
      S.Chunking = true;
      return;
    case Effect::QUIET:
      S.Quiet = true;
      return;
    case Effect::SHORT_HELP:
      S.Output = Mode::SHORT_HELP;
      return;
    case Effect::LONG_HELP:
      S.Output = Mode::LONG_HELP;
      return;
  }
  // Reached only if Action holds a value outside the five listed.
  throw failures::Program_Error("Shouldn't have got here.");
}

// A number from 1 to 400 becomes the minimum entropy; any other number, and
// a text that is no number, is ignored.
void Take_Number(std::string_view Argument, Settings& S) {
  // For example, "60" sets the minimum to 60, while "0", "401" or "x" leave whatever minimum was
  // already set. A later number in range replaces an earlier one.
  const text_to_integer::Scan_Result Number = text_to_integer::Scan(Argument);
  if (Number.Status == text_to_integer::Outcome::NUMBER && Number.Value >= Lowest_Minimum &&
      Number.Value <= Highest_Minimum)
    S.Minimum_Entropy = Number.Value;
}

template <std::size_t N>
void Put_Lines(const std::array<std::string_view, N>& Lines) {
  // Each entry becomes its own line, so an empty entry prints as a blank line.
  for (const std::string_view Line : Lines) console::Put_Line(Line);
}

}  // namespace

const std::array<std::string_view, 16> Short_Help = {
    "s     => \"Simple\" password",
    "n     => Digits only (0-9)",
    "l     => Some letters & digits",
    "a     => Some letters, digits & symbols",
    "d     => \"Drunk walk\" passwords (capitals, digits, symbols)",
    "c     => CVC (consonant-vowel-consonant) x3",
    "p     => Passphrase (words, long list)",
    "e     => Passphrase, 4 words (EFF list)",
    "u     => Passphrase + digits/symbols, 3 words (EFF list)",
    "",
    "(int) => Minimum entropy",
    "",
    "h     => This short help message",
    "hl    => Longer help with more options described",
    "",
    "When called without any arguments, run the graphical interface.",
};

const std::array<std::string_view, 36> Long_Help = {
    "s     => \"Simple\" password",
    "n     => Digits only (0-9)",
    "su    => Some upper-case letters & digits",
    "l     => Some letters & digits",
    "pa    => All letters & digits (0-9, a-z and A-Z)",
    "sx    => Some upper-case letters, digits && symbols",
    "a     => Some letters, digits & symbols",
    "ax    => All letters & digits (0-9, a-z and A-Z) & symbols",
    "d     => \"Drunk walk\" passwords (capitals, digits, symbols)",
    "dx    => \"Drunk walk\" passwords (capitals & digits)",
    "dn    => \"Drunk walk\" passwords (no digits, no symbols)",
    "c     => CVC (consonant-vowel-consonant) x3",
    "cm    => CVC (Consonant-vowel-consonant)",
    "c3    => CVC (consonant-vowel-consonant) x3 + digits & symbols",
    "cx    => CVC (Consonant-vowel-consonant) + digits && symbols",
    "pe    => Passphrase (words, EFF list)",
    "p     => Passphrase (words, long list)",
    "e     => Passphrase, 4 words (EFF list)",
    "pl    => Passphrase, 4 words (long list)",
    "ue    => Passphrase + digits/symbols (words, EFF list)",
    "ul    => Passphrase + digits/symbols (words, long list)",
    "u     => Passphrase + digits/symbols, 3 words (EFF list)",
    "u3    => Passphrase + digits/symbols, 3 words (long list)",
    "",
    "-     => Split passwords (\"chunking\")",
    "",
    "(int) => Minimum entropy",
    "",
    "q     => Quiet (don't show banner or entropy)",
    "",
    "h     => Short help message",
    "hl    => This longer help message",
    "",
    "When called without any arguments, run the graphical interface.",
    "Arguments may appear in any order.",
    "Arguments are case-insensitive.",
};

// For example, "Q", "s", "50" give quiet, a password of kind SIMPLE_PASSWORD and a minimum of 50.
// An empty span gives the defaults: the short help with the banner.
Settings Read_Arguments(std::span<const std::string_view> Arguments) {
  Settings S;
  for (const std::string_view Argument : Arguments) {
    if (const Option_Word* Option = Find_Option(misc::To_Lower(Argument)))
      Apply(*Option, S);
    else
      Take_Number(Argument, S);
  }
  return S;
}

void Run() {
  std::vector<std::string_view> Arguments;
  // Counting starts at 1 because command_line leaves out the program's name. The views point into
  // the argument texts, which must outlive this run.
  for (std::int32_t I = 1; I <= command_line::Argument_Count(); ++I)
    Arguments.push_back(command_line::Argument(I));
  const Settings S = Read_Arguments(Arguments);

  if (!S.Quiet) {
    console::Put_Line(Title);
    console::Put_Line(drelt_common::Banner(true));
    console::New_Line();
  }

  switch (S.Output) {
    case Mode::SHORT_HELP:
      Put_Lines(Short_Help);
      return;
    case Mode::LONG_HELP:
      Put_Lines(Long_Help);
      return;
    case Mode::PASSWORD: {
      // Any failure of the generator passes straight out of Run to its caller.
      const drelt::Generation_Result Result =
          drelt::Generate_Password(S.Kind, S.Minimum_Entropy, S.Chunking);
      // The password line is written even when quiet, and then it is the whole output.
      console::Put_Line(Result.Password);
      if (!S.Quiet) {
        console::Put(Entropy_Prefix);
        // The check comes after the prefix was put, so a non-finite entropy leaves "Entropy = "
        // pending with no value or line end before the failure is raised.
        failures::Check(std::isfinite(Result.Entropy), "entropy is not a finite number");
        console::Put(fixed_notation::Image(Result.Entropy));
        console::Put_Line(Entropy_Suffix);
      }
      return;
    }
  }
  // Reached only if S.Output holds none of the three modes.
  throw failures::Program_Error("Shouldn't have got here.");
}

}  // namespace drelt_cli
