#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) straight from the sources, then runs each for a
# bounded time and fails on any finding.
#
#   bash fuzz/run.sh [SECONDS]     SECONDS per target, 60 by default
#
# FUZZ_BUILD_DIR (default build-fuzz) holds the objects, the corpus that the
# runs grow (kept between runs) and the inputs of any finding. The checked-in
# seeds are in fuzz/corpus/<target>/. Needs clang++ and libclang-rt-14-dev.
#
# Targets:
#   text_to_integer_fuzz   the number scanner against a slow reference reading
#   drelt_cli_fuzz         the command-line driver with any argument vector
#
# A finding is replayed with: $FUZZ_BUILD_DIR/<target> <input file>
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
SECONDS_PER_TARGET=${1:-60}
BUILD=${FUZZ_BUILD_DIR:-$ROOT/build-fuzz}
CXX=${FUZZ_CXX:-clang++}
JOBS=$(nproc)

case "$SECONDS_PER_TARGET" in
  '' | *[!0-9]* | 0) echo "usage: bash fuzz/run.sh [SECONDS]" >&2; exit 2 ;;
esac
command -v "$CXX" >/dev/null || { echo "fuzz: $CXX not found (apt-get install clang libclang-rt-14-dev)" >&2; exit 1; }

mkdir -p "$BUILD/obj" "$BUILD/generated" "$BUILD/artifacts"

SANITIZE="-fsanitize=address,undefined -fno-sanitize-recover=all"
# VUX_TEST_SEEDING: the driver's target seeds the master from its input.
CXXFLAGS="-std=c++20 -DVUX_TEST_SEEDING -O1 -g -fno-omit-frame-pointer -Wall -Wextra -Wpedantic $SANITIZE -I$ROOT/src -I$ROOT/fuzz"

