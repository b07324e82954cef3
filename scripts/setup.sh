#!/usr/bin/env bash
# Installs whatever the build needs and is missing, then configures and builds.
# Shared by scripts/run.sh and scripts/test.sh.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${VORPEL_BUILD:-$ROOT/build}"

PACKAGES=(build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-mixer-dev libcurl4-openssl-dev zlib1g-dev libjpeg62-turbo-dev libpng-dev
  libssl-dev nlohmann-json3-dev libgtest-dev libbenchmark-dev libmp3lame-dev libvorbis-dev)
# The sanitizer and fuzzing scripts add theirs (clang and its runtimes).
read -r -a extra <<<"${EXTRA_PACKAGES:-}"
PACKAGES+=("${extra[@]}")

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  SUDO=""
  if [[ $(id -u) -ne 0 ]]; then SUDO="sudo"; fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi

# Those scripts configure builds of their own.
if [[ "${1:-}" == "--packages-only" ]]; then exit 0; fi

JOBS="$(nproc 2>/dev/null || echo 4)"
if [[ ! -f "$BUILD/CMakeCache.txt" ]]; then
  cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$BUILD" -j"$JOBS"
