#!/usr/bin/env bash
# One entry point for a fresh Debian machine and for CI.
#   bash build.sh run [ARGS...]   install what is missing, build, run the program
#   bash build.sh test            install what is missing, build, run every test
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

case "${1:-}" in
  run)
    shift
    need_packages cmake g++ libgtest-dev
    configure_and_build >&2
    "$BUILD_DIR/vux_drelt_console" "$@"
    ;;
  test)
    need_packages cmake g++ libgtest-dev
    configure_and_build
    ctest --test-dir "$BUILD_DIR" --output-on-failure -j"$(nproc)"
    ;;
  *)
    echo "usage: bash build.sh run [ARGS...] | bash build.sh test" >&2
    exit 2
    ;;
esac
