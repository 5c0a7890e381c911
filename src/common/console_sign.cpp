/*
 * Supplies the one-byte notice sign for the console form of the banner.
 */
#include "common/console_sign.h"

namespace console_sign {

std::string Notice_Sign() { return std::string(1, '\xB8'); }

}  // namespace console_sign
