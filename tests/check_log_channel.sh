#!/usr/bin/env bash
# Fails when a source of the game writes to standard error itself instead of through the one
# log helper (platform/log.h), which keeps lines whole when a loader thread reports too.
set -u
ROOT="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
FOLDERS=(platform shell engine levels objects gui menus driver app)
ALLOWED=(
  platform/log.cpp       # the helper itself
  app/driver_main.cpp    # the driver reports its usage and script errors to its caller
)
direct='\bstderr\b|\bstd::cerr\b|\bstd::clog\b|\bperror\s*\(|\bSTDERR_FILENO\b|\bwrite\s*\(\s*2\s*,|\bSDL_Log\w*\s*\('
bad=0
for folder in "${FOLDERS[@]}"; do
  while IFS= read -r file; do
    rel=${file#"$ROOT"/}
    for a in "${ALLOWED[@]}"; do [[ $rel == "$a" ]] && continue 2; done
    # Comments may name stderr: drop whole-line and trailing ones before matching.
    while IFS=: read -r line text; do
      echo "log channel: $rel:$line writes to stderr directly: ${text#"${text%%[![:space:]]*}"}"
      bad=1
    done < <(sed -E 's#^\s*//.*##; s#\s//.*##' "$file" | grep -nE "$direct")
  done < <(find "$ROOT/$folder" -name '*.cpp' -o -name '*.h' 2>/dev/null | sort)
done
exit $bad
