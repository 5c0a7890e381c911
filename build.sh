#!/usr/bin/env bash
# One entry point for a fresh Debian machine and for CI.
#   bash build.sh run [ARGS...]   install what is missing, build, run the program
#   bash build.sh test            install what is missing, build, run every test:
#                                 the Linux suite, then the Windows suite
#   bash build.sh windows         install what is missing, cross-build the 32-bit
#                                 Windows program (build-win/vux_drelt_console.exe)
#   bash build.sh windows-test    the Windows suite: the unit tests and the
#                                 end-to-end tests of the Windows build, under Wine
set -euo pipefail
cd "$(dirname "$0")"

BUILD_DIR=${BUILD_DIR:-build}

# Installs the Debian packages in "$@" that are not installed yet.
need_packages() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Installing: ${missing[*]}" >&2
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >&2
}

configure_and_build() {
  cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
  cmake --build "$BUILD_DIR" -j"$(nproc)"
}

# The Linux suite again under AddressSanitizer and UndefinedBehaviorSanitizer,
# in a build of its own: any report stops the test that made it and fails it.
sanitizer_suite() {
  local dir="$BUILD_DIR-sanitize"
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DVUX_SANITIZE=ON >/dev/null &&
    cmake --build "$dir" -j"$(nproc)" &&
    ASAN_OPTIONS=abort_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:strict_string_checks=1 \
    UBSAN_OPTIONS=halt_on_error=1:abort_on_error=1:print_stacktrace=1 \
    ctest --test-dir "$dir" --output-on-failure -j"$(nproc)"
}

# ---------------------------------------------------------------------------
# The target platform: 32-bit Windows, cross-built with MinGW-w64 and tested
# under Wine.

