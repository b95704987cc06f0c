#!/bin/sh
# Builds the fuzz targets with clang in build-fuzz (coverage instrumentation, ASan, UBSan).
set -eu
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh" fuzz
CC=clang CXX=clang++ cmake -S "$root" -B "$root/build-fuzz" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLMAR_FUZZ=ON -DTOLMAR_TESTS=OFF >/dev/null
cmake --build "$root/build-fuzz" -j "$(nproc)" --target \
  FuzzSourceRuns FuzzSymbolCache FuzzStyleFile FuzzDictionary FuzzCommandLine FuzzEditingKeys \
  FuzzLanguageServer