# The word lists become C++ exactly as the CMake build makes them.
for Pair in eff_large:eff_wordlist long_list:long_wordlist; do
  List=${Pair%%:*}
  Unit=${Pair##*:}
  Output="$BUILD/generated/${List}_words.cpp"
  if [ ! -f "$Output" ] || [ "$ROOT/src/wordlists/$List.txt" -nt "$Output" ] ||
     [ "$ROOT/src/wordlists/embed_word_list.cmake" -nt "$Output" ]; then
    cmake -DINPUT="$ROOT/src/wordlists/$List.txt" -DOUTPUT="$Output" -DNAMESPACE="$Unit" \
          -P "$ROOT/src/wordlists/embed_word_list.cmake"
  fi
done

# Compiles $1 to $2 with the extra flags in $3, unless $2 is newer than $1
# and every header of the project (a coarse but safe rule).
compile() {
  local Source=$1 Object=$2 Extra=$3
  if [ -f "$Object" ] && [ "$Object" -nt "$Source" ] &&
     [ -z "$(find "$ROOT/src" "$ROOT/fuzz" -name '*.h' -newer "$Object" -print -quit)" ]; then
    return 0
  fi
  # shellcheck disable=SC2086
  "$CXX" $CXXFLAGS $Extra -c "$Source" -o "$Object"
}

# The program's units, all but the main procedure and the console (which the
# driver's target replaces by an in-memory one that keeps its conversion).
LIB_SOURCES=()
for Source in "$ROOT"/src/common/*.cpp "$ROOT"/src/generators/*.cpp "$ROOT"/src/wordlists/*.cpp \
              "$ROOT"/src/cli/*.cpp "$BUILD"/generated/*.cpp; do
  case "$(basename "$Source")" in
    vux_drelt_console.cpp | console.cpp) continue ;;
  esac
  LIB_SOURCES+=("$Source")
done

PIDS=()
OBJECTS=()
run_compile() {
  compile "$@" &
  PIDS+=($!)
  if [ ${#PIDS[@]} -ge "$JOBS" ]; then
    wait "${PIDS[0]}"
    PIDS=("${PIDS[@]:1}")
  fi
}
for Source in "${LIB_SOURCES[@]}"; do
  Object="$BUILD/obj/$(basename "$(dirname "$Source")")_$(basename "${Source%.cpp}").o"
  OBJECTS+=("$Object")
  # The generator's loops are the same for every input: traced, they would
  # only slow the runs down, so rng is built without coverage, and optimised.
  Extra="-fsanitize=fuzzer-no-link"
  [ "$(basename "$Source")" = rng.cpp ] && Extra="-O2"
  run_compile "$Source" "$Object" "$Extra"
done
run_compile "$ROOT/src/common/console.cpp" "$BUILD/obj/real_console.o" \
            "-fsanitize=fuzzer-no-link -Dconsole=vux_real_console"
run_compile "$ROOT/fuzz/capture_console.cpp" "$BUILD/obj/capture_console.o" "-fsanitize=fuzzer-no-link"
run_compile "$ROOT/fuzz/text_to_integer_fuzz.cpp" "$BUILD/obj/text_to_integer_fuzz.o" "-fsanitize=fuzzer"
run_compile "$ROOT/fuzz/drelt_cli_fuzz.cpp" "$BUILD/obj/drelt_cli_fuzz.o" "-fsanitize=fuzzer"
for Pid in "${PIDS[@]}"; do wait "$Pid"; done

# shellcheck disable=SC2086
"$CXX" $CXXFLAGS -fsanitize=fuzzer "$BUILD/obj/text_to_integer_fuzz.o" \
       "$BUILD/obj/common_text_to_integer.o" -o "$BUILD/text_to_integer_fuzz"
# shellcheck disable=SC2086
"$CXX" $CXXFLAGS -fsanitize=fuzzer "$BUILD/obj/drelt_cli_fuzz.o" "$BUILD/obj/capture_console.o" \
       "$BUILD/obj/real_console.o" "${OBJECTS[@]}" -o "$BUILD/drelt_cli_fuzz"

export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:abort_on_error=1:print_stacktrace=1}

Failed=0
Summary=()
for Target in text_to_integer_fuzz drelt_cli_fuzz; do
  mkdir -p "$BUILD/corpus/$Target"
  Options=()
  [ -f "$ROOT/fuzz/$Target.dict" ] && Options+=("-dict=$ROOT/fuzz/$Target.dict")
  # Comparison values guide the fuzzer through the scanner's digits and bounds.
  [ "$Target" = text_to_integer_fuzz ] && Options+=("-use_value_profile=1")
  Log="$BUILD/$Target.log"
  echo "fuzz: $Target for $SECONDS_PER_TARGET s"
  Status=0
  "$BUILD/$Target" -max_total_time="$SECONDS_PER_TARGET" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$BUILD/artifacts/$Target-" \
      "${Options[@]}" "$BUILD/corpus/$Target" "$ROOT/fuzz/corpus/$Target" >"$Log" 2>&1 || Status=$?
  Runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$Log" | tail -n 1)
  Took=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1 s/p' "$Log" | tail -n 1)
  Corpus=$(ls "$BUILD/corpus/$Target" | wc -l)
  # A run that executed no input found nothing because it tried nothing.
  if [ "$Status" -eq 0 ] && [ "${Runs:-0}" -eq 0 ]; then
    Failed=1
    echo "fuzz: $Target executed no input; log: $Log" >&2
    Summary+=("$(printf '%-22s FAILED: executed no input (see %s)' "$Target" "$Log")")
    continue
  fi
  if [ "$Status" -ne 0 ]; then
    Failed=1
    echo "fuzz: $Target FAILED (status $Status); log: $Log" >&2
    grep -E 'FINDING|ERROR|runtime error|Test unit written|SUMMARY|timeout' "$Log" >&2 || tail -n 30 "$Log" >&2
  fi
  if [ "$Status" -eq 0 ]; then
    Summary+=("$(printf '%-22s %10s executions in %s, corpus %s inputs, no finding' "$Target" \
        "${Runs:-?}" "${Took:-$SECONDS_PER_TARGET s}" "$Corpus")")
  else
    Summary+=("$(printf '%-22s FINDING (see %s)' "$Target" "$Log")")
  fi
done

printf '%s\n' "${Summary[@]}"
Findings=$(printf '%s\n' "${Summary[@]}" | grep -c 'FINDING\|FAILED' || true)
echo "fuzz: $((${#Summary[@]} - Findings)) passed, $Findings failed"
exit "$Failed"
