#!/bin/sh
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer, runs every test headless.
set -eu
root="$(cd "$(dirname "$0")" && pwd)"
"$root/scripts/install-deps.sh"
# The optimized program too: the compiler warns differently at -O3, and warnings are errors.
"$root/scripts/build.sh" build Release -DTOLMAR_TESTS=OFF
"$root/scripts/build.sh" build-test Debug -DTOLMAR_SANITIZE=ON -DTOLMAR_TESTS=ON
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd "$root/build-test"
ctest --output-on-failure -j "$(nproc)"
