// The release banner.
#pragma once

#include <string>

namespace drelt_common {

// Eight lines separated by line feeds, with no line feed after the last and
// no carriage return anywhere. Console selects the console's notice sign
// (0xB8); otherwise the Latin-1 sign (0xA9) is used. The two forms differ in
// that one byte only.
std::string Banner(bool Console);

}  // namespace drelt_common
