#!/usr/bin/env bash
# Fails when a folder's library uses a symbol that only a library above it defines: the
# libraries are given lowest first (platform ... menus, driver), each linked only against those below.
set -u
(( $# > 0 )) || { echo "usage: $0 LIB.a..." >&2; exit 2; }
libs=("$@")
declare -A definedIn
for i in "${!libs[@]}"; do
  while read -r sym; do
    [[ -z ${definedIn[$sym]:-} ]] && definedIn[$sym]=$i
  done < <(nm -g --defined-only "${libs[$i]}" | awk 'NF == 3 && $2 ~ /^[TDBRGS]$/ { print $3 }')
done
bad=0
for i in "${!libs[@]}"; do
  while read -r member sym; do
    d=${definedIn[$sym]:-}
    if [[ -n $d ]] && (( d > i )); then
      echo "layering: ${member%:} in $(basename "${libs[$i]}") uses $(c++filt "$sym") of $(basename "${libs[$d]}")"
      bad=1
    fi
  done < <(nm -g -A --undefined-only "${libs[$i]}" | awk '{ print $1, $NF }')
done
exit $bad
