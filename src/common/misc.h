// Small operations on 8-bit texts. Each takes its text by value and returns a
// new one; Latin-1 letters are mapped as well as a to z.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace misc {

// a-z to A-Z; 0xE0-0xFE to 0xC0-0xDE except 0xF7. Every other byte unchanged.
std::string To_Upper(std::string_view Text);

// A-Z to a-z; 0xC0-0xDE to 0xE0-0xFE except 0xD7. Every other byte unchanged.
std::string To_Lower(std::string_view Text);

// Only the space character is a blank for the trims.
std::string Trim_Leading(std::string_view Text);
std::string Trim_Trailing(std::string_view Text);
std::string Trim_Both(std::string_view Text);

// Brings Text up to Width characters with Pad_Character, in front when
// Pad_Left, else behind; a longer text comes back unchanged. Width below 1
// raises failures::Constraint_Error.
std::string Pad_To_Width(std::string_view Text, std::int32_t Width, bool Pad_Left,
                         char Pad_Character);

}  // namespace misc
