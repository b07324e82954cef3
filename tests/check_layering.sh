#!/usr/bin/env bash
# Fails when a folder of the game includes a folder above it, when a folder defines a function
# or a class member declared in a lower folder, or when a header outside the platform layer
# includes one of the libraries the platform layer wraps.
set -u
ROOT="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
ORDER=(platform shell engine levels objects gui menus driver)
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
# Classes and free functions by the folder whose header declares them at the top level.
declare -A classHome funcHome
for folder in "${ORDER[@]}"; do
  while IFS= read -r name; do [[ -z ${classHome[$name]:-} ]] && classHome[$name]=$folder; done < <(
    grep -hE '^(class|struct)\s+\w+\b[^;]*$' "$ROOT/$folder"/*.h 2>/dev/null | sed -E 's/^(class|struct)\s+(\w+).*/\2/')
  while IFS= read -r name; do [[ -z ${funcHome[$name]:-} ]] && funcHome[$name]=$folder; done < <(
    grep -hE '^[A-Za-z_][^=(]*[ *&](\w+)\(.*\)[^{]*;' "$ROOT/$folder"/*.h 2>/dev/null |
      grep -vE '^(class|struct|using|typedef|enum|extern|friend|template|namespace|return)\b' |
      sed -E 's/^[^(]*[ *&]([A-Za-z_]\w*)\(.*/\1/')
done
# A definition starts at the line's beginning; its name is the last word before the first "(".
for folder in "${ORDER[@]}"; do
  own=$(rank "$folder")
  while IFS=: read -r file line text; do
    head=${text%%(*}
    decl=${head##*[ *&]}
    if [[ $decl == *::* ]]; then
      cls=${decl%::*}
      home=${classHome[${cls##*::}]:-}
    else
      home=${funcHome[$decl]:-}
    fi
    [[ -z $home || $home == "$folder" ]] && continue
    if (( $(rank "$home") < own )); then
      echo "layering: ${file#"$ROOT"/}:$line defines $decl, declared in $home/"
      bad=1
    fi
  done < <(grep -HnE '^[A-Za-z_][^;=]*\(' "$ROOT/$folder"/*.cpp 2>/dev/null |
             grep -vE ':[0-9]+:(if|for|while|switch|return|static_assert|namespace)\b')
done

wrapped='SDL|zlib\.h|png\.h|jpeglib\.h|openssl/|curl/'
while IFS= read -r hit; do
  file=${hit%%:*}
  echo "layering: ${file#"$ROOT"/} includes a wrapped library: ${hit#*:}"
  bad=1
done < <(find "$ROOT" -name '*.h' -not -path "$ROOT/platform/*" -not -path "$ROOT/build*" -not -path "$ROOT/.git/*" \
           -exec grep -HE "^\s*#\s*include\s+[<\"]($wrapped)" {} + 2>/dev/null)
# SDL stays behind the backend seam: no public header of platform/ includes it, and only the
# platform layer reaches into platform/backends/.
while IFS= read -r hit; do
  echo "layering: ${hit%%:*} is a public header of platform/ and includes SDL"
  bad=1
done < <(grep -HE '^\s*#\s*include\s+[<"]SDL' "$ROOT/platform"/*.h 2>/dev/null)
for folder in "${ORDER[@]:1}"; do
  while IFS= read -r hit; do
    echo "layering: ${hit%%:*} includes a backend's own header"
    bad=1
  done < <(grep -HE '^\s*#\s*include\s+"platform/backends/' "$ROOT/$folder"/*.h "$ROOT/$folder"/*.cpp 2>/dev/null)
done
exit $bad
