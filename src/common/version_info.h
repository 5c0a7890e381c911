// The release's number and the years of its notice, as shown in the banner.
#pragma once

#include <string>

namespace version_info {

// "1.5.0"
std::string Release_Number();

// "2018-20"
std::string Notice_Years();

}  // namespace version_info
