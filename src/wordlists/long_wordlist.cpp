#include "wordlists/long_wordlist.h"

#include "common/failures.h"

namespace long_wordlist {

// Generated at build time from long_list.txt.
namespace built_in {
extern const eff_wordlist::Word_List List;
}

namespace {
bool Started = false;
}  // namespace

// As for the EFF list: the words are constant data, ready before start-up.
void Start_Up() { Started = true; }

const eff_wordlist::Word_List& Long_Words() {
  if (!Started) {
    throw failures::Program_Error("long word list read before start-up");
  }
  return built_in::List;
}

}  // namespace long_wordlist
