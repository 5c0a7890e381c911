// Starts the built program as a user would and collects what it writes.
//
// The program is VUX_E2E_PROGRAM from the environment when set, else the
// one this build made. VUX_E2E_LAUNCHER, when set, is a command (words
// separated by blanks) put in front of it, e.g. "wine" for a Windows build.
#pragma once

#include <string>
#include <vector>

namespace child_process {

// Where the program's standard output goes.
enum class Output_To { PIPE, DEV_FULL, CLOSED };

struct Outcome {
  std::string Output;  // standard output, when Output_To is PIPE
  std::string Errors;  // standard error
  int Exit_Status;     // -1 when the program did not exit normally
};

// Runs the program with Arguments (besides its name), standard input from
// /dev/null. Raises std::runtime_error when it cannot be started.
// Wrapper, when not empty, is a program put in front of the program itself
// (after any launcher), which it starts with the arguments.
Outcome Run(const std::vector<std::string>& Arguments, Output_To Where = Output_To::PIPE,
            const std::string& Wrapper = "");

}  // namespace child_process
