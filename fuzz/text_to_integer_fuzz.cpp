// Fuzz target: the number scanner of the command line. Any bytes are one
// argument's text. The scanner must neither crash nor hang, and its answer
// must agree with the slow reading of reference_number.h.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "common/text_to_integer.h"
#include "reference_number.h"

namespace {

const char* Name(text_to_integer::Outcome Status) {
  switch (Status) {
    case text_to_integer::Outcome::REFUSED:
      return "refused";
    case text_to_integer::Outcome::OUT_OF_RANGE:
      return "out of range";
    case text_to_integer::Outcome::NUMBER:
      return "number";
  }
  return "?";
}

const char* Name(reference_number::Outcome Status) {
  switch (Status) {
    case reference_number::Outcome::REFUSED:
      return "refused";
    case reference_number::Outcome::OUT_OF_RANGE:
      return "out of range";
    case reference_number::Outcome::NUMBER:
      return "number";
  }
  return "?";
}

bool Same(text_to_integer::Outcome A, reference_number::Outcome B) {
  return std::string_view(Name(A)) == Name(B);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  const std::string_view Text(reinterpret_cast<const char*>(Data), Size);
  const text_to_integer::Scan_Result Got = text_to_integer::Scan(Text);
  const reference_number::Reading Expected = reference_number::Read(Text);

  const bool Agree = Same(Got.Status, Expected.Status) &&
                     static_cast<std::int64_t>(Got.Value) == Expected.Value;
  if (!Agree) {
    std::fprintf(stderr, "scanner: %s %ld, reference: %s %ld\n", Name(Got.Status),
                 static_cast<long>(Got.Value), Name(Expected.Status),
                 static_cast<long>(Expected.Value));
    std::abort();
  }
  return 0;
}
