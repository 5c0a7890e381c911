/*
 * Returns the release number and the notice years as fixed texts.
 */
#include "common/version_info.h"

namespace version_info {

std::string Release_Number() { return "1.5.0"; }

std::string Notice_Years() { return "2018-20"; }

}  // namespace version_info
