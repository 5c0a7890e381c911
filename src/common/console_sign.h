// The notice sign as the console shows it.
#pragma once

#include <string>

namespace console_sign {

// One byte, 0xB8: the circled C of console code page 850 (Latin-1 has it at
// 0xA9, where code page 850 shows something else).
std::string Notice_Sign();

}  // namespace console_sign
