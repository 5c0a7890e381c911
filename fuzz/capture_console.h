// An in-memory console for the fuzz target of the command-line driver. It
// takes the place of the console unit: what the driver puts is held, and
// Finish turns it into the bytes the program would write (by the console
// unit's own text-mode conversion) and keeps them for the target to check,
// instead of writing and closing standard output.
#pragma once

#include <string>

namespace capture_console {

// Forgets what was put and written, and opens the console again.
void Reset();

// The bytes that the last Finish gave out.
const std::string& Written();

}  // namespace capture_console
