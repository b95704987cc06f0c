#!/bin/sh
# Configures and builds one build tree: build.sh <directory> <build type> [cmake options...]
set -eu
dir="$1"; type="$2"; shift 2
root="$(cd "$(dirname "$0")/.." && pwd)"
cmake -S "$root" -B "$root/$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "$@" >/dev/null
cmake --build "$root/$dir" -j "$(nproc)"
