#!/bin/sh
# Installs the Debian packages the build and the tests need, only those that are missing.
# With the argument "fuzz": also what the fuzz targets need (clang and its libFuzzer).
set -eu

# nlohmann-json3-dev: the language server's JSON; neovim: the editor its end-to-end test drives;
# patch: applies check mode's diffs in its end-to-end test.
PACKAGES="g++ cmake ninja-build libgtest-dev libgmock-dev qt6-base-dev fonts-dejavu-core nlohmann-json3-dev neovim patch"
if [ "${1:-}" = "fuzz" ]; then
  PACKAGES="$PACKAGES clang libclang-rt-dev"
fi

missing=""
for package in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $package"
  fi
done

[ -z "$missing" ] && exit 0

echo "Installing:$missing"
if [ "$(id -u)" -eq 0 ]; then
  SUDO=""
else
  SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
# shellcheck disable=SC2086
$SUDO apt-get install -y -q --no-install-recommends $missing
