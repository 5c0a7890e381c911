#include "common/console.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#endif

namespace console {
namespace {

// Where CR LF comes from. Here this layer makes it and hands the bytes to
// standard output unchanged; a C runtime that writes standard output in text
// mode makes it by itself, and there this switch must be false.
#if defined(_WIN32)
constexpr bool Own_Text_Mode = false;
#else
constexpr bool Own_Text_Mode = true;
#endif

std::string& Pending() {
  static std::string Buffer;
  return Buffer;
}

bool& Closed() {
  static bool Flag = false;
  return Flag;
}

std::string Reason(const char* What, int Error) {
  std::string Text = "cannot ";
  Text += What;
  Text += " standard output";
  if (Error != 0) {
    Text += ": ";
    Text += std::strerror(Error);
  }
  return Text;
}

// Writes everything put so far and closes the stream; returns the failure,
// or the empty text when all went out.
std::string Write_And_Close() {
  if (Closed()) return "standard output is already closed";
  Closed() = true;
  const std::string Bytes = Own_Text_Mode ? To_Text_Mode(Pending()) : Pending();
  Pending().clear();

  std::string Failure;
#if defined(_WIN32)
  // The runtime's text mode makes each CR LF there (it is the default; make
  // sure of it).
  if (const int Descriptor = _fileno(stdout); Descriptor >= 0) _setmode(Descriptor, _O_TEXT);
#endif
  errno = 0;
  if (!Bytes.empty() && std::fwrite(Bytes.data(), 1, Bytes.size(), stdout) != Bytes.size())
    Failure = Reason("write", errno);
  errno = 0;
  if (Failure.empty() && std::fflush(stdout) != 0) Failure = Reason("write", errno);
  if (Failure.empty() && std::ferror(stdout)) Failure = Reason("write", 0);
  // Closing is the last chance for the system to report a lost write.
  errno = 0;
  if (std::fclose(stdout) != 0 && Failure.empty()) Failure = Reason("close", errno);
  return Failure;
}

}  // namespace

void Put(std::string_view Text) { Pending() += Text; }

void Put_Line(std::string_view Text) {
  Pending() += Text;
  Pending() += '\n';
}

void New_Line() { Pending() += '\n'; }

std::string To_Text_Mode(std::string_view Text) {
  std::string Result;
  Result.reserve(Text.size() + Text.size() / 16 + 2);
  for (const char C : Text) {
    if (C == '\n') Result += '\r';
    Result += C;
  }
  return Result;
}

void Finish() {
  const std::string Failure = Write_And_Close();
  if (!Failure.empty()) throw Output_Error(Failure);
}

void Finish_Anyway() noexcept {
  try {
    if (!Closed()) (void)Write_And_Close();
  } catch (...) {
    // Memory ran out while the bytes were prepared; the run's own failure
    // is the one to report.
  }
}

}  // namespace console
