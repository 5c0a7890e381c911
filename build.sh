#!/usr/bin/env bash
# One entry point for a fresh Debian machine and for CI.
#   bash build.sh run [ARGS...]   install what is missing, build, run the program
#   bash build.sh test            install what is missing, build, run every suite
#                                 (Linux, sanitizers, fuzzing, Windows end-to-end,
#                                 Windows unit tests) even after one fails, then
#                                 print one line per suite and the verdict; the
#                                 status is non-zero when any suite failed
#   bash build.sh windows         install what is missing, cross-build the 32-bit
#                                 Windows program (build-win/vux_drelt_console.exe)
#   bash build.sh windows-test    the Windows suites alone: the end-to-end tests and
#                                 the unit tests of the Windows build, under Wine
set -euo pipefail
cd "$(dirname "$0")"

BUILD_DIR=${BUILD_DIR:-build}

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# apt-get "$@", as root and without questions: a configuration file edited
# on this machine is kept on an upgrade (dpkg would otherwise ask, and its
# input is /dev/null). Its output (unpacking, debconf's notes) goes to
# $BUILD_DIR/apt.log and is shown only when it fails.
#
# It waits up to APT_LOCK_WAIT seconds in all for the locks that another apt
# or dpkg holds: DPkg::Lock::Timeout covers dpkg's locks, but not the lock
# of the package lists that "update" takes, which fails at once when held;
# so a call that failed on a lock is tried again until that time is over.
APT_LOCK_WAIT=600
apt_get() {
  mkdir -p "$BUILD_DIR"
  local log="$BUILD_DIR/apt.log" first try_first deadline=$((SECONDS + APT_LOCK_WAIT)) waited=
  : >>"$log"
  first=$(($(wc -l <"$log") + 1))
  while :; do
    try_first=$(($(wc -l <"$log") + 1))
    echo "# apt-get $*" >>"$log"
    if as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=$((deadline - SECONDS)) \
         -o Dpkg::Options::=--force-confdef -o Dpkg::Options::=--force-confold "$@" \
         </dev/null >>"$log" 2>&1; then
      return 0
    fi
    if [ "$SECONDS" -lt "$deadline" ] &&
       awk -v from="$try_first" 'NR >= from && /Could not get lock/ { found = 1 }
                                 END { exit !found }' "$log"; then
      [ -n "$waited" ] || echo "apt-get $1: another apt holds its lock; waiting for it (at most ${APT_LOCK_WAIT} s)"
      waited=yes
      sleep 5
      continue
    fi
    echo "apt-get $* failed:" >&2
    tail -n +"$first" "$log" >&2
    return 1
  done
}

# Installs the Debian packages in "$@" that are not installed yet.
need_packages() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing with apt: ${missing[*]} (log: $BUILD_DIR/apt.log)"
  apt_get update -qq
  apt_get install -y -qq "${missing[@]}"
}

configure_and_build() {
  cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$BUILD_DIR" -j"$(nproc)"
}

# ---------------------------------------------------------------------------
# What a suite must have run. A runner that finds too few tests, or none,
# must not let its suite pass: ctest's --no-tests=error alone is met by the
# two checks that are not unit tests, should the discovery of the unit tests
# (under Wine, for the Windows build) find nothing. So each suite also counts
# the tests that it ran against the lists of the Linux build's own test
# executables, which no other build or platform can shorten.

# The tests that the gtest executable $1 lists, a line "Suite.Test" each, as
# ctest names them. Disabled tests, which no runner runs, are left out, and
# so is a filter that the environment may hold.
listed_tests() {
  env -u GTEST_FILTER "$1" --gtest_list_tests | awk '
    /^[^ ]/ { suite = ($1 ~ /[.]$/ && $1 !~ /^DISABLED_/) ? $1 : ""; next }
    /^  / && suite != "" && $1 !~ /^DISABLED_/ { print suite $1 }'
}

# Writes the lists of the Linux build's test executables (built by
# configure_and_build) to $BUILD_DIR/unit-tests.txt and
# $BUILD_DIR/e2e-tests.txt.
list_linux_tests() {
  listed_tests "$BUILD_DIR/vux_drelt_tests" >"$BUILD_DIR/unit-tests.txt"
  listed_tests "$BUILD_DIR/tests/cli/vux_drelt_e2e_tests" >"$BUILD_DIR/e2e-tests.txt"
}

