#include "wordlists/eff_wordlist.h"

#include <string>

#include "common/failures.h"

namespace eff_wordlist {

// Generated at build time from eff_large.txt.
namespace built_in {
extern const Word_List List;
}

namespace {
bool Started = false;
}  // namespace

std::string_view Word_List::Word(std::int32_t Index) const {
  if (Index < First() || Index > Last()) {
    throw failures::Constraint_Error("word index " + std::to_string(Index) +
                                     " outside " + std::to_string(First()) +
                                     " .. " + std::to_string(Last()));
  }
  const std::uint32_t Begin = Ends_[Index - 1];
  return std::string_view(Characters_ + Begin, Ends_[Index] - Begin);
}

// The words are constant data that the compiler has laid out already, so
// there is nothing to build; start-up only opens the list to its readers.
void Start_Up() { Started = true; }

const Word_List& EFF_Words() {
  if (!Started) {
    throw failures::Program_Error("EFF word list read before start-up");
  }
  return built_in::List;
}

}  // namespace eff_wordlist
