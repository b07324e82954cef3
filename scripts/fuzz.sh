#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer
# (build-fuzz/), then runs every target for SECONDS (default 300), several at once, starting from
# the generated seeds and the kept regressions. Prints each target's executions and findings;
# a finding's input is kept in build-fuzz/findings/<target>/. Installs clang and its runtimes
# the way scripts/setup.sh installs the build's packages.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${VORPEL_FUZZ_BUILD:-$ROOT/build-fuzz}"
SECONDS_EACH="${1:-300}"
if [[ "$SECONDS_EACH" == "--help" || ! "$SECONDS_EACH" =~ ^[0-9]+$ ]]; then
  echo "usage: scripts/fuzz.sh [SECONDS]   run every fuzz target for SECONDS (default 300)" >&2
  [[ "$SECONDS_EACH" == "--help" ]] && exit 0 || exit 2
fi
VORPEL_BUILD="$BUILD" EXTRA_PACKAGES="clang libclang-rt-dev" bash "$ROOT/scripts/setup.sh" --packages-only
JOBS="${VORPEL_JOBS:-$(nproc 2>/dev/null || echo 4)}"
if [[ ! -f "$BUILD/CMakeCache.txt" ]]; then
  CC=clang CXX=clang++ cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFUZZ=ON >/dev/null
fi
cmake --build "$BUILD" -j"$JOBS" --target fuzz_targets

export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy VORPEL_BACKEND=headless
export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# VORPEL_FUZZ_TARGETS="level_map settings" runs only those (a batch at a time on a shared machine).
TARGETS=()
for t in "$BUILD"/fuzz/fuzz_*; do
  n="$(basename "$t")"
  [[ -x "$t" && "$n" != fuzz_seeds ]] || continue
  [[ -z "${VORPEL_FUZZ_TARGETS:-}" || " $VORPEL_FUZZ_TARGETS " == *" ${n#fuzz_} "* ]] && TARGETS+=("$n")
done
PARALLEL="${VORPEL_FUZZ_PARALLEL:-$(( JOBS / 2 > 0 ? JOBS / 2 : 1 ))}"
LOGS="$BUILD/fuzz-logs"
mkdir -p "$LOGS"
run_one() {
  local t="$1" reader="${1#fuzz_}"
  local corpus="$BUILD/fuzz-corpus/$reader" found="$BUILD/findings/$reader"
  mkdir -p "$corpus" "$found"
  # libFuzzer stops at a folder that is not there: a target may have no seeds or regressions.
  local inputs=("$corpus") d
  for d in "$BUILD/fuzz-seeds/$reader" "$ROOT/fuzz/regressions/$reader"; do
    [[ -d "$d" ]] && inputs+=("$d")
  done
  "$BUILD/fuzz/$t" -max_total_time="$SECONDS_EACH" -timeout=20 -rss_limit_mb=4096 -max_len=262144 \
    -artifact_prefix="$found/" -print_final_stats=1 "${inputs[@]}" >"$LOGS/$t.log" 2>&1 || true
  local execs findings
  execs="$(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$LOGS/$t.log" | grep -o '[0-9]*$' || echo '?')"
  findings="$(find "$found" -type f | wc -l)"
  printf '%-22s %12s executions  %3s findings\n' "$t" "$execs" "$findings"
}
export -f run_one
export BUILD ROOT SECONDS_EACH LOGS
printf '%s\n' "${TARGETS[@]}" | xargs -P "$PARALLEL" -I{} bash -c 'run_one {}'
total=0
for t in "${TARGETS[@]}"; do total=$(( total + $(find "$BUILD/findings/${t#fuzz_}" -type f | wc -l) )); done
echo "findings in all: $total (inputs under $BUILD/findings, logs under $LOGS)"
[[ "$total" -eq 0 ]]
