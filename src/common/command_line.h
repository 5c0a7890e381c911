// The process's arguments as the platform delivered them to main.
#pragma once

#include <cstdint>
#include <string_view>

namespace command_line {

// Called once by main with its own argc and argv, before anything reads the
// arguments. The texts must live until the process ends (main's do).
void Set(int Argument_Count_With_Program, const char* const* Argument_Vector);

// How many arguments follow the program's name.
std::int32_t Argument_Count();

// The text of argument Number, counting from 1. Raises
// failures::Constraint_Error when there is no such argument.
std::string_view Argument(std::int32_t Number);

}  // namespace command_line
