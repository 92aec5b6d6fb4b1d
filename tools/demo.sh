#!/usr/bin/env bash
# Builds Sorvane and EdgeSim and starts them with the demo: an EdgeSim with one demo draft open and
# active, then the Sorvane window. Arguments go to Sorvane (for example en_US).
#   tools/demo.sh [en_US]            the Linux build (Qt window, EdgeSim over its socket)
#   tools/demo.sh windows [en_US]    the Windows build under Wine: the demo package's demo.cmd
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" = windows ]; then
  shift
  [ -n "${DISPLAY:-}" ] || { echo "$0: the Windows demo needs a display (DISPLAY)" >&2; exit 1; }
  tools/install-deps.sh windows
  cmake --preset windows
  cmake --build --preset windows -j "$(nproc)"
  (cd build/windows && cpack -G ZIP -D SORVANE_PACKAGE=demo >/dev/null)
  # A fresh copy of the demo package each time, in a Wine prefix of the build (made on first use).
  run=build/windows/demo-run
  rm -rf "$run" && mkdir -p "$run"
  unzip -q build/windows/packages/Sorvane-*-win64-demo.zip -d "$run"
  export WINEPREFIX="$PWD/build/windows/wine-demo-prefix" WINEARCH=win64 WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  wine=build/windows/wine  # the build's launcher of Wine
  [ -d "$WINEPREFIX" ] || { "$wine" wineboot --init >/dev/null 2>&1; wineserver -w; }
  exec "$wine" cmd /c "$("$wine" winepath -w "$(echo "$PWD/$run"/*)/demo.cmd" | tr -d '\r')" "$@"
fi

tools/install-deps.sh
cmake --preset dev
cmake --build --preset dev -j "$(nproc)"
exec tools/run-demo.sh build/dev "$@"