# The tests that the results file $1 (ctest's JUnit or gtest's XML) shows as
# run, a line "Suite.Test" each: passed, failed, or skipped by the test
# itself (GTEST_SKIP, where a check cannot apply to the platform).
tests_run_in() {
  awk '
    function attr(key) {
      if (!match($0, " " key "=\"[^\"]*\"")) return ""
      return substr($0, RSTART + length(key) + 3, RLENGTH - length(key) - 4)
    }
    /<testcase / {
      name = attr("name"); suite = attr("classname"); status = attr("status")
      if (status != "run" && status != "fail") next
      print (suite == "" || suite == name) ? name : suite "." name
    }' "$1"
}

# Fails, with one line that says so, unless the results file $1 shows as run
# every test of the lists "${@:2}" (and they list at least one).
check_all_ran() {
  local results=$1 listed ran skipped
  shift
  [ -f "$results" ] || results=/dev/null
  listed=$(sort -u "$@" | wc -l)
  ran=$(tests_run_in "$results" | sort -u | comm -12 - <(sort -u "$@") | wc -l)
  if [ "$listed" -eq 0 ] || [ "$ran" -lt "$listed" ]; then
    suite_note "ran $ran of the $listed tests that the Linux build lists"
    echo "This suite ran $ran of the $listed tests that the Linux build lists: it fails." >&2
    return 1
  fi
  skipped=$(grep -c 'result="skipped"' "$results" || true)
  if [ "$skipped" -gt 0 ]; then
    echo "This suite ran all $listed tests that the Linux build lists ($skipped skipped by the test itself)."
  else
    echo "This suite ran all $listed tests that the Linux build lists."
  fi
}

# ctest in the build folder $1, and then the check that it ran every test
# of the lists "${@:2}".
run_ctest() {
  local dir=$1
  shift
  rm -f "$dir/ctest-results.xml"
  ctest --test-dir "$dir" --output-on-failure --no-tests=error -j"$(nproc)" \
    --output-junit ctest-results.xml
  check_all_ran "$dir/ctest-results.xml" "$@"
}

linux_suite() {
  need_packages cmake g++ libgtest-dev
  configure_and_build
  list_linux_tests
  run_ctest "$BUILD_DIR" "$BUILD_DIR/unit-tests.txt" "$BUILD_DIR/e2e-tests.txt"
}

# The Linux suite again under AddressSanitizer and UndefinedBehaviorSanitizer,
# in a build of its own: any report stops the test that made it and fails it.
sanitizer_suite() {
  need_packages cmake g++ libgtest-dev
  local dir="$BUILD_DIR-sanitize"
  configure_and_build
  list_linux_tests
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DVUX_SANITIZE=ON >/dev/null
  cmake --build "$dir" -j"$(nproc)"
  ASAN_OPTIONS=abort_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:strict_string_checks=1 \
  UBSAN_OPTIONS=halt_on_error=1:abort_on_error=1:print_stacktrace=1 \
    run_ctest "$dir" "$BUILD_DIR/unit-tests.txt" "$BUILD_DIR/e2e-tests.txt"
}

fuzz_suite() {
  need_packages cmake clang libclang-rt-14-dev
  FUZZ_BUILD_DIR="$BUILD_DIR-fuzz" bash fuzz/run.sh "${FUZZ_SECONDS:-60}"
}

# ---------------------------------------------------------------------------
# Suites and their verdict.

SUITE_LINES=()
SUITES_PASSED=0
SUITES_FAILED=0

# Adds a few words on why the running suite failed to its line of the
# verdict.
suite_note() {
  echo "$*" >>"$SUITE_NOTE_FILE"
}

# Records that the suite named $1 ended with status $2 (and the note $3).
record_suite() {
  local name=$1 status=$2 result=passed
  if [ "$status" -eq 0 ]; then
    SUITES_PASSED=$((SUITES_PASSED + 1))
  else
    SUITES_FAILED=$((SUITES_FAILED + 1))
    result="failed (status $status${3:+, $3})"
  fi
  SUITE_LINES+=("$(printf '%-26s %s' "$name:" "$result")")
}

# Runs the function $1 in a subshell that stops at its first failing command,
# and leaves its status in SUBSHELL_STATUS. (Called as the condition of an if
# or with || after it, the subshell would not stop there: bash ignores set -e
# in every command of such a context.)
in_subshell() {
  set +e
  (set -e; "$1")
  SUBSHELL_STATUS=$?
  set -e
}

