#!/usr/bin/env bash
# Makes the Windows packages from the Linux cross build (preset windows, tests not needed):
#   build/windows/packages/Sorvane-1.0.0-win64.zip, Sorvane-1.0.0-win64-setup.exe (NSIS) and
#   Sorvane-1.0.0-win64-demo.zip
# Installs what it misses (the cross compiler, Wine, NSIS) through tools/install-deps.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh windows
cmake --preset windows
cmake --build --preset windows -j "$(nproc)"
cd build/windows
cpack -G ZIP
cpack -G NSIS
cpack -G ZIP -D SORVANE_PACKAGE=demo
ls -l packages/*.zip packages/*.exe
