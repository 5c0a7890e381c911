#!/usr/bin/env bash
# Times whole runs of the program, one password of each family, against a
# program that exits at once and against pwgen and xkcdpass doing a like job,
# timed by hyperfine, and prints the ratios of the medians. Then measures each command's peak memory (maximum resident
# set) with GNU time.
#
# A run of a few milliseconds is mostly the system starting a process, and on
# a shared machine that cost drifts by tens of percent within seconds. So the
# commands are timed in ROUNDS rounds (default 50), each one hyperfine run of
# every command in turn with RUNS runs each (default 20), and the medians are
# taken over all rounds together: every command then sees the same spread of
# load. xkcdpass, a Python program fifty times slower than the rest, is timed
# in one hyperfine run of its own (XKCD_RUNS, default 30).
#
#   bash bench/compare.sh [PROGRAM]
#
# PROGRAM defaults to build/vux_drelt_console, built in Release first when it
# is missing. Needs hyperfine, pwgen, xkcdpass, GNU time (package "time"),
# gcc with the static C library, and python3.
#
# Goals: every kind at most 1.25 times the empty program's median and at
# most 1.05 times `pwgen -s 16 1`; peak memory at most 2 MiB above the empty
# program's. The script reports each goal as met or missed; it fails only
# when it cannot measure.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
PROGRAM=${1:-$ROOT/build/vux_drelt_console}
ROUNDS=${ROUNDS:-50}
RUNS=${RUNS:-20}
XKCD_RUNS=${XKCD_RUNS:-30}

for Tool in hyperfine pwgen xkcdpass gcc python3; do
  command -v "$Tool" >/dev/null || { echo "compare: $Tool is missing" >&2; exit 1; }
done
[ -x /usr/bin/time ] || { echo "compare: GNU time is missing (apt-get install time)" >&2; exit 1; }

if [ ! -x "$PROGRAM" ]; then
  echo "compare: building $PROGRAM" >&2
  cmake -S "$ROOT" -B "$(dirname "$PROGRAM")" -DCMAKE_BUILD_TYPE=Release -DVUX_BUILD_TESTS=OFF >/dev/null
  cmake --build "$(dirname "$PROGRAM")" --target vux_drelt_console -j"$(nproc)" >/dev/null
fi

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# The floor: a static program that exits at once.
printf 'int main(void) { return 0; }\n' >"$WORK/empty.c"
gcc -O2 -static "$WORK/empty.c" -o "$WORK/empty.linked"

# Both programs are timed as installed copies. A file just written by the
# linker can sit in the page cache in small pieces, and then every start
# pays for it (here about 0.15 ms more per run of the same bytes) until the
# cache is rebuilt: that belongs to the build, not to the program.
cp "$WORK/empty.linked" "$WORK/empty"
cp "$PROGRAM" "$WORK/vux_drelt_console"
PROGRAM_COPY="$WORK/vux_drelt_console"

NAMES=(empty "q n" "q s" "q c" "q d" "q e" "q p" "q u3" "pwgen -s 16 1" "xkcdpass -n 4")
P=$PROGRAM_COPY
COMMANDS=("$WORK/empty" "$P q n" "$P q s" "$P q c" "$P q d" "$P q e" "$P q p" "$P q u3"
          "pwgen -s 16 1" "xkcdpass -n 4")

# Every command must work before it is timed.
for Command in "${COMMANDS[@]}"; do
  # shellcheck disable=SC2086
  $Command >/dev/null || { echo "compare: '$Command' failed" >&2; exit 1; }
done

ARGS=()
for I in "${!COMMANDS[@]}"; do ARGS+=(-n "${NAMES[$I]}" "${COMMANDS[$I]}"); done
# Each round starts with the next command, so that no command always runs
# first (right after hyperfine itself starts) or last.
FAST=$((${#COMMANDS[@]} - 1))  # all but xkcdpass, the last
for Round in $(seq "$ROUNDS"); do
  Start=$((Round % FAST))
  hyperfine -N --warmup 3 --runs "$RUNS" --style none --export-json "$WORK/times-$Round.json" \
    "${ARGS[@]:$((3 * Start)):$((3 * (FAST - Start)))}" "${ARGS[@]:0:$((3 * Start))}" >/dev/null 2>&1
done
hyperfine -N --warmup 3 --runs "$XKCD_RUNS" --style none --export-json "$WORK/times-xkcdpass.json" \
  "${ARGS[@]:$((3 * FAST))}" >/dev/null 2>&1

# Peak memory: the largest maximum resident set of a few runs, in KiB.
: >"$WORK/memory.txt"
for I in "${!COMMANDS[@]}"; do
  Peak=0
  for _ in 1 2 3 4 5; do
    # shellcheck disable=SC2086
    Kib=$(/usr/bin/time -f '%M' ${COMMANDS[$I]} 2>&1 >/dev/null | tail -n 1)
    [ "$Kib" -gt "$Peak" ] && Peak=$Kib
  done
  printf '%s\t%s\n' "${NAMES[$I]}" "$Peak" >>"$WORK/memory.txt"
done

python3 - "$WORK/memory.txt" "$WORK"/times-*.json <<'PY'
import json, statistics, sys
memory = dict(line.rstrip("\n").split("\t") for line in open(sys.argv[1]))
times = {}
for path in sys.argv[2:]:
    for r in json.load(open(path))["results"]:
        times.setdefault(r["command"], []).extend(r["times"])
median = {name: statistics.median(t) for name, t in times.items()}
empty, pwgen = median["empty"], median["pwgen -s 16 1"]
kinds = ["q n", "q s", "q c", "q d", "q e", "q p", "q u3"]
print(f"{'command':<16}{'runs':>6}{'median ms':>10}{'/ empty':>9}{'/ pwgen':>9}{'peak KiB':>10}{'+ empty':>9}")
order = ["empty", "q n", "q s", "q c", "q d", "q e", "q p", "q u3", "pwgen -s 16 1", "xkcdpass -n 4"]
for name in order:
    m = median[name]
    extra = int(memory[name]) - int(memory["empty"])
    print(f"{name:<16}{len(times[name]):>6}{m * 1000:>10.3f}{m / empty:>9.3f}"
          f"{m / pwgen:>9.3f}{int(memory[name]):>10}{extra:>9}")
worst_empty = max(median[k] / empty for k in kinds)
worst_pwgen = max(median[k] / pwgen for k in kinds)
worst_memory = max(int(memory[k]) - int(memory["empty"]) for k in kinds)
def verdict(ok): return "met" if ok else "MISSED"
print(f"goal: every kind <= 1.25 x empty program: worst {worst_empty:.3f} ({verdict(worst_empty <= 1.25)})")
print(f"goal: every kind <= 1.05 x pwgen -s 16 1:  worst {worst_pwgen:.3f} ({verdict(worst_pwgen <= 1.05)})")
print(f"goal: peak memory <= empty + 2048 KiB:     worst +{worst_memory} KiB ({verdict(worst_memory <= 2048)})")
PY
