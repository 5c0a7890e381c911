/*
 * Generates a password of each Password_Kind and reports the bits of entropy credited to it:
 * character-set strings, drunk walks, passphrases from two word lists, consonant-vowel-consonant
 * groups and a fixed-form simple password. Start_Up must run after the master random source is
 * keyed. It fills the seven character sets, works out the bits per pick of each small set and keys
 * eight per-purpose generators from the master. Generate_Password checks its arguments and passes
 * the kind to Generate_By_Kind, which switches to one family's generator. Counts follow from the
 * minimum entropy through Count_For, picks go through rng::Draw, and credits are summed in 32-bit
 * floats, each checked to be finite.
 */
#include "generators/drelt.h"

#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "common/failures.h"
#include "common/misc.h"
#include "generators/drunk_walk.h"
#include "wordlists/eff_wordlist.h"
#include "wordlists/long_wordlist.h"

namespace drelt {

// Bits per pick from each small set, the log2 of its size; they are zero until Start_Up sets them,
// and the CVC, simple-password and passphrase credits read them.
float Consonant_Bits;
float Vowel_Bits;
float Digit_Bits;
float Symbol_Bits;
float Simple_Upper_Bits;
float Simple_Lower_Bits;
float Simple_Digit_Bits;

namespace {

using failures::Check;

// Alphabets indexed by kind value: Start_Up fills entries 0 to 6, the seven character-set kinds,
// and leaves every other entry empty.
std::array<std::string, Kind_Count> The_Character_Sets;

// There is one generator per role, so draws for one role never shift another role's sequence; none
// is seeded until Start_Up keys each one from the master.
struct Per_Purpose_Generators {
  rng::Generator Coin_Generator;
  rng::Generator Consonant_Generator;
  rng::Generator Vowel_Generator;
  rng::Generator Digit_Generator;
  rng::Generator Symbol_Generator;
  rng::Generator Simple_Upper_Generator;
  rng::Generator Simple_Lower_Generator;
  rng::Generator Simple_Digit_Generator;
};

// Built on first call; Start_Up seeds this same instance and Shared_Sources hands it out.
Per_Purpose_Generators& Generators() {
  static Per_Purpose_Generators Instance;
  return Instance;
}

int Value_Of(Password_Kind Kind) { return static_cast<int>(Kind); }

void Check_Kind(Password_Kind Kind) {
  // Rejects any value outside 0 to Kind_Count - 1 before it can index The_Character_Sets.
  Check(Value_Of(Kind) >= 0 && Value_Of(Kind) < Kind_Count, "password kind out of range");
}

// Relies on the seven character-set kinds having the values 0 to 6, the indices that Start_Up
// fills.
bool Is_Character_Set_Kind(Password_Kind Kind) { return Value_Of(Kind) <= 6; }

// A computed float must be a number before it is used or stored.
float Checked(float Value) {
  // Raises Constraint_Error for an infinity or NaN, such as an overflowing sum.
  Check(std::isfinite(Value), "computed value is not a valid number");
  return Value;
}

// Adds Credit to a running 32-bit sum: one rounding per addition.
void Credit(float& Entropy, float Credit) { Entropy = Checked(Checked(Entropy) + Credit); }

// The ceiling of a quotient rounded to a 32-bit float, as a positive count.
std::int32_t Count_For(long double Quotient) {
  // The quotient is rounded to float before its ceiling is taken. Example: a minimum of 128 over
  // log2 62 (about 5.954) is about 21.5, which gives 22.
  const float Q = Checked(static_cast<float>(Quotient));
  const float N = std::ceil(Q);
  // The float bound of 2^31 keeps the conversion to int32 in range.
  Check(N >= 1.0f && N < 2147483648.0f, "computed count out of range");
  return static_cast<std::int32_t>(N);
}

char Pick(std::string_view Set, rng::Output_Source& Source) {
  // Draw gives 1 to the set's size, so one is subtracted to index the set; an empty set makes Draw
  // raise.
  const std::uint32_t Index = rng::Draw(Source, static_cast<std::uint32_t>(Set.size()));
  Check(Index >= 1 && Index <= Set.size(), "drawn index outside its set");
  return Set[Index - 1];
}

}  // namespace

float Bits_For(std::int64_t N) {
  Check(N >= 1, "logarithm of a non-positive count");
  // The logarithm is taken in long double and rounded to float once; for example, 62 gives about
  // 5.954.
  return static_cast<float>(std::log2(static_cast<long double>(N)));
}

// Must run after rng::Start_Up, because keying the eight generators reads the master, which raises
// before it is keyed.
void Start_Up() {
  const std::string Alpha_Numeric =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  const std::string Part_Alpha_Numeric = std::string(Simple_Upper_Set) +
                                         std::string(Simple_Lower_Set) +
                                         std::string(Simple_Digit_Set);
  // A 27-character set drawn from the capitals and the digits.
  const std::string Part_Upper_Numeric = "ABCDEFGHJKLMNPQRTWXY2345689";
  // Clearing every entry first leaves kinds past 6 empty, and a second Start_Up starts from
  // nothing.
  for (auto& Set : The_Character_Sets) Set.clear();
  The_Character_Sets[0] = std::string(Digit_Set);
  The_Character_Sets[1] = Alpha_Numeric;
  The_Character_Sets[2] = Part_Alpha_Numeric;
  The_Character_Sets[3] = Part_Upper_Numeric;
  The_Character_Sets[4] = Alpha_Numeric + std::string(Symbol_Set);
  The_Character_Sets[5] = Part_Alpha_Numeric + std::string(Symbol_Set);
  The_Character_Sets[6] = Part_Upper_Numeric + std::string(Symbol_Set);

  Consonant_Bits = Bits_For(Consonant_Set.size());
  Vowel_Bits = Bits_For(Vowel_Set.size());
  Digit_Bits = Bits_For(Digit_Set.size());
  Symbol_Bits = Bits_For(Symbol_Set.size());
  Simple_Upper_Bits = Bits_For(Simple_Upper_Set.size());
  Simple_Lower_Bits = Bits_For(Simple_Lower_Set.size());
  Simple_Digit_Bits = Bits_For(Simple_Digit_Set.size());

  auto& G = Generators();
  // The generators are keyed in this order, each taking the next 624 master values, 4992 in all;
  // changing the order changes what every generator draws.
  for (rng::Generator* Each :
       {&G.Coin_Generator, &G.Consonant_Generator, &G.Vowel_Generator, &G.Digit_Generator,
        &G.Symbol_Generator, &G.Simple_Upper_Generator, &G.Simple_Lower_Generator,
        &G.Simple_Digit_Generator}) {
    rng::Seed_From(*Each, rng::Master());
  }
}

const std::string& Character_Sets(Password_Kind Kind) {
  Check_Kind(Kind);
  // The reference points into the static array and stays valid for the whole run.
  return The_Character_Sets[Value_Of(Kind)];
}

Draw_Sources Shared_Sources() {
  auto& G = Generators();
  // The master comes first, as the source of Random values; the rest are the per-purpose
  // generators that Start_Up keyed.
  return Draw_Sources{rng::Master(),           G.Coin_Generator,         G.Consonant_Generator,
                      G.Vowel_Generator,       G.Digit_Generator,        G.Symbol_Generator,
                      G.Simple_Upper_Generator, G.Simple_Lower_Generator, G.Simple_Digit_Generator};
}

// ---------------------------------------------------------------------------
// The entry and the dispatcher.

Generation_Result Generate_Password(Password_Kind Kind, std::int32_t Minimum_Entropy,
                                    bool Chunking) {
  Check_Kind(Kind);
  Check(Minimum_Entropy >= 1, "minimum entropy below 1");
  // Only the argument checks happen here; the group count that Generate_By_Kind returns is
  // dropped.
  Counted_Result Result = Generate_By_Kind(Kind, Minimum_Entropy, Chunking);
  return Generation_Result{std::move(Result.Password), Result.Entropy};
}

std::string Generate_Password_Text(Password_Kind Kind, std::int32_t Minimum_Entropy,
                                   bool Chunking) {
  // Only the text is kept; the credited entropy is dropped.
  return Generate_Password(Kind, Minimum_Entropy, Chunking).Password;
}

Counted_Result Generate_By_Kind(Password_Kind Kind, std::int32_t Minimum_Entropy,
                                bool Chunking) {
  using enum Password_Kind;
  Check_Kind(Kind);
  // Each family's generator is chosen by kind; the branches that use the minimum check it again
  // before their call.
  switch (Kind) {
    case NUMERIC:
    case ALLALPHA_NUMERIC:
    case PARTALPHA_NUMERIC:
    case PARTUPPER_NUMERIC:
    case ALLALPHA_NUMERIC_SYMBOLS:
    case PARTALPHA_NUMERIC_SYMBOLS:
    case PARTUPPER_NUMERIC_SYMBOLS:
      Check(Minimum_Entropy >= 1, "minimum entropy below 1");
      return Generate_Character_Set_Password(Kind, Minimum_Entropy, Chunking);

    case DRUNK_WALK_CAPITALS_NUMERIC_SYMBOLS:
    case DRUNK_WALK_CAPITALS_NUMERIC:
    case DRUNK_WALK_CAPITALS:
    {
      using drunk_walk::Requirement;
      Check(Minimum_Entropy >= 1, "minimum entropy below 1");
      // Capitals are always required; digits are required unless the kind is capitals only, and
      // symbols only for the kind that names them.
      const Requirement Digits = Kind == DRUNK_WALK_CAPITALS ? Requirement::NONE : Requirement::MUST;
      const Requirement Symbols =
          Kind == DRUNK_WALK_CAPITALS_NUMERIC_SYMBOLS ? Requirement::MUST : Requirement::NONE;
      Generation_Result Walk =
          drunk_walk::Generate_Drunk_Walk(Minimum_Entropy, Requirement::MUST, Digits, Symbols);
      // A drunk walk reports no group count, so the count is 0.
      return Counted_Result{std::move(Walk.Password), 0, Walk.Entropy};
    }

    case PASSPHRASE_EFF:
    case PASSPHRASE_ZYVEFF:
    case PASSPHRASE_PLUS_EFF:
    case PASSPHRASE_PLUS_ZYVEFF:
      Check(Minimum_Entropy >= 1, "minimum entropy below 1");
      // The word count of 1 is unused here, since the count is not fixed and follows from the
      // minimum.
      return Generate_Passphrase(Kind, false, Minimum_Entropy, 1,
                                 Kind == PASSPHRASE_PLUS_EFF || Kind == PASSPHRASE_PLUS_ZYVEFF);
    case PASSPHRASE_EFF_FIXED_4:
    case PASSPHRASE_ZYVEFF_FIXED_4:
      // Fixed kinds pass 1 as the minimum, which Generate_Passphrase ignores when the count is
      // fixed; the plain lists take four words and the plus kinds three.
      return Generate_Passphrase(Kind, true, 1, 4, false);
    case PASSPHRASE_PLUS_EFF_FIXED_3:
    case PASSPHRASE_PLUS_ZYVEFF_FIXED_3:
      return Generate_Passphrase(Kind, true, 1, 3, true);

    case CVC_FIXED_3:
    case CVC:
    case CVC_NUMERIC_SYMBOLS_FIXED_3:
    case CVC_NUMERIC_SYMBOLS: {
      Check(Minimum_Entropy >= 1, "minimum entropy below 1");
      // Entropy and Count start at zero because Generate_CVC adds to the values it is given.
      float Entropy = 0.0f;
      std::int32_t Count = 0;
      std::string Text = Generate_CVC(Kind, Minimum_Entropy, Entropy, Count);
      Check(Count >= 1, "no CVC group made");
      return Counted_Result{std::move(Text), Count, Entropy};
    }

    case SIMPLE_PASSWORD: {
      // The simple password has one fixed form and ignores Minimum_Entropy.
      Generation_Result Simple = Generate_Simple_Password(Chunking);
      return Counted_Result{std::move(Simple.Password), 0, Simple.Entropy};
    }
  }
  // Reached only for a value inside the range Check_Kind allows that no case names.
  throw failures::Program_Error("Shouldn't have got here.");
}

// ---------------------------------------------------------------------------
// Character-set passwords.

Chunk_Plan Chunk_Sizing(Password_Kind Kind, std::int32_t Group_Size, std::int32_t Minimum_Entropy) {
  // Chooses the group count N so that N groups of Group_Size picks reach the minimum, with a dash
  // between groups. Example with the 62-character set and a minimum of 128: groups of 3 give N = 8
  // and a length of 31, and groups of 4 give N = 6 and a length of 29.
  Check(Is_Character_Set_Kind(Kind), "not a character-set kind");
  Check(Group_Size >= 1, "group size below 1");
  Check(Minimum_Entropy >= 1, "minimum entropy below 1");
  const std::string& Alphabet = Character_Sets(Kind);
  Check(!Alphabet.empty(), "empty alphabet");
  const float B = Checked(Bits_For(static_cast<std::int64_t>(Alphabet.size())));
  // G x B is exact at extended precision; the quotient is rounded once.
  const std::int32_t N = Count_For(static_cast<long double>(Minimum_Entropy) /
                                   (static_cast<long double>(Group_Size) * B));
  // Computed in 64 bits so the product cannot wrap before it is checked against the int32 range.
  const std::int64_t Length = (static_cast<std::int64_t>(Group_Size) + 1) * N - 1;
  Check(Length <= std::numeric_limits<std::int32_t>::max(), "password length out of range");
  return Chunk_Plan{N, static_cast<std::int32_t>(Length)};
}

Counted_Result Generate_Character_Set_Password(Password_Kind Kind, std::int32_t Minimum_Entropy,
                                               bool Chunking, const Draw_Sources& Sources) {
  Check(Is_Character_Set_Kind(Kind), "not a character-set kind");
  Check(Minimum_Entropy >= 1, "minimum entropy below 1");
  const std::string& Alphabet = Character_Sets(Kind);
  Check(!Alphabet.empty(), "empty alphabet");

  // A generator of its own, keyed with the next 624 values of Sources.Random, draws every
  // character of this password.
  rng::Generator Local;
  rng::Seed_From(Local, Sources.Random);

  std::int32_t Groups;
  std::int32_t Group_Size;
  std::int32_t Length;
  float Per_Group;
  // Unchunked, each character is a group of one: 128 bits from 62 characters give 22 characters
  // credited at 22 x 5.954 bits.
  if (!Chunking) {
    const float B = Checked(Bits_For(static_cast<std::int64_t>(Alphabet.size())));
    Groups = Count_For(static_cast<long double>(Minimum_Entropy) / B);
    Group_Size = 1;
    Length = Groups;
    Per_Group = B;
  } else {
    const Chunk_Plan Three = Chunk_Sizing(Kind, 3, Minimum_Entropy);
    const Chunk_Plan Four = Chunk_Sizing(Kind, 4, Minimum_Entropy);
    // The shorter text wins; a tie goes to groups of 4.
    const bool Threes = Three.Length < Four.Length;
    Group_Size = Threes ? 3 : 4;
    Groups = Threes ? Three.Groups : Four.Groups;
    Length = Threes ? Three.Length : Four.Length;
    const float B = Checked(Bits_For(static_cast<std::int64_t>(Alphabet.size())));
    // The group's bits are the product rounded once, not a sum of three or four float additions.
    Per_Group = Checked(static_cast<float>(static_cast<long double>(Group_Size) * B));
  }

  // The text is prefilled with dashes, so in the chunked layout the separators are already in
  // place and only character positions are written; unchunked, Length equals Groups and every dash
  // is overwritten.
  std::string Text(static_cast<std::size_t>(Length), '-');
  std::size_t Position = 0;
  for (std::int32_t K = 1; K <= Groups; ++K) {
    for (std::int32_t I = 0; I < Group_Size; ++I) {
      Check(Position < Text.size(), "position outside the text");
      Text[Position++] = Pick(Alphabet, Local);
    }
    if (Chunking && K < Groups) ++Position;  // the dash is already in place
  }
  // Every position is written or stepped over: Groups x Group_Size characters, plus Groups - 1
  // dashes when chunked.
  Check(Position == Text.size(), "text not filled");

  // Credited as Groups times the per-group bits; in the groups-of-4 example, 6 x 23.817 gives
  // about 142.9.
  const float Entropy =
      Checked(static_cast<float>(static_cast<long double>(Groups) * Per_Group));
  return Counted_Result{std::move(Text), Groups, Entropy};
}

// ---------------------------------------------------------------------------
// CVC passwords.

std::string Generate_CVC(Password_Kind Kind, std::int32_t Minimum_Entropy, float& Entropy,
                         std::int32_t& Count, const Draw_Sources& Sources) {
  using enum Password_Kind;
  // Entropy and Count are in-out: the loop continues from the caller's values, so a fixed kind
  // makes only as many groups as bring Count to 3.
  Check_Kind(Kind);
  Check(Kind == CVC_FIXED_3 || Kind == CVC || Kind == CVC_NUMERIC_SYMBOLS_FIXED_3 ||
            Kind == CVC_NUMERIC_SYMBOLS,
        "not a CVC kind");
  const bool Fixed = Kind == CVC_FIXED_3 || Kind == CVC_NUMERIC_SYMBOLS_FIXED_3;
  // Only the mixed kinds replace the dash separator with a drawn digit or symbol.
  const bool Mixed_Separators = Kind == CVC_NUMERIC_SYMBOLS_FIXED_3 || Kind == CVC_NUMERIC_SYMBOLS;
  if (!Fixed) Check(Minimum_Entropy >= 1, "minimum entropy below 1");
  Check(Count >= 0, "negative group count");

  // Each round is one level of the natural recursion: test the stop rule,
  // make a group, credit it, then its separator. The first group made has no
  // separator and goes to the end of the text; every later group is followed
  // by its own separator, in the order made.
  std::string Body;
  std::string First_Group;
  for (;;) {
    // The caller's Entropy must already be a finite number.
    Checked(Entropy);
    // The minimum is compared as the whole number it is: rounded to a float,
    // a minimum above 2^24 could be taken as reached one short of it.
    if (Fixed ? Count >= 3
              : static_cast<double>(Entropy) >= static_cast<double>(Minimum_Entropy))
      break;
    // Far beyond 2^27 bits a group's credits round away in the 32-bit sum;
    // the minimum could then never be reached.
    const float Before = Entropy;

    char Group[3];
    // Each group is consonant, vowel, consonant, with both consonants drawn in turn from the one
    // consonant generator.
    Group[0] = Pick(Consonant_Set, Sources.Consonant_Generator);
    Group[1] = Pick(Vowel_Set, Sources.Vowel_Generator);
    Group[2] = Pick(Consonant_Set, Sources.Consonant_Generator);
    // A group earns twice the consonant bits plus the vowel bits; a plain dash separator earns
    // nothing.
    Credit(Entropy, 2.0f * Consonant_Bits);
    Credit(Entropy, Vowel_Bits);
    Check(Count < std::numeric_limits<std::int32_t>::max(), "group count out of range");
    ++Count;

    if (Count == 1) {
      // The first group is held apart and skips both the separator and the growth check.
      First_Group.assign(Group, 3);
      continue;
    }
    char Separator = '-';
    if (Mixed_Separators) {
      // Separators alternate starting with a digit: the second group gets a digit, the third a
      // symbol, the fourth a digit, and so on.
      if (Count % 2 == 0) {
        Separator = Pick(Digit_Set, Sources.Digit_Generator);
        Credit(Entropy, Digit_Bits);
      } else {
        Separator = Pick(Symbol_Set, Sources.Symbol_Generator);
        Credit(Entropy, Symbol_Bits);
      }
    }
    Body.append(Group, 3);
    Body.push_back(Separator);
    Check(Fixed || Entropy > Before, "minimum entropy beyond what the account can reach");
  }
  // Example with groups A, B and C made in that order and plain dashes: Body holds B- then C-, so
  // the text is B-C-A.
  return Body + First_Group;
}

// ---------------------------------------------------------------------------
// The simple password.

Generation_Result Generate_Simple_Password(bool Chunking, const Draw_Sources& Sources) {
  // Ten characters; when chunked, two dashes bring the length to twelve.
  const std::size_t Length = Chunking ? 12 : 10;

  // Two picks among 22, five among 17, two among 7 and one among 13, summed
  // exactly and rounded once; the arrangement and the dashes earn nothing.
  const float Entropy = Checked(static_cast<float>(
      2.0L * Simple_Upper_Bits + 5.0L * Simple_Lower_Bits + 2.0L * Simple_Digit_Bits + Symbol_Bits));

  // The ten picks are made in a fixed order of sets (two capitals, five small letters, two digits,
  // one symbol), and the shuffle below decides their places.
  std::vector<char> Pool;
  Pool.reserve(10);
  for (int I = 0; I < 2; ++I) Pool.push_back(Pick(Simple_Upper_Set, Sources.Simple_Upper_Generator));
  for (int I = 0; I < 5; ++I) Pool.push_back(Pick(Simple_Lower_Set, Sources.Simple_Lower_Generator));
  for (int I = 0; I < 2; ++I) Pool.push_back(Pick(Simple_Digit_Set, Sources.Simple_Digit_Generator));
  Pool.push_back(Pick(Symbol_Set, Sources.Symbol_Generator));

  // Layout xxxx-xx-xxxx when chunked: the dashes are in place before the
  // picks, which step over them.
  std::string Text(Length, '-');
  std::size_t Position = 0;
  while (!Pool.empty()) {
    rng::Generator Per_Pick;  // a fresh generator for every pick, the last one included
    // Each fresh generator takes 624 master values, so the shuffle takes ten keys' worth; the last
    // pick has one candidate, and Draw takes no output for it.
    rng::Seed_From(Per_Pick, Sources.Random);
    const std::uint32_t Index = rng::Draw(Per_Pick, static_cast<std::uint32_t>(Pool.size()));
    Check(Index >= 1 && Index <= Pool.size() && Position < Length, "pick out of range");
    Text[Position++] = Pool[Index - 1];
    // Erasing keeps the remaining picks in order, so each draw is among those still left.
    Pool.erase(Pool.begin() + (Index - 1));
    // After the fourth character Position steps from 4 to 5, and after the sixth from 7 to 8,
    // leaving dashes at 4 and 7.
    if (Chunking && (Position == 4 || Position == 7)) ++Position;
  }
  return Generation_Result{std::move(Text), Entropy};
}

// ---------------------------------------------------------------------------
// Passphrases.

namespace {

// Each passphrase kind maps to the EFF list or the long list; any other kind is a program error.
const eff_wordlist::Word_List& List_For(Password_Kind Kind) {
  using enum Password_Kind;
  switch (Kind) {
    case PASSPHRASE_EFF:
    case PASSPHRASE_EFF_FIXED_4:
    case PASSPHRASE_PLUS_EFF:
    case PASSPHRASE_PLUS_EFF_FIXED_3:
      return eff_wordlist::EFF_Words();
    case PASSPHRASE_ZYVEFF:
    case PASSPHRASE_ZYVEFF_FIXED_4:
    case PASSPHRASE_PLUS_ZYVEFF:
    case PASSPHRASE_PLUS_ZYVEFF_FIXED_3:
      return long_wordlist::Long_Words();
    default:
      throw failures::Program_Error("Shouldn't have got here.");
  }
}

std::int64_t Length_Of(const eff_wordlist::Word_List& List) {
  // The range is inclusive: First 1 and Last 100 give 100 words. An empty or reversed range
  // raises.
  Check(List.First() >= 1 && List.Last() >= List.First(), "empty word list");
  return static_cast<std::int64_t>(List.Last()) - List.First() + 1;
}

}  // namespace

Counted_Result Generate_Passphrase(Password_Kind Kind, bool Fixed_Count,
                                   std::int32_t Minimum_Entropy, std::int32_t Word_Count,
                                   bool Plus, const Draw_Sources& Sources) {
  const eff_wordlist::Word_List& List = List_For(Kind);
  const float Bits_Per_Word = Checked(Bits_For(Length_Of(List)));
  std::int32_t Words;
  // A fixed count ignores the minimum; otherwise the word count is the minimum over the bits per
  // word, rounded up.
  if (Fixed_Count) {
    Check(Word_Count >= 1, "word count below 1");
    Words = Word_Count;
  } else {
    Check(Minimum_Entropy >= 1, "minimum entropy below 1");
    Words = Count_For(static_cast<long double>(Minimum_Entropy) / Bits_Per_Word);
  }
  // A fresh generator keyed from Sources.Random draws the words; the coins and the separator picks
  // come from the shared per-purpose generators.
  rng::Generator Word_Generator;
  rng::Seed_From(Word_Generator, Sources.Random);
  return Build_Passphrase(List, Words, Plus, Word_Generator, Sources);
}

Counted_Result Build_Passphrase(const eff_wordlist::Word_List& List, std::int32_t Words, bool Plus,
                                rng::Output_Source& Word_Generator, const Draw_Sources& Sources) {
  Check(Words >= 1, "word count below 1");
  const std::int64_t Length = Length_Of(List);
  const float Bits_Per_Word = Checked(Bits_For(Length));
  // Only the words count towards the minimum; the plus form's capitals and
  // separators are credited on top.
  float Entropy = Checked(static_cast<float>(static_cast<long double>(Words) * Bits_Per_Word));

  enum Separators { NONE_YET, ONLY_DIGITS, ONLY_SYMBOLS, BOTH };
  bool Capital_Used = false;
  Separators Used = NONE_YET;
  std::string Text;

  for (std::int32_t I = 1; I <= Words; ++I) {
    // Draw gives 1 to Length, so the index runs from First to Last.
    const auto Index = static_cast<std::int32_t>(
        List.First() - 1 + static_cast<std::int64_t>(rng::Draw(Word_Generator, static_cast<std::uint32_t>(Length))));
    std::string Word(List.Word(Index));
    // Plain form: the words are joined by single spaces, and nothing else is drawn or credited.
    if (!Plus) {
      Text += Word;
      if (I < Words) Text += ' ';
      continue;
    }

    bool Capitalise;
    // Every word but the last flips a coin worth one bit; the last flips only if a capital has
    // already appeared, otherwise it is capitalised without credit, so a plus passphrase always
    // has at least one capital.
    if (I < Words || Capital_Used) {
      Capitalise = rng::Draw_Coin(Sources.Coin_Generator);
      Credit(Entropy, 1.0f);
    } else {
      Capitalise = true;  // the last word, and no capital yet: no coin, no credit
    }
    if (Capitalise) {
      Check(!Word.empty(), "empty word");
      // Only the first byte is mapped, by misc's rules, so a leading Latin-1 small letter is
      // raised too.
      Word[0] = misc::To_Upper(std::string_view(Word).substr(0, 1))[0];
      Capital_Used = true;
    }
    Text += Word;
    if (I == Words) break;

    bool Digit;
    // The separator before the last word is forced to the kind not yet used, so three or more
    // words always get both a digit and a symbol; with two words, the coin decides the one
    // separator.
    if (I == Words - 1 && Used == ONLY_DIGITS) {
      Digit = false;
    } else if (I == Words - 1 && Used == ONLY_SYMBOLS) {
      Digit = true;
    } else {
      Digit = rng::Draw_Coin(Sources.Coin_Generator);  // never credited
    }
    if (Digit) {
      // Used records which separator kinds have appeared so far, feeding the forced choice above.
      Used = (Used == NONE_YET || Used == ONLY_DIGITS) ? ONLY_DIGITS : BOTH;
      Credit(Entropy, Digit_Bits);
      Text += Pick(Digit_Set, Sources.Digit_Generator);
    } else {
      Used = (Used == NONE_YET || Used == ONLY_SYMBOLS) ? ONLY_SYMBOLS : BOTH;
      Credit(Entropy, Symbol_Bits);
      Text += Pick(Symbol_Set, Sources.Symbol_Generator);
    }
  }
  // The count returned is the number of words.
  return Counted_Result{std::move(Text), Words, Entropy};
}

}  // namespace drelt
