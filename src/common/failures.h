// The program's two kinds of failure. Neither is caught inside the program
// (the number reading of the command line aside); main reports whatever
// escapes on standard error and exits with status 1.
#pragma once

#include <stdexcept>
#include <string>

namespace failures {

// A broken check: an argument, index, range or computed value outside what
// is allowed.
class Constraint_Error : public std::logic_error {
 public:
  explicit Constraint_Error(const std::string& What) : std::logic_error(What) {}
};

// A case the code treats as impossible.
class Program_Error : public std::logic_error {
 public:
  explicit Program_Error(const std::string& What) : std::logic_error(What) {}
};

// Raises Constraint_Error with What.
[[noreturn]] void Raise_Constraint_Error(const char* What);

// Raises Constraint_Error with What unless Condition holds. Inline, so that a
// check inside a hot loop costs a compare and a branch, not a call.
inline void Check(bool Condition, const char* What) {
  if (!Condition) [[unlikely]] Raise_Constraint_Error(What);
}

}  // namespace failures
