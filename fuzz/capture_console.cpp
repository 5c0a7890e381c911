#include "capture_console.h"

#include "common/console.h"

// The console unit's own conversion; run.sh compiles console.cpp with its
// namespace renamed to this, so that only the writing is replaced.
namespace vux_real_console {
std::string To_Text_Mode(std::string_view Text);
}

namespace {

std::string Pending;
std::string Out;
bool Closed = false;

}  // namespace

namespace capture_console {

void Reset() {
  Pending.clear();
  Out.clear();
  Closed = false;
}

const std::string& Written() { return Out; }

}  // namespace capture_console

namespace console {

void Put(std::string_view Text) { Pending += Text; }

void Put_Line(std::string_view Text) {
  Pending += Text;
  Pending += '\n';
}

void New_Line() { Pending += '\n'; }

std::string To_Text_Mode(std::string_view Text) { return vux_real_console::To_Text_Mode(Text); }

void Finish() {
  if (Closed) throw Output_Error("standard output is already closed");
  Closed = true;
  Out = To_Text_Mode(Pending);
  Pending.clear();
}

void Finish_Anyway() noexcept {
  try {
    if (!Closed) Finish();
  } catch (...) {
  }
}

}  // namespace console
