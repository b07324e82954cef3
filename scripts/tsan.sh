#!/usr/bin/env bash
# Builds the threaded parts with ThreadSanitizer in a build folder of their own and runs their
# tests: the loader threads, the archive image hand-over, the sound layer's audio thread, and the
# whole game started twice in one process (its loaders against the main loop).
# The packages come from scripts/setup.sh (run it, or the test command, once first).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${VORPEL_TSAN_BUILD:-$ROOT/build-tsan}"
TESTS=(shell_loaders_test platform_image_archive_test platform_asdb_test shell_sound_test menus_game_session_test)
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORPEL_TSAN=ON >/dev/null
cmake --build "$BUILD" -j"${VORPEL_JOBS:-$(nproc 2>/dev/null || echo 4)}" --target "${TESTS[@]}" standin
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy TSAN_OPTIONS="halt_on_error=1 exitcode=66"
for t in "${TESTS[@]}"; do
  "$BUILD/tests/$t"
done
