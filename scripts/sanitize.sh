#!/usr/bin/env bash
# Builds the whole project with AddressSanitizer and UndefinedBehaviorSanitizer (leak checking
# on) in a build folder of its own and runs every test through ctest, fuzz targets included.
# Installs what it needs the way scripts/setup.sh does.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${VORPEL_SANITIZE_BUILD:-$ROOT/build-asan}"
VORPEL_BUILD="$BUILD" bash "$ROOT/scripts/setup.sh" --packages-only
JOBS="${VORPEL_JOBS:-$(nproc 2>/dev/null || echo 4)}"
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORPEL_SANITIZE=ON >/dev/null
cmake --build "$BUILD" -j"$JOBS"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1:exitcode=66:detect_stack_use_after_return=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:exitcode=67"
export LSAN_OPTIONS="exitcode=68"
cd "$BUILD" && ctest -j"$JOBS" --output-on-failure
