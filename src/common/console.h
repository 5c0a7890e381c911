// Standard output in text mode: every line end goes out as CR LF and every
// other byte passes unchanged. What is put is held in a buffer until Finish,
// which writes it and checks that all of it arrived.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace console {

// Standard output could not be written or closed.
class Output_Error : public std::runtime_error {
 public:
  explicit Output_Error(const std::string& What) : std::runtime_error(What) {}
};

void Put(std::string_view Text);
void Put_Line(std::string_view Text);  // Text, then a line end
void New_Line();

// The bytes that Text becomes in text mode: each line feed becomes CR LF.
std::string To_Text_Mode(std::string_view Text);

// Writes what was put, flushes and closes standard output. Raises
// Output_Error if any byte could not be written or the close failed. After
// it, nothing more may be put.
void Finish();

// As Finish, but silent: for a run that is already ending with a failure of
// its own, so that what was put before the failure still goes out.
void Finish_Anyway() noexcept;

}  // namespace console
