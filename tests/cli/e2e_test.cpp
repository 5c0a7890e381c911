// The program as a user meets it: the exact bytes it writes to standard
// output, what it writes to standard error and its exit status.
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "child_process.h"
#include "common/drelt_common.h"

namespace {

using child_process::Output_To;

// The console's line end.
std::string With_Crlf(std::string_view Text) {
  // Every LF becomes CR LF, so "a\nb" turns into "a\r\nb"; a CR already in Text is copied as it
  // is.
  std::string Result;
  for (const char C : Text) {
    if (C == '\n') Result += '\r';
    Result += C;
  }
  return Result;
}

// Every run that is not quiet starts with exactly these bytes: the title line, the banner and two
// line ends.
const std::string Header =
    With_Crlf("Password/passphrase generator (Vux)\n" + drelt_common::Banner(true) + "\n\n");

// The raw literal starts right after the opening parenthesis and keeps the final newline, so the
// help is compared byte for byte, trailing blanks and all.
const std::string Short_Help = With_Crlf(R"(s     => "Simple" password
n     => Digits only (0-9)
l     => Some letters & digits
a     => Some letters, digits & symbols
d     => "Drunk walk" passwords (capitals, digits, symbols)
c     => CVC (consonant-vowel-consonant) x3
p     => Passphrase (words, long list)
e     => Passphrase, 4 words (EFF list)
u     => Passphrase + digits/symbols, 3 words (EFF list)

(int) => Minimum entropy

h     => This short help message
hl    => Longer help with more options described

When called without any arguments, run the graphical interface.
)");

const std::string Long_Help = With_Crlf(R"(s     => "Simple" password
n     => Digits only (0-9)
su    => Some upper-case letters & digits
l     => Some letters & digits
pa    => All letters & digits (0-9, a-z and A-Z)
sx    => Some upper-case letters, digits && symbols
a     => Some letters, digits & symbols
ax    => All letters & digits (0-9, a-z and A-Z) & symbols
d     => "Drunk walk" passwords (capitals, digits, symbols)
dx    => "Drunk walk" passwords (capitals & digits)
dn    => "Drunk walk" passwords (no digits, no symbols)
c     => CVC (consonant-vowel-consonant) x3
cm    => CVC (Consonant-vowel-consonant)
c3    => CVC (consonant-vowel-consonant) x3 + digits & symbols
cx    => CVC (Consonant-vowel-consonant) + digits && symbols
pe    => Passphrase (words, EFF list)
p     => Passphrase (words, long list)
e     => Passphrase, 4 words (EFF list)
pl    => Passphrase, 4 words (long list)
ue    => Passphrase + digits/symbols (words, EFF list)
ul    => Passphrase + digits/symbols (words, long list)
u     => Passphrase + digits/symbols, 3 words (EFF list)
u3    => Passphrase + digits/symbols, 3 words (long list)

-     => Split passwords ("chunking")

(int) => Minimum entropy

q     => Quiet (don't show banner or entropy)

h     => Short help message
hl    => This longer help message

When called without any arguments, run the graphical interface.
Arguments may appear in any order.
Arguments are case-insensitive.
)");

// Used for trace messages only: {"n", "1"} shows as "'n' '1' ".
std::string Shown(const std::vector<std::string>& Arguments) {
  std::string Text;
  for (const std::string& Argument : Arguments) Text += "'" + Argument + "' ";
  return Text;
}

// What a run writes to standard error when it fails: one line naming the
// program.
void Expect_One_Error_Line(const std::string& Errors) {
  // rfind from position 0 can find the prefix only at the start. The size check asks for more than
  // the 19-byte prefix plus a newline, and the only LF must be the last byte.
  EXPECT_EQ(Errors.rfind("vux_drelt_console: ", 0), 0u) << Errors;
  EXPECT_GT(Errors.size(), 20u);
  EXPECT_EQ(Errors.find('\n'), Errors.size() - 1) << Errors;
}

// ---------------------------------------------------------------------------
// Help.

enum class Help { SHORT, LONG };

struct Help_Case {
  int Line;
  std::vector<std::string> Arguments;
  bool Quiet;
  Help Text;
};

// A help run must exit 0, write nothing to standard error, and write the header (left out when
// quiet) followed by the chosen help text.
TEST(Program, WritesTheHelpAsAsked) {
  // Long, but within the 32,767 characters of a Windows command line.
  const std::string Huge_Number(30000, '9');
  const Help_Case Cases[] = {
      {__LINE__, {}, false, Help::SHORT},
      {__LINE__, {"q"}, true, Help::SHORT},
      {__LINE__, {"Q"}, true, Help::SHORT},
      {__LINE__, {"h"}, false, Help::SHORT},
      {__LINE__, {"hl"}, false, Help::LONG},
      {__LINE__, {"hl", "q"}, true, Help::LONG},
      {__LINE__, {"q", "hl"}, true, Help::LONG},
      {__LINE__, {"S", "Hl"}, false, Help::LONG},
      {__LINE__, {"s", "h"}, false, Help::SHORT},
      {__LINE__, {"n", "hl", "-"}, false, Help::LONG},
      // Ignored arguments leave no trace, whatever bytes they hold.
      {__LINE__, {"--", "-5", "xs", "help", " s", "", "3c", "s "}, false, Help::SHORT},
      {__LINE__, {"\x80", "\xFF\xFE", "\x01\x1B[2J", "\t", "   ", "\xC8", "\xE9"}, false, Help::SHORT},
      {__LINE__, {"0", "401", "-7", "1e999999999", Huge_Number, "16#FFFFFFFFFFFFFFFF#e99999"}, false,
       Help::SHORT},
  };
  for (const Help_Case& Case : Cases) {
    SCOPED_TRACE(testing::Message() << "line " << Case.Line << ": "
                                    << Shown(Case.Arguments).substr(0, 80));
    // Each case is a fresh child with standard output piped.
    const child_process::Outcome Run = child_process::Run(Case.Arguments);
    EXPECT_EQ(Run.Exit_Status, 0);
    EXPECT_EQ(Run.Errors, "");
    EXPECT_EQ(Run.Output, (Case.Quiet ? "" : Header) +
                              (Case.Text == Help::SHORT ? Short_Help : Long_Help));
  }
}

// Checks the header's exact opening bytes, its length of 421 bytes (the first 35 being the title),
// its ten CR LF pairs, and the absence of any 0xA9 byte.
TEST(Program, HeaderBytesAreThoseOfTheConsole) {
  const child_process::Outcome Run = child_process::Run({});
  ASSERT_EQ(Run.Exit_Status, 0);
  // Title, eight banner lines and the empty line, each ended by CR LF.
  const std::string Expected_Start =
      "Password/passphrase generator (Vux)\r\nRelease 1.5.0.  \r\n\xB8 2018-20 ";
  EXPECT_EQ(Run.Output.substr(0, Expected_Start.size()), Expected_Start);
  ASSERT_GE(Run.Output.size(), Header.size());
  const std::string Head = Run.Output.substr(0, Header.size());
  EXPECT_EQ(Head.size(), 35 + 2 + 373 + 7 + 2 + 2u);
  std::size_t Line_Ends = 0;
  // Counts the CR LF pairs, stepping past each pair it finds so no byte is counted twice.
  for (std::size_t At = Head.find("\r\n"); At != std::string::npos; At = Head.find("\r\n", At + 2))
    ++Line_Ends;
  EXPECT_EQ(Line_Ends, 10u);
  EXPECT_EQ(Head.find('\xA9'), std::string::npos);
  // The header ends with the slash that closes the last banner line, then its line end and the
  // empty line.
  EXPECT_EQ(Head.substr(Head.size() - 5), "/\r\n\r\n");
}

// ---------------------------------------------------------------------------
// Passwords. Each row gives the arguments, a pattern for the password line
// and one for the value on the entropy line; an empty entropy pattern means
// the run is quiet and the password line is all it writes.

struct Password_Case {
  int Line;
  std::vector<std::string> Arguments;
  std::string Password;
  std::string Entropy;
};

// Alphabets as bracket expressions.
const std::string Digits = "[0-9]";
// The alphabets are written as regex bracket expressions; Symbols has no brackets of its own, so
// it can be spliced into several sets.
const std::string All_Alpha = "[a-zA-Z0-9]";
const std::string Part_Alpha = "[ACDEFGHJKLMNPQRTUVWXYZabdefghjkmnqrtvwy2345689]";
const std::string Part_Upper = "[ABCDEFGHJKLMNPQRTWXY2345689]";
// The backslash sequence is left for std::regex, which reads it as a hexadecimal escape for one
// character; the other symbols need no escaping inside brackets.
const std::string Symbols = "+=/@!$%&*?<>\\xA3";
const std::string All_Alpha_Symbols = "[a-zA-Z0-9" + Symbols + "]";
const std::string Part_Alpha_Symbols =
    "[ACDEFGHJKLMNPQRTUVWXYZabdefghjkmnqrtvwy2345689" + Symbols + "]";
const std::string Part_Upper_Symbols = "[ABCDEFGHJKLMNPQRTWXY2345689" + Symbols + "]";
const std::string Simple = "[ACDEFGHJKLMNPQRTUVWXYZabdefghjkmnqrtvwy2345689" + Symbols + "]";
// One CVC group is a consonant, a vowel and a consonant, each in either case.
const std::string Cvc = "[bcdfghjklmnpqrstvwxyzBCDFGHJKLMNPQRTVWXYZ][aeiouAEIOU]"
                        "[bcdfghjklmnpqrstvwxyzBCDFGHJKLMNPQRTVWXYZ]";

// Words of either list: small letters, a hyphen or a capital inside.
std::string Words_Of(int Count) {
  // Count must be at least 1; Words_Of(3) gives one word, then "( word){2}" for the two that
  // follow.
  const std::string Word = "[a-z][a-zA-Z-]*";
  return Word + "( " + Word + "){" + std::to_string(Count - 1) + "}";
}

std::string Plus_Words_Of(int Count) {
  const std::string Word = "[a-zA-Z][a-zA-Z-]*";
  // Neighbouring words meet at exactly one digit or symbol, and any word may start with a capital.
  return Word + "([0-9" + Symbols + "]" + Word + "){" + std::to_string(Count - 1) + "}";
}

std::string Run_Of(const std::string& Set, int Length) {
  return Set + "{" + std::to_string(Length) + "}";
}

// Chunks_Of(Digits, 4, 4) matches four groups of four digits joined by hyphens, 19 characters in
// all.
std::string Chunks_Of(const std::string& Set, int Group_Size, int Groups) {
  const std::string Group = Run_Of(Set, Group_Size);
  return Group + "(-" + Group + "){" + std::to_string(Groups - 1) + "}";
}

TEST(Program, WritesOnePasswordAndItsEntropy) {
  // The entropy values follow from the counts. Thirteen digits give 13 × log2 10 = 43.185, the
  // fewest above 40, since 12 give 39.863. Chunked digits come in whole groups of four, so 16
  // digits give 53.151. Three words of the 23,378-word list give 3 × 14.513 = 43.539, and one word
  // of 7,776 gives 12.925.
  const Password_Case Cases[] = {
      // Minimum entropy 1: one digit, and a blank pads the entropy.
      {__LINE__, {"n", "1"}, Digits, " 3.322"},
      {__LINE__, {"n", "1", "q"}, Digits, ""},
      {__LINE__, {"Q", "1", "N"}, Digits, ""},
      // Every character-set kind at the default of 40 bits, plain and chunked.
      {__LINE__, {"n"}, Run_Of(Digits, 13), "43.185"},
      {__LINE__, {"n", "-"}, Chunks_Of(Digits, 4, 4), "53.151"},
      {__LINE__, {"su"}, Run_Of(Part_Upper, 9), "42.794"},
      {__LINE__, {"su", "-"}, Chunks_Of(Part_Upper, 3, 3), "42.794"},
      {__LINE__, {"l"}, Run_Of(Part_Alpha, 8), "44.188"},
      {__LINE__, {"l", "-"}, Chunks_Of(Part_Alpha, 4, 2), "44.188"},
      {__LINE__, {"pa"}, Run_Of(All_Alpha, 7), "41.679"},
      {__LINE__, {"pa", "-"}, Chunks_Of(All_Alpha, 4, 2), "47.634"},
      {__LINE__, {"sx"}, Run_Of(Part_Upper_Symbols, 8), "42.575"},
      {__LINE__, {"sx", "-"}, Chunks_Of(Part_Upper_Symbols, 4, 2), "42.575"},
      {__LINE__, {"a"}, Run_Of(Part_Alpha_Symbols, 7), "41.179"},
      {__LINE__, {"-", "a"}, Chunks_Of(Part_Alpha_Symbols, 4, 2), "47.061"},
      {__LINE__, {"ax"}, Run_Of(All_Alpha_Symbols, 7), "43.602"},
      {__LINE__, {"ax", "-"}, Chunks_Of(All_Alpha_Symbols, 4, 2), "49.831"},
      {__LINE__, {"ax", "-", "q"}, Chunks_Of(All_Alpha_Symbols, 4, 2), ""},
      {__LINE__, {"-", "n", "1"}, Chunks_Of(Digits, 3, 1), " 9.966"},
      // The simple password: ten characters, or 4-2-4 with chunking, at a
      // fixed entropy whatever the minimum.
      {__LINE__, {"s"}, Run_Of(Simple, 10), "38.671"},
      {__LINE__, {"s", "-", "400"}, Simple + "{4}-" + Simple + "{2}-" + Simple + "{4}", "38.671"},
      // CVC groups: three by default, the first group made standing last.
      {__LINE__, {"c"}, Cvc + "-" + Cvc + "-" + Cvc, "42.111"},
      {__LINE__, {"c", "400", "-"}, Cvc + "-" + Cvc + "-" + Cvc, "42.111"},
      {__LINE__, {"cm"}, Cvc + "-" + Cvc + "-" + Cvc, "42.111"},
      {__LINE__, {"cm", "15"}, Cvc + "-" + Cvc, "28.074"},
      {__LINE__, {"cm", "1"}, Cvc, "14.037"},
      {__LINE__, {"c3"}, Cvc + Digits + Cvc + "[" + Symbols + "]" + Cvc, "49.133"},
      {__LINE__, {"cx"}, Cvc + Digits + Cvc + "[" + Symbols + "]" + Cvc, "49.133"},
      {__LINE__, {"cx", "15", "q"}, Cvc + Digits + Cvc, ""},
      // Drunk walks: letters, with digits and symbols as the kind asks.
      {__LINE__, {"dn"}, "[a-zA-Z]+", R"(\d+\.\d{3})"},
      {__LINE__, {"dx"}, "[a-zA-Z]+([0-9][a-zA-Z]+)+", R"(\d+\.\d{3})"},
      {__LINE__, {"d"}, "[a-zA-Z]+([^a-zA-Z][a-zA-Z]+){2,}", R"(\d+\.\d{3})"},
      {__LINE__, {"D", "1", "q"}, "[a-zA-Z]+[^a-zA-Z][a-zA-Z]+[^a-zA-Z][a-zA-Z]+", ""},
      // Passphrases: plain words joined by blanks, or run together with one
      // digit or symbol between neighbours and some first letters capitalised.
      {__LINE__, {"pe"}, Words_Of(4), "51.699"},
      {__LINE__, {"p"}, Words_Of(3), "43.539"},
      {__LINE__, {"p", "400"}, Words_Of(28), "406.360"},
      {__LINE__, {"e", "400"}, Words_Of(4), "51.699"},
      {__LINE__, {"pl"}, Words_Of(4), "58.051"},
      {__LINE__, {"ue"}, Plus_Words_Of(4), "6[56]\\.(044|422)"},
      {__LINE__, {"ul"}, Plus_Words_Of(3), "5[23]\\.561"},
      {__LINE__, {"u"}, Plus_Words_Of(3), "4[78]\\.797"},
      {__LINE__, {"U3", "1"}, Plus_Words_Of(3), "5[23]\\.561"},
      {__LINE__, {"ue", "12"}, "[A-Z][a-z-]+", "12.925"},
      // The last kind word decides; case does not count.
      {__LINE__, {"h", "n"}, Run_Of(Digits, 13), "43.185"},
      {__LINE__, {"s", "hl", "a"}, Run_Of(Part_Alpha_Symbols, 7), "41.179"},
      {__LINE__, {"a", "PA"}, Run_Of(All_Alpha, 7), "41.679"},
      // The minimum entropy: the last number from 1 to 400 counts.
      {__LINE__, {"n", "50", "0", "401", "-7", "abc"}, Run_Of(Digits, 16), "53.151"},
      {__LINE__, {"n", "10", "20"}, Run_Of(Digits, 7), "23.253"},
      {__LINE__, {"n", "20", "500"}, Run_Of(Digits, 7), "23.253"},
      {__LINE__, {"400", "n"}, Run_Of(Digits, 121), "401.953"},
      {__LINE__, {"n", "401"}, Run_Of(Digits, 13), "43.185"},
      {__LINE__, {"n", "1e2"}, Run_Of(Digits, 31), "102.980"},
      {__LINE__, {"n", "1e3"}, Run_Of(Digits, 13), "43.185"},
      {__LINE__, {"n", " 25 "}, Run_Of(Digits, 8), "26.575"},
      {__LINE__, {"n", "16#19#"}, Run_Of(Digits, 8), "26.575"},
      {__LINE__, {"n", "2#1_1001#E0"}, Run_Of(Digits, 8), "26.575"},
      {__LINE__, {"n", "25.0"}, Run_Of(Digits, 13), "43.185"},
      {__LINE__, {"n", "4294967321"}, Run_Of(Digits, 13), "43.185"},  // 2^32 + 25, not 25
  };
  // Any entropy value: an optional leading blank, digits, a point and exactly three decimals.
  const std::regex Value_Format(R"( ?\d+\.\d{3})");
  for (const Password_Case& Case : Cases) {
    SCOPED_TRACE(testing::Message() << "line " << Case.Line << ": " << Shown(Case.Arguments));
    const child_process::Outcome Run = child_process::Run(Case.Arguments);
    EXPECT_EQ(Run.Exit_Status, 0);
    EXPECT_EQ(Run.Errors, "");

    // An empty entropy pattern marks a quiet row: no header is expected, and the password line
    // must be the whole output.
    const bool Quiet = Case.Entropy.empty();
    std::string Rest = Run.Output;
    if (!Quiet) {
      ASSERT_EQ(Rest.substr(0, Header.size()), Header);
      Rest.erase(0, Header.size());
    }
    // The password is everything before the first CR LF, and Rest keeps what follows it.
    const std::size_t End = Rest.find("\r\n");
    ASSERT_NE(End, std::string::npos) << Rest;
    const std::string Password = Rest.substr(0, End);
    Rest.erase(0, End + 2);
    EXPECT_TRUE(std::regex_match(Password, std::regex(Case.Password)))
        << "password '" << Password << "' against " << Case.Password;
    if (Quiet) {
      EXPECT_EQ(Rest, "");
      continue;
    }
    const std::string Prefix = "Entropy = ";
    const std::string Suffix = " bits\r\n";
    // The check is strict, so the value between prefix and suffix cannot be empty and the substr
    // lengths below cannot underflow.
    ASSERT_GT(Rest.size(), Prefix.size() + Suffix.size()) << Rest;
    EXPECT_EQ(Rest.substr(0, Prefix.size()), Prefix);
    EXPECT_EQ(Rest.substr(Rest.size() - Suffix.size()), Suffix);
    const std::string Value =
        Rest.substr(Prefix.size(), Rest.size() - Prefix.size() - Suffix.size());
    // The value must suit both the general format and the row's own pattern, which allows
    // alternatives where a kind's entropy varies from run to run.
    EXPECT_TRUE(std::regex_match(Value, Value_Format)) << "'" << Value << "'";
    EXPECT_TRUE(std::regex_match(Value, std::regex(Case.Entropy)))
        << "entropy '" << Value << "' against " << Case.Entropy;
  }
}

TEST(Program, EntropyLineOfOneDigitHoldsTwoBlanksAfterTheEqualsSign) {
  const child_process::Outcome Run = child_process::Run({"n", "1"});
  ASSERT_EQ(Run.Exit_Status, 0);
  // The output is the header, one digit with its CR LF (3 bytes), and the 23-byte entropy line.
  // The value 3.322 is padded to six characters, so two blanks follow the equals sign.
  ASSERT_EQ(Run.Output.size(), Header.size() + 3 + 23);
  EXPECT_EQ(Run.Output.substr(Run.Output.size() - 23), "Entropy =  3.322 bits\r\n");
}

TEST(Program, PasswordsDifferFromRunToRun) {
  // 121 digits each: a repeat would mean the runs were not seeded afresh.
  const child_process::Outcome First = child_process::Run({"n", "400", "q"});
  const child_process::Outcome Second = child_process::Run({"n", "400", "q"});
  ASSERT_EQ(First.Exit_Status, 0);
  ASSERT_EQ(Second.Exit_Status, 0);
  // At 121 digits, about 402 bits, equal outputs from two properly seeded runs would not happen by
  // chance.
  EXPECT_NE(First.Output, Second.Output);
}

// Every kind word gives one password line and, unless quiet, its entropy.
TEST(Program, EveryKindWordGivesOnePassword) {
  // These are the same 23 kind words that Read_Arguments accepts; each is run once without and
  // once with "q".
  const char* Kind_Words[] = {"s",  "n",  "su", "l", "pa", "sx", "a",  "ax",
                              "d",  "dx", "dn", "c", "cm", "c3", "cx", "pe",
                              "p",  "e",  "pl", "ue", "ul", "u", "u3"};
  const std::regex Entropy_Line(R"(Entropy = ( ?\d+\.\d{3}) bits)");
  for (const char* Word : Kind_Words) {
    for (const bool Quiet : {false, true}) {
      SCOPED_TRACE(testing::Message() << "'" << Word << "'" << (Quiet ? " 'q'" : ""));
      const std::vector<std::string> Arguments =
          Quiet ? std::vector<std::string>{Word, "q"} : std::vector<std::string>{Word};
      const child_process::Outcome Run = child_process::Run(Arguments);
      const std::string Head = Quiet ? "" : Header;
      ASSERT_EQ(Run.Output.substr(0, Head.size()), Head);
      const std::string Rest = Run.Output.substr(Head.size());
      ASSERT_EQ(Run.Exit_Status, 0);
      EXPECT_EQ(Run.Errors, "");
      const std::size_t End = Rest.find("\r\n");
      ASSERT_NE(End, std::string::npos);
      const std::string Password = Rest.substr(0, End);
      EXPECT_FALSE(Password.empty());
      // Each byte is compared as unsigned, so bytes above 0x7F pass and only control characters
      // below a blank fail.
      for (const char C : Password) EXPECT_GE(static_cast<unsigned char>(C), 0x20u);
      const std::string After = Rest.substr(End + 2);
      if (Quiet) {
        EXPECT_EQ(After, "");
      } else {
        ASSERT_GE(After.size(), 2u);
        EXPECT_EQ(After.substr(After.size() - 2), "\r\n");
        // The entropy line without its CR LF must match Entropy_Line in full.
        EXPECT_TRUE(std::regex_match(After.substr(0, After.size() - 2), Entropy_Line)) << After;
      }
    }
  }
}

// ---------------------------------------------------------------------------
// Output that cannot be written is a failure, not a success.

struct Failed_Output_Case {
  int Line;
  Output_To Where;
  std::vector<std::string> Arguments;
};

// Writing help or a password to /dev/full or to a closed standard output must end with status 1
// and one error line that names standard output.
TEST(Program, ReportsOutputThatCannotBeWritten) {
  const Failed_Output_Case Cases[] = {
      {__LINE__, Output_To::DEV_FULL, {}},
      {__LINE__, Output_To::DEV_FULL, {"hl", "q"}},
      {__LINE__, Output_To::DEV_FULL, {"n"}},
      {__LINE__, Output_To::DEV_FULL, {"n", "q", "1"}},
      {__LINE__, Output_To::CLOSED, {}},
      {__LINE__, Output_To::CLOSED, {"n", "q"}},
  };
  for (const Failed_Output_Case& Case : Cases) {
    SCOPED_TRACE(testing::Message() << "line " << Case.Line << ": " << Shown(Case.Arguments));
    const child_process::Outcome Run = child_process::Run(Case.Arguments, Case.Where);
    EXPECT_EQ(Run.Exit_Status, 1);
    Expect_One_Error_Line(Run.Errors);
    EXPECT_NE(Run.Errors.find("standard output"), std::string::npos) << Run.Errors;
  }
}

// ---------------------------------------------------------------------------
// A secure source that cannot deliver ends the run before anything is
// written: no weaker seed is ever used.

TEST(Program, FailsCleanlyWithoutTheSecureRandomSource) {
  if (std::getenv("VUX_E2E_LAUNCHER") != nullptr)
    GTEST_SKIP() << "the system call filter applies to native Linux programs only";
  for (const std::vector<std::string>& Arguments :
       {std::vector<std::string>{}, std::vector<std::string>{"n"}, std::vector<std::string>{"q", "p"}}) {
    SCOPED_TRACE(Shown(Arguments));
    // The wrapper starts first and then runs the program with the arguments. Even help (the empty
    // list) must write nothing, exit with 1, and name the random source in its one error line.
    const child_process::Outcome Run =
        child_process::Run(Arguments, Output_To::PIPE, VUX_E2E_WITHOUT_GETRANDOM);
    EXPECT_EQ(Run.Exit_Status, 1);
    EXPECT_EQ(Run.Output, "");
    Expect_One_Error_Line(Run.Errors);
    EXPECT_NE(Run.Errors.find("random source"), std::string::npos) << Run.Errors;
  }
}

}  // namespace