# Runs the function $2 as the suite named $1 and records the outcome. A
# failure ends that suite only: the next one still runs.
SUITE_NOTE_FILE=$BUILD_DIR/suite-note
run_suite() {
  echo
  echo "=== $1 ==="
  mkdir -p "$BUILD_DIR"
  : >"$SUITE_NOTE_FILE"
  in_subshell "$2"
  record_suite "$1" "$SUBSHELL_STATUS" "$(paste -sd ';' "$SUITE_NOTE_FILE")"
}

# One line per suite, then the verdict; the status says whether all passed.
report_suites() {
  echo
  printf '%s\n' "${SUITE_LINES[@]}"
  echo "suites: $SUITES_PASSED passed, $SUITES_FAILED failed"
  [ "$SUITES_FAILED" -eq 0 ]
}

# ---------------------------------------------------------------------------
# The target platform: 32-bit Windows, cross-built with MinGW-w64 and tested
# under Wine.

# An absolute path without symbolic links: the build's test emulator names
# the prefix by the same path.
WIN_BUILD_DIR=${WIN_BUILD_DIR:-build-win}
case "$WIN_BUILD_DIR" in
  /*) ;;
  *) WIN_BUILD_DIR="$(pwd -P)/$WIN_BUILD_DIR" ;;
esac
# The prefix of the build's own, the one its test emulator (see
# cmake/mingw-w64-i686.cmake) gives Wine: a 32-bit one, and quiet.
WINE_SETTINGS=(WINEPREFIX="$WIN_BUILD_DIR/wineprefix" WINEARCH=win32 WINEDEBUG=-all)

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
    echo "This machine cannot run 32-bit x86 programs: installing QEMU's user-mode emulator for Wine"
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
      apt_get update -qq
    fi
    apt_get install -y -qq --no-install-recommends "${release[@]}" qemu-user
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
    echo "Adding the i386 architecture to dpkg, for Wine's 32-bit side"
    as_root dpkg --add-architecture i386
    apt_get update -qq
  fi
  need_packages cmake g++ libgtest-dev googletest g++-mingw-w64-i686 wine wine32:i386 wine64
  runs_i386 || enable_i386_emulation
}

# Makes the prefix, once: Wine's set-up of a new prefix takes a while, too
# long for the test discovery that runs during the build.
make_wine_prefix() {
  [ -f "$WIN_BUILD_DIR/wineprefix/system.reg" ] && return 0
  local log="$WIN_BUILD_DIR/wine-setup.log"
  echo "Setting up the Wine prefix $WIN_BUILD_DIR/wineprefix"
  mkdir -p "$WIN_BUILD_DIR"
  env "${WINE_SETTINGS[@]}" wineboot --init </dev/null >"$log" 2>&1 || { cat "$log" >&2; return 1; }
}

# Starts the prefix's server with its services, and keeps them while the
# tests start Windows programs one after another: starting them for each
# program would take seconds. They stay at most WINE_LINGER seconds after
# the last program, even when this script is killed before it can end them.
WINE_LINGER=30
start_wine() {
  local log="$WIN_BUILD_DIR/wine-setup.log"
  # A server still running (the set-up's, or the build's) could not be made
  # to stay: end it and its programs first.
  stop_wine
  env "${WINE_SETTINGS[@]}" wineserver -p"$WINE_LINGER" </dev/null >>"$log" 2>&1
  env "${WINE_SETTINGS[@]}" wineboot </dev/null >>"$log" 2>&1 || { cat "$log" >&2; return 1; }
}

# The processes that run Wine in the build's prefix: Wine's own programs, or
# QEMU running them, whose environment names the prefix. Every program that
# Wine starts inherits WINEPREFIX; a Wine of another prefix is left alone,
# even when it works in a folder of this one.
wine_processes() {
  local dir exe
  for dir in /proc/[0-9]*; do
    exe=$(readlink "$dir/exe" 2>/dev/null) || continue
    case "$exe" in
      /usr/lib/wine/* | */qemu-i386*) ;;
      *) continue ;;
    esac
    # The environment's entries end in NUL: grep reads them whole (no pipe
    # whose reader may stop early).
    if grep -qzxF "${WINE_SETTINGS[0]}" "$dir/environ" 2>/dev/null; then
      echo "${dir#/proc/}"
    fi
  done
  return 0
}

