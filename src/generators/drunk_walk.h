// Pronounceable "drunk walk" passwords: syllables of a consonant group and a
// vowel group, some in capitals, with a digit or symbol in front of every
// syllable after the first. Every chosen group is filed into its class's queue
// at a random position, and the text is assembled from the queues at the end.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "common/rng.h"
#include "generators/drelt.h"

namespace drunk_walk {

// How a class of characters is used.
enum class Requirement : std::uint8_t { NONE, MAY, MUST };

// What the two-way decisions are credited with; the coins themselves are fair.
inline constexpr float Consonant_Start_Probability = 0.7f;
inline constexpr float Full_Capital_Probability = 0.8f;

// Builds the nine tables. Runs once, after rng's start-up and before the word
// lists and drelt; a second call changes nothing.
void Start_Up();

// Adds syllables until the credited entropy reaches Minimum_Entropy and, with
// symbols, at least two (else, with capitals, one) syllables follow the first.
// Every random value comes from Source. Raises failures::Constraint_Error for
// a requirement outside NONE..MUST, a minimum below 1, or a minimum beyond
// the largest value the 32-bit account can reach (2^27 bits).
drelt::Generation_Result Generate_Drunk_Walk(std::int32_t Minimum_Entropy, Requirement Capitals,
                                             Requirement Digits, Requirement Symbols,
                                             rng::Value_Source& Source = rng::Master());

// The tables, read-only, each entry at index position - 1; empty before
// Start_Up. The joined tables hold their two parts in order.
std::span<const std::string> Walk_Vowels_1();
std::span<const std::string> Walk_Vowels_2();
std::span<const std::string> Walk_Vowels();
std::span<const std::string> Walk_Consonants_1();
std::span<const std::string> Walk_Consonants_2();
std::span<const std::string> Walk_Consonants();
std::span<const std::string> Walk_Digits();
std::span<const std::string> Walk_Symbols();
std::span<const std::string> Walk_Separators();

}  // namespace drunk_walk
