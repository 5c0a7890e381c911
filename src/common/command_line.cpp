/*
 * Keeps main's argument count and vector in file-scope state set by Set, then hands out the
 * arguments by number from 1, skipping the program's name at index 0.
 */
#include "common/command_line.h"

#include "common/failures.h"

namespace command_line {
namespace {

// Zero and null until Set runs, so before that Argument fails its range check for every number.
std::int32_t Count = 0;
const char* const* Vector = nullptr;

}  // namespace

void Set(int Argument_Count_With_Program, const char* const* Argument_Vector) {
  failures::Check(Argument_Count_With_Program >= 0, "negative argument count");
  failures::Check(Argument_Count_With_Program == 0 || Argument_Vector != nullptr,
                  "missing argument vector");
  // The program's own name, when the platform gives one, is not an argument.
  Count = Argument_Count_With_Program > 0 ? Argument_Count_With_Program - 1 : 0;
  Vector = Argument_Vector;
}

std::int32_t Argument_Count() { return Count; }

std::string_view Argument(std::int32_t Number) {
  // With Count 2, only numbers 1 and 2 pass, and they map straight to Vector[1] and Vector[2].
  failures::Check(Number >= 1 && Number <= Count, "argument number out of range");
  const char* Text = Vector[Number];
  failures::Check(Text != nullptr, "missing argument text");
  return Text;
}

}  // namespace command_line
