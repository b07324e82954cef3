#!/usr/bin/env bash
# Fails when a folder of the game includes a folder above it, or when a header outside the
# platform layer includes one of the libraries the platform layer wraps.
set -u
ROOT="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
ORDER=(platform shell engine levels objects gui menus)
rank() {
  local i
  for i in "${!ORDER[@]}"; do [[ ${ORDER[$i]} == "$1" ]] && { echo "$i"; return; }; done
  echo -1
}
bad=0
for folder in "${ORDER[@]}"; do
  own=$(rank "$folder")
  while IFS= read -r hit; do
    file=${hit%%:*}
    inc=$(sed -E 's/.*#include "([^"/]+)\/.*/\1/' <<<"$hit")
    r=$(rank "$inc")
    if (( r > own )); then
      echo "layering: ${file#"$ROOT"/} includes $inc/, which sits above $folder/"
      bad=1
    fi
  done < <(grep -HE '^\s*#\s*include\s+"[^"/]+/' "$ROOT/$folder"/*.h "$ROOT/$folder"/*.cpp 2>/dev/null)
done
wrapped='SDL|zlib\.h|png\.h|jpeglib\.h|openssl/|curl/'
for folder in "${ORDER[@]:1}"; do
  while IFS= read -r hit; do
    echo "layering: ${hit%%:*} includes a wrapped library: ${hit#*:}"
    bad=1
  done < <(grep -HE "^\s*#\s*include\s+[<\"]($wrapped)" "$ROOT/$folder"/*.h 2>/dev/null)
done
exit $bad
