// Runs a program with the getrandom system call refused (ENOSYS), as on a
// system whose secure random source cannot deliver:
//   without_getrandom PROGRAM [ARGUMENTS...]
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>

// Installs a seccomp filter on this process that refuses getrandom and nothing else, then replaces
// the process with PROGRAM, which inherits the filter. Usage and setup failures return 2.
int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: without_getrandom PROGRAM [ARGUMENTS...]\n");
    return 2;
  }
#if defined(__x86_64__)
  constexpr unsigned Architecture = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
  constexpr unsigned Architecture = AUDIT_ARCH_AARCH64;
#else
#error "no seccomp architecture for this machine"
#endif
  // The architecture is checked first. A call made under a foreign architecture jumps to ALLOW,
  // because its number could mean a different call. For the matching architecture the syscall
  // number is loaded, and only getrandom returns ENOSYS as its errno.
  sock_filter Filter[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, Architecture, 1, 0),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_getrandom, 0, 1),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (ENOSYS & SECCOMP_RET_DATA)),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  sock_fprog Program{static_cast<unsigned short>(sizeof Filter / sizeof Filter[0]), Filter};
  // Setting no_new_privs must come first, so that an unprivileged process may install a filter.
  if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
      prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &Program) != 0) {
    std::perror("without_getrandom: seccomp");
    return 2;
  }
  // execv returns only on failure, after which the process exits with 2 like every other failure
  // here. Passing argv + 1 makes PROGRAM its own argv[0] and keeps the closing null pointer.
  execv(argv[1], argv + 1);
  std::perror("without_getrandom: exec");
  return 2;
}
