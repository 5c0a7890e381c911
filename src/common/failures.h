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

// Raises Constraint_Error with What unless Condition holds.
void Check(bool Condition, const char* What);

}  // namespace failures
