// Password kinds, the generation entry and the generators of every kind but
// the drunk walk (which lives in drunk_walk).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/rng.h"
#include "wordlists/eff_wordlist.h"

namespace drelt {

enum class Password_Kind : std::uint8_t {
  NUMERIC,
  ALLALPHA_NUMERIC,
  PARTALPHA_NUMERIC,
  PARTUPPER_NUMERIC,
  ALLALPHA_NUMERIC_SYMBOLS,
  PARTALPHA_NUMERIC_SYMBOLS,
  PARTUPPER_NUMERIC_SYMBOLS,
  DRUNK_WALK_CAPITALS_NUMERIC_SYMBOLS,
  DRUNK_WALK_CAPITALS_NUMERIC,
  DRUNK_WALK_CAPITALS,
  PASSPHRASE_EFF,
  PASSPHRASE_ZYVEFF,
  PASSPHRASE_EFF_FIXED_4,
  PASSPHRASE_ZYVEFF_FIXED_4,
  CVC_FIXED_3,
  CVC,
  CVC_NUMERIC_SYMBOLS_FIXED_3,
  CVC_NUMERIC_SYMBOLS,
  SIMPLE_PASSWORD,
  PASSPHRASE_PLUS_EFF,
  PASSPHRASE_PLUS_ZYVEFF,
  PASSPHRASE_PLUS_EFF_FIXED_3,
  PASSPHRASE_PLUS_ZYVEFF_FIXED_3,
};
constexpr int Kind_Count = 23;

struct Generation_Result {
  std::string Password;
  float Entropy;  // the bits the generator credited
};

// What a generator counted as it built the text: characters (or groups when
// chunked), words, or CVC groups. Kinds that count nothing leave 0.
struct Counted_Result {
  std::string Password;
  std::int32_t Count;
  float Entropy;
};

// Builds the character sets and bits constants and seeds the eight
// per-purpose generators from the master generator. Runs after rng's start-up.
void Start_Up();

// The public entry. Raises failures::Constraint_Error, before anything is
// drawn, for a kind above 22 or a minimum entropy below 1.
Generation_Result Generate_Password(Password_Kind Kind, std::int32_t Minimum_Entropy,
                                    bool Chunking);

// The same entry returning only the password text.
std::string Generate_Password_Text(Password_Kind Kind, std::int32_t Minimum_Entropy,
                                   bool Chunking);

// ---------------------------------------------------------------------------
// The parts below are internal to the generators; they are declared here so
// the tests can reach them.

Counted_Result Generate_By_Kind(Password_Kind Kind, std::int32_t Minimum_Entropy,
                                bool Chunking);

// The alphabet of a character-set kind (0 to 6); the empty text otherwise.
const std::string& Character_Sets(Password_Kind Kind);

inline constexpr std::string_view Digit_Set = "0123456789";
inline constexpr std::string_view Vowel_Set = "aeiouAEIOU";
inline constexpr std::string_view Consonant_Set = "bcdfghjklmnpqrstvwxyzBCDFGHJKLMNPQRTVWXYZ";
inline constexpr std::string_view Symbol_Set = "+=/@!$%&*?<>\xA3";
inline constexpr std::string_view Simple_Upper_Set = "ACDEFGHJKLMNPQRTUVWXYZ";
inline constexpr std::string_view Simple_Lower_Set = "abdefghjkmnqrtvwy";
inline constexpr std::string_view Simple_Digit_Set = "2345689";

// log2 of each set's length as the nearest 32-bit float; set by Start_Up.
extern float Consonant_Bits;
extern float Vowel_Bits;
extern float Digit_Bits;
extern float Symbol_Bits;
extern float Simple_Upper_Bits;
extern float Simple_Lower_Bits;
extern float Simple_Digit_Bits;

// log2 N formed at extended precision and rounded once to a 32-bit float.
float Bits_For(std::int64_t N);

// Where the generators take their random choices from: the master generator
// and the eight per-purpose generators, or scripted stand-ins in tests.
struct Draw_Sources {
  rng::Value_Source& Random;
  rng::Output_Source& Coin_Generator;
  rng::Output_Source& Consonant_Generator;
  rng::Output_Source& Vowel_Generator;
  rng::Output_Source& Digit_Generator;
  rng::Output_Source& Symbol_Generator;
  rng::Output_Source& Simple_Upper_Generator;
  rng::Output_Source& Simple_Lower_Generator;
  rng::Output_Source& Simple_Digit_Generator;
};

// The master generator and the eight per-purpose generators of Start_Up.
Draw_Sources Shared_Sources();

struct Chunk_Plan {
  std::int32_t Groups;
  std::int32_t Length;  // characters, the dashes between groups included
};

Chunk_Plan Chunk_Sizing(Password_Kind Kind, std::int32_t Group_Size, std::int32_t Minimum_Entropy);

Counted_Result Generate_Character_Set_Password(Password_Kind Kind, std::int32_t Minimum_Entropy,
                                               bool Chunking,
                                               const Draw_Sources& Sources = Shared_Sources());

// Adds CVC groups until the kind's stop rule holds, updating Entropy and
// Count as it goes; returns the text.
std::string Generate_CVC(Password_Kind Kind, std::int32_t Minimum_Entropy, float& Entropy,
                         std::int32_t& Count, const Draw_Sources& Sources = Shared_Sources());

Generation_Result Generate_Simple_Password(bool Chunking,
                                           const Draw_Sources& Sources = Shared_Sources());

Counted_Result Generate_Passphrase(Password_Kind Kind, bool Fixed_Count,
                                   std::int32_t Minimum_Entropy, std::int32_t Word_Count,
                                   bool Plus, const Draw_Sources& Sources = Shared_Sources());

// The passphrase of Words words from List once the count is settled; word
// indices come from Word_Generator, coins, digits and symbols from Sources.
Counted_Result Build_Passphrase(const eff_wordlist::Word_List& List, std::int32_t Words, bool Plus,
                                rng::Output_Source& Word_Generator, const Draw_Sources& Sources);

}  // namespace drelt
