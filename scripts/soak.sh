#!/usr/bin/env bash
# The long random-input soak: builds the driver with AddressSanitizer and
# UndefinedBehaviorSanitizer in scripts/sanitize.sh's build folder, writes fresh stand-in data
# and runs `soak SEED FRAMES` over it. Fails on a crash, a sanitizer report, a dialog the game
# shows, the program ending, a resident size that keeps growing or threads that pile up
# (sampled every 10000 frames).
# Usage: scripts/soak.sh [FRAMES [SEED]]   (defaults 1000000 and 1)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${VORPEL_SANITIZE_BUILD:-$ROOT/build-asan}"
JOBS="${VORPEL_JOBS:-$(nproc 2>/dev/null || echo 4)}"
FRAMES="${1:-1000000}"
SEED="${2:-1}"

# The packages the build needs, installed (and the normal build made) by scripts/setup.sh.
if ! command -v cmake >/dev/null || ! command -v ninja >/dev/null || ! pkg-config --exists sdl2 2>/dev/null; then
  "$ROOT/scripts/setup.sh"
fi
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORPEL_SANITIZE=ON >/dev/null
cmake --build "$BUILD" -j"$JOBS" --target vorpel_driver standin

WORK="$(mktemp -d /tmp/vorpel_soak_XXXXXX)"
trap 'rm -rf "$WORK"' EXIT
"$BUILD/standin" "$WORK" --force >/dev/null
echo "soak $SEED $FRAMES" >"$WORK/script.txt"
LOG="${VORPEL_SOAK_LOG:-$BUILD/soak.log}"

export SDL_AUDIODRIVER=dummy VORPEL_PROGRAM_DIR="$WORK"
# A small quarantine: freed memory held by the sanitizer would read as growth.
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:quarantine_size_mb=32:exitcode=66"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:exitcode=67"
echo "soak: $FRAMES frames, seed $SEED, log $LOG"
started=$SECONDS
set +e
(cd "$WORK" && "$BUILD/game/vorpel_driver" script.txt) >"$LOG" 2>&1
rc=$?
set -e
echo "soak: $((SECONDS - started)) s"

fail=0
if ((rc != 0)); then
  echo "soak: the driver ended with $rc"
  fail=1
fi
if grep -qE "ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:" "$LOG"; then
  echo "soak: sanitizer report:"
  grep -m5 -E "ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:" "$LOG"
  fail=1
fi
# Resident size: after the first tenth of the samples (start-up, the first levels, the
# sanitizer's quarantine filling), the least of the last third may not pass the least of the
# first third by more than a quarter and 32 MB.
if ! awk '$1 == "soak" && $3 == "rss_kb" { kb[n++] = $4 }
  END {
    if (n < 6) exit 0
    s = int(n / 10); m = n - s; t = int(m / 3); if (t < 1) t = 1
    a = -1; b = -1
    for (i = s; i < s + t; i++) if (a < 0 || kb[i] < a) a = kb[i]
    for (i = n - t; i < n; i++) if (b < 0 || kb[i] < b) b = kb[i]
    printf "soak: resident %d KB early, %d KB late (%d samples)\n", a, b, n
    if (b > a * 1.25 && b - a > 32768) { print "soak: resident size keeps growing"; exit 1 }
  }' "$LOG"; then
  fail=1
fi
# One loader thread is kept at a time; a count that climbs is finished threads never freed.
if ! awk '$1 == "soak" && $6 == "threads" { if ($7 > most) most = $7 }
  END {
    printf "soak: at most %d threads kept\n", most
    if (most > 4) { print "soak: finished threads pile up"; exit 1 }
  }' "$LOG"; then
  fail=1
fi
if ((fail)); then
  echo "soak: FAILED (tail of $LOG):"
  tail -20 "$LOG"
  exit 1
fi
echo "soak: passed"