WIN_BUILD_DIR=${WIN_BUILD_DIR:-build-win}

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Can this machine run 32-bit x86 Linux programs (Wine's loader and server)?
runs_i386() {
  /lib/ld-linux.so.2 --help >/dev/null 2>&1
}

# Some kernels and hypervisors refuse 32-bit x86 programs. There, QEMU's
# user-mode emulator runs them, registered with the kernel for 32-bit x86
# executables. Wine needs a QEMU of version 8 or later, which Debian 12 has in
# its backports suite.
enable_i386_emulation() {
  local codename
  codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
  local qemu_version
  qemu_version=$(dpkg-query -W -f='${Version}' qemu-user 2>/dev/null | sed 's/^[0-9]*://; s/[.].*//' || true)
  if [ -z "$qemu_version" ] || [ "$qemu_version" -lt 8 ]; then
    echo "This machine cannot run 32-bit x86 programs: installing QEMU's user-mode emulator for Wine" >&2
    local release=()
    if [ "$codename" = bookworm ]; then
      if ! grep -rqs bookworm-backports /etc/apt/sources.list /etc/apt/sources.list.d/; then
        # The backports suite, from the mirror the machine already uses for
        # Debian's main archive.
        local main_source
        main_source=$(awk 'BEGIN { RS = "" } NR == 1 { print }' \
                        /etc/apt/sources.list.d/debian.sources 2>/dev/null || true)
        if [ -n "$main_source" ]; then
          printf '%s\n' "$main_source" | sed 's/^Suites:.*/Suites: bookworm-backports/' |
            as_root tee /etc/apt/sources.list.d/bookworm-backports.sources >/dev/null
        else
          awk '$1 == "deb" && $3 == "bookworm" { print "deb", $2, "bookworm-backports main"; exit }' \
            /etc/apt/sources.list | as_root tee /etc/apt/sources.list.d/bookworm-backports.list >/dev/null
        fi
      fi
      release=(-t bookworm-backports)
      as_root apt-get update -qq
    fi
    DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -qq --no-install-recommends \
      "${release[@]}" qemu-user >&2
  fi
  [ -e /proc/sys/fs/binfmt_misc/register ] ||
    as_root mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc
  if [ -e /proc/sys/fs/binfmt_misc/qemu-i386 ]; then
    echo -1 | as_root tee /proc/sys/fs/binfmt_misc/qemu-i386 >/dev/null
  fi
  # 32-bit little-endian x86 ELF executables and shared objects; "F" opens
  # the emulator now, so it serves every mount namespace.
  printf '%s' ':qemu-i386:M::\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00:\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff:/usr/bin/qemu-i386:F' |
    as_root tee /proc/sys/fs/binfmt_misc/register >/dev/null
  runs_i386 || { echo "32-bit x86 programs still cannot run here" >&2; return 1; }
}

need_windows_tools() {
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    as_root dpkg --add-architecture i386
    as_root apt-get update -qq
  fi
  need_packages cmake g++ libgtest-dev googletest g++-mingw-w64-i686 wine wine32:i386 wine64
  runs_i386 || enable_i386_emulation
}

configure_windows() {
  cmake -S . -B "$WIN_BUILD_DIR" -DCMAKE_BUILD_TYPE=Release --no-warn-unused-cli \
    -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-i686.cmake >/dev/null
}

# Wine in a 32-bit prefix of the Windows build's own (the one the build's
# test emulator uses), quiet, with its server and the prefix's services kept
# running while the tests start the programs one after another.
start_wine() {
  export WINEPREFIX="$PWD/$WIN_BUILD_DIR/wineprefix" WINEARCH=win32 WINEDEBUG=-all
  mkdir -p "$WIN_BUILD_DIR"
  local log="$WIN_BUILD_DIR/wine-setup.log"
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "Setting up the Wine prefix $WINEPREFIX" >&2
    wineboot --init </dev/null >"$log" 2>&1 || { cat "$log" >&2; return 1; }
  fi
  wineserver -k </dev/null >/dev/null 2>&1 || true
  trap stop_wine EXIT
  wineserver -p </dev/null >>"$log" 2>&1
  wineboot </dev/null >>"$log" 2>&1 || { cat "$log" >&2; return 1; }
}

stop_wine() {
  wineserver -k </dev/null >/dev/null 2>&1 || true
}

# The Windows suite: the unit tests cross-built and run under Wine through
# the build's test emulator, and the end-to-end tests, whose runner is the
# native one of the Linux build pointed at the Windows program with Wine as
# its launcher, so that both platforms are held to the same bytes.
windows_suite() {
  need_windows_tools
  configure_windows
  start_wine
  cmake --build "$WIN_BUILD_DIR" -j"$(nproc)"
  cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$BUILD_DIR" -j"$(nproc)" --target vux_drelt_e2e_tests
  echo "Windows end-to-end tests (under Wine):"
  local e2e_status=0
  VUX_E2E_PROGRAM="$PWD/$WIN_BUILD_DIR/vux_drelt_console.exe" VUX_E2E_LAUNCHER=wine \
    "$BUILD_DIR/tests/cli/vux_drelt_e2e_tests" ||
    e2e_status=$?
  echo "Windows unit tests (under Wine):"
  ctest --test-dir "$WIN_BUILD_DIR" --output-on-failure -j"$(nproc)"
  if [ "$e2e_status" -ne 0 ]; then
    echo "The Windows end-to-end tests failed." >&2
    return "$e2e_status"
  fi
}

case "${1:-}" in
  run)
    shift
    need_packages cmake g++ libgtest-dev
    configure_and_build >&2
    "$BUILD_DIR/vux_drelt_console" "$@"
    ;;
  test)
    need_packages cmake g++ libgtest-dev clang libclang-rt-14-dev
    configure_and_build
    linux_status=0
    ctest --test-dir "$BUILD_DIR" --output-on-failure -j"$(nproc)" || linux_status=$?
    echo "Linux suite under the sanitizers:"
    sanitizer_suite || linux_status=$?
    echo "Fuzzing, about a minute per target:"
    FUZZ_BUILD_DIR="$BUILD_DIR-fuzz" bash fuzz/run.sh "${FUZZ_SECONDS:-60}" || linux_status=$?
    windows_suite
    if [ "$linux_status" -ne 0 ]; then
      echo "The Linux suite failed." >&2
      exit "$linux_status"
    fi
    ;;
  windows)
    need_windows_tools
    configure_windows
    cmake --build "$WIN_BUILD_DIR" -j"$(nproc)" --target vux_drelt_console >&2
    echo "Built $PWD/$WIN_BUILD_DIR/vux_drelt_console.exe"
    ;;
  windows-test)
    need_packages cmake g++ libgtest-dev
    windows_suite
    ;;
  *)
    echo "usage: bash build.sh run [ARGS...] | test | windows | windows-test" >&2
    exit 2
    ;;
esac
