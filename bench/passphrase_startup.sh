#!/usr/bin/env bash
# What a whole passphrase run costs next to the bare start of a process: times
# `vux_drelt_console q p` (a long-list passphrase, quiet) against a static C
# program that exits at once, and prints the ratio of their median times.
# Goal: at most 1.25.
#
# Usage: bench/passphrase_startup.sh [path/to/vux_drelt_console]
#   Without a path the release binary is built in build-bench/.
# Environment:
#   ROUNDS  rounds of timing (default 5)
#   RUNS    timed runs of each command in a round (default 500)
#   WARMUP  untimed runs of each command before them (default 50)
#   WORDS   the program's arguments (default "q p")
#
# Needs hyperfine (installed with apt-get if missing), gcc with the static C
# library, cmake and python3 (to read hyperfine's JSON).

set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
GOAL=1.25
ROUNDS=${ROUNDS:-5}
RUNS=${RUNS:-500}
WARMUP=${WARMUP:-50}
WORDS=${WORDS:-q p}

fail() {
  echo "passphrase_startup: $*" >&2
  exit 1
}

if ! command -v hyperfine >/dev/null 2>&1; then
  echo "passphrase_startup: installing hyperfine" >&2
  apt-get install -y -q hyperfine >/dev/null ||
    fail "hyperfine is missing and could not be installed"
fi

if [[ $# -ge 1 ]]; then
  BINARY=$(realpath "$1")
else
  BUILD="$ROOT/build-bench"
  cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=Release \
    -DVUX_BUILD_TESTS=OFF >/dev/null
  cmake --build "$BUILD" --target vux_drelt_console -j "$(nproc)" >/dev/null
  BINARY="$BUILD/vux_drelt_console"
fi
[[ -x "$BINARY" ]] || fail "no program at $BINARY"

# A run that fails, or prints anything but one line, would time the wrong
# thing.
read -r -a ARGUMENTS <<<"$WORDS"
if ! OUTPUT=$("$BINARY" "${ARGUMENTS[@]}" 2>&1); then
  fail "'vux_drelt_console $WORDS' failed: $OUTPUT"
fi
[[ -n "$OUTPUT" && $(printf '%s\n' "$OUTPUT" | wc -l) -eq 1 ]] ||
  fail "'vux_drelt_console $WORDS' did not print one line: $OUTPUT"

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
printf 'int main(void) { return 0; }\n' >"$WORK/empty.c"
gcc -static -O2 -o "$WORK/empty" "$WORK/empty.c" ||
  fail "cannot build a static C program (is libc6-dev installed?)"

# The load on a machine drifts, and hyperfine times all runs of one command
# before the next; so the two are timed in several short rounds, in
# alternating order, each round giving a ratio of its own. The median of
# those ratios is the figure.
# --shell=none: the commands are started directly, without a shell whose
# cost would hide the difference being measured.
EMPTY=(--command-name "empty static program" "$WORK/empty")
PROGRAM=(--command-name "vux_drelt_console $WORDS" "$BINARY $WORDS")
for ((ROUND = 1; ROUND <= ROUNDS; ++ROUND)); do
  if ((ROUND % 2 == 1)); then
    COMMANDS=("${EMPTY[@]}" "${PROGRAM[@]}")
  else
    COMMANDS=("${PROGRAM[@]}" "${EMPTY[@]}")
  fi
  hyperfine --shell=none --style none --warmup "$WARMUP" --runs "$RUNS" \
    --export-json "$WORK/round-$ROUND.json" "${COMMANDS[@]}"
done

python3 - "$GOAL" "$WORDS" "$WORK"/round-*.json <<'END_OF_REPORT'
import json
import statistics
import sys

goal = float(sys.argv[1])
print("round  empty static program  vux_drelt_console %s" % sys.argv[2])
ratios = []
for number, path in enumerate(sys.argv[3:], 1):
    median = {r["command"] == "empty static program": r["median"]
              for r in json.load(open(path))["results"]}
    empty, program = median[True], median[False]
    ratios.append(program / empty)
    print("%5d  %17.1f us  %17.1f us   ratio %.3f"
          % (number, empty * 1e6, program * 1e6, ratios[-1]))
ratio = statistics.median(ratios)
print("median of the ratios: %.3f (goal: at most %.2f, %s)"
      % (ratio, goal, "met" if ratio <= goal else "missed"))
END_OF_REPORT
