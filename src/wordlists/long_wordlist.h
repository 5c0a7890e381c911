// The long passphrase word list: the 7,776 EFF words and 15,602 more, 23,378
// in all, ordered by their letters with capitals lowered and hyphens ignored.
#pragma once

#include "wordlists/eff_wordlist.h"

namespace long_wordlist {

// Makes Long_Words available; calling it again does nothing.
void Start_Up();

// Reading it before Start_Up raises failures::Program_Error.
const eff_wordlist::Word_List& Long_Words();

}  // namespace long_wordlist
