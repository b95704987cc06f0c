#!/bin/sh
# Installs what is missing, builds the program (Release) and runs it with the given arguments.
set -eu
root="$(cd "$(dirname "$0")" && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" build Release -DTOLMAR_TESTS=OFF
exec "$root/build/tolmar" "$@"
