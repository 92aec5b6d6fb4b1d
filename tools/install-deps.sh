#!/usr/bin/env bash
# Installs the Debian packages that building, testing and the demo need, when they are missing.
#   tools/install-deps.sh [windows|fuzz]   (windows: also the cross compiler, Wine and GoogleTest's source;
#                                          fuzz: clang with libFuzzer)
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git clang-format
  libgtest-dev libgmock-dev libbenchmark-dev libicu-dev nlohmann-json3-dev libcli11-dev libuemf-dev libemf2svg-dev
  qt6-base-dev libgl1-mesa-dev qt6-translations-l10n
  xvfb xauth xdotool imagemagick x11-utils xdg-utils
  chromium chromium-driver python3-selenium
)
if [ "${1:-}" = windows ]; then
  packages+=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine wine64 googletest nsis file util-linux unzip)
fi
if [ "${1:-}" = fuzz ]; then
  packages+=(clang libclang-rt-14-dev)
fi

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
# Another install (unattended upgrades, a second shell) holds the package manager's lock for a while: wait
# for it rather than fail.
lock=(-o DPkg::Lock::Timeout=600)
"${sudo[@]}" apt-get "${lock[@]}" update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get "${lock[@]}" install -y -qq --no-install-recommends "${missing[@]}"
