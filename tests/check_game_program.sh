#!/usr/bin/env bash
# Fails when the built game program carries any of the headless driver: a driver registration
# (Register*Driver*), a symbol the driver's library defines, or the name of an environment
# variable other than the settings a player or packager may set (the table of docs/platform.md),
# which is how a test switch would show.
# Usage: check_game_program.sh GAME_PROGRAM DRIVER_LIBRARY.a docs/platform.md
set -u
(( $# == 3 )) || { echo "usage: $0 GAME_PROGRAM DRIVER_LIBRARY.a SETTINGS_DOC" >&2; exit 2; }
game=$1 driverLib=$2 doc=$3
bad=0

gameSyms=$(nm --defined-only "$game" 2>/dev/null)
[[ -n $gameSyms ]] || { echo "check_game_program: no symbols in $game (stripped?)" >&2; exit 2; }

while read -r name; do
  echo "game program: $(basename "$game") holds the driver registration $name"
  bad=1
done < <(nm -C --defined-only "$game" | grep -oE '\bRegister\w*Driver\w*' | sort -u)

# Strong symbols only: an inline function or template both may carry proves nothing.
driverSyms=$(nm -g --defined-only "$driverLib" | awk 'NF == 3 && $2 ~ /^[TDBR]$/ { print $3 }' | sort -u)
[[ -n $driverSyms ]] || { echo "check_game_program: $driverLib defines nothing" >&2; exit 2; }
while read -r sym; do
  [[ -z $sym ]] && continue
  echo "game program: $(basename "$game") holds $(c++filt "$sym") of the driver's library"
  bad=1
done < <(comm -12 <(echo "$driverSyms") <(awk 'NF == 3 { print $3 }' <<<"$gameSyms" | sort -u))

allowed=$(grep -oE '^\| *`VORPEL_[A-Z0-9_]+`' "$doc" | grep -oE 'VORPEL_[A-Z0-9_]+' | sort -u)
[[ -n $allowed ]] || { echo "check_game_program: no settings table in $doc" >&2; exit 2; }
while read -r name; do
  [[ -z $name ]] && continue
  echo "game program: $(basename "$game") names $name, which is no setting of $(basename "$doc")'s table"
  bad=1
done < <(comm -23 <(strings -a "$game" | grep -oE 'VORPEL_[A-Z0-9_]+' | sort -u) <(echo "$allowed"))
exit $bad