# Ends the prefix's server and every Windows program in the prefix, and waits
# for them: nothing that the tests started outlives the script.
stop_wine() {
  command -v wineserver >/dev/null || return 0
  env "${WINE_SETTINGS[@]}" wineserver -k </dev/null >/dev/null 2>&1 || true
  timeout 60 env "${WINE_SETTINGS[@]}" wineserver -w </dev/null >/dev/null 2>&1 || true
  # Its programs notice that the server has gone, and end.
  local left tries=0
  while left=$(wine_processes) && [ -n "$left" ] && [ "$tries" -lt 20 ]; do
    sleep 0.25
    tries=$((tries + 1))
  done
  if [ -n "$left" ]; then
    echo "Ending Wine processes that outlived the prefix's server:" >&2
    # shellcheck disable=SC2086
    ps -o pid=,args= -p "$(echo $left | tr ' ' ,)" >&2 || true
    # shellcheck disable=SC2086
    kill -KILL $left 2>/dev/null || true
  fi
}

configure_windows() {
  cmake -S . -B "$WIN_BUILD_DIR" -DCMAKE_BUILD_TYPE=Release --no-warn-unused-cli \
    -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-i686.cmake >/dev/null
}

# What both Windows suites need: the tools, the end-to-end runner of the
# Linux build and the lists of its tests, the prefix, the cross build (whose
# test discovery runs Wine), and Wine's services.
windows_setup() {
  need_windows_tools
  configure_and_build
  list_linux_tests
  configure_windows
  make_wine_prefix
  cmake --build "$WIN_BUILD_DIR" -j"$(nproc)"
  start_wine
}

# The end-to-end tests: the native runner of the Linux build pointed at the
# Windows program with Wine as its launcher, so that both platforms are held
# to the same bytes.
windows_e2e_suite() {
  local results="$WIN_BUILD_DIR/e2e-results.xml"
  rm -f "$results"
  env "${WINE_SETTINGS[@]}" VUX_E2E_PROGRAM="$WIN_BUILD_DIR/vux_drelt_console.exe" \
    VUX_E2E_LAUNCHER=wine "$BUILD_DIR/tests/cli/vux_drelt_e2e_tests" --gtest_brief=1 \
    --gtest_output="xml:$results"
  check_all_ran "$results" "$BUILD_DIR/e2e-tests.txt"
}

# The unit tests, cross-built and run under Wine through the build's test
# emulator.
windows_unit_suite() {
  run_ctest "$WIN_BUILD_DIR" "$BUILD_DIR/unit-tests.txt"
}

# Ends Wine once the Windows suites are over, or the script ends before
# that: the EXIT trap is removed first, so nothing runs this again, and INT,
# TERM and HUP are ignored while it runs (a minute at the most), so that
# they cannot cut it short.
end_windows_suites() {
  trap '' HUP INT TERM
  trap - EXIT
  stop_wine
  trap - HUP INT TERM
}

# Both Windows suites, and then nothing left running in the prefix. When the
# tools or the build cannot be had, both fail without running.
windows_suites() {
  # INT, TERM and HUP make the script exit with the status of that signal
  # (once the command in progress has returned). Bash runs the EXIT trap
  # after every exit, on a signal too, so that trap alone ends Wine.
  trap end_windows_suites EXIT
  trap 'exit 129' HUP
  trap 'exit 130' INT
  trap 'exit 143' TERM
  echo
  echo "=== Windows build ==="
  in_subshell windows_setup
  local setup=$SUBSHELL_STATUS
  if [ "$setup" -eq 0 ]; then
    run_suite "Windows end-to-end" windows_e2e_suite
    run_suite "Windows unit tests" windows_unit_suite
  else
    echo "The Windows build failed (status $setup): its suites cannot run." >&2
    record_suite "Windows end-to-end" "$setup" "no Windows build"
    record_suite "Windows unit tests" "$setup" "no Windows build"
  fi
  end_windows_suites
}

case "${1:-}" in
  run)
    shift
    need_packages cmake g++ libgtest-dev >&2
    configure_and_build >&2
    "$BUILD_DIR/vux_drelt_console" "$@"
    ;;
  test)
    run_suite "Linux" linux_suite
    run_suite "Sanitizers" sanitizer_suite
    run_suite "Fuzzing" fuzz_suite
    windows_suites
    report_suites
    ;;
  windows)
    need_windows_tools
    configure_windows
    cmake --build "$WIN_BUILD_DIR" -j"$(nproc)" --target vux_drelt_console >&2
    echo "Built $WIN_BUILD_DIR/vux_drelt_console.exe"
    ;;
  windows-test)
    windows_suites
    report_suites
    ;;
  *)
    echo "usage: bash build.sh run [ARGS...] | test | windows | windows-test" >&2
    exit 2
    ;;
esac
