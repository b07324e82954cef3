#!/usr/bin/env bash
# Builds the game and starts it. With no argument it runs on generated stand-in data;
# with a folder argument it runs on that folder's data (the folder that holds "data", "Sounds"...).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${VORPEL_BUILD:-$ROOT/build}"
"$ROOT/scripts/setup.sh"
GAME="$BUILD/game"
if [[ $# -ge 1 ]]; then
  DATA="$(cd "$1" && pwd)"
  cd "$DATA"
  export VORPEL_PROGRAM_DIR="$DATA"
  exec "$GAME/Vorpel_menu"
fi
if [[ -x "$BUILD/standin" ]]; then
  "$BUILD/standin" "$GAME"
fi
cd "$GAME"
exec "$GAME/Vorpel_menu"
