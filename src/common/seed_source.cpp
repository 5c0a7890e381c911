#include "common/seed_source.h"

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>

#if defined(_WIN32)
#include <windows.h>
#include <bcrypt.h>
#else
#include <sys/random.h>
#endif

namespace seed_source {
namespace {

#if defined(_WIN32)

// The system-preferred generator needs no algorithm handle and fills the
// whole buffer in one call, or fails.
void Fill_From_System(unsigned char* Buffer, std::size_t Length) {
  const NTSTATUS Status = BCryptGenRandom(nullptr, Buffer, static_cast<ULONG>(Length),
                                          BCRYPT_USE_SYSTEM_PREFERRED_RNG);
  if (Status != 0) {
    char Code[16];
    std::snprintf(Code, sizeof Code, "0x%08lX", static_cast<unsigned long>(Status));
    throw Unavailable(std::string("the system's random number generator failed: status ") + Code);
  }
}

#else

void Fill_From_System(unsigned char* Buffer, std::size_t Length) {
  // getrandom may return fewer bytes than asked or be interrupted; keep
  // reading in bounded chunks until the buffer is full.
  constexpr std::size_t Chunk = 256;
  std::size_t Done = 0;
  while (Done < Length) {
    const std::size_t Want = Length - Done < Chunk ? Length - Done : Chunk;
    const ssize_t Got = getrandom(Buffer + Done, Want, 0);
    if (Got < 0) {
      if (errno == EINTR) continue;
      throw Unavailable(std::string("the system's random source failed: ") + std::strerror(errno));
    }
    if (Got == 0) throw Unavailable("the system's random source returned no data");
    Done += static_cast<std::size_t>(Got);
  }
}

#endif

}  // namespace

Key Initial_Seed() {
  unsigned char Bytes[sizeof(Key)];
  Fill_From_System(Bytes, sizeof Bytes);
  Key Result;
  std::memcpy(Result.data(), Bytes, sizeof Bytes);
  return Result;
}

}  // namespace seed_source
