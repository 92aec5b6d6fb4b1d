#!/usr/bin/env bash
# Builds and runs the whole test suite: tools/test.sh [preset]
#   preset: dev (default), asan, release; windows or windows-debug cross-build with mingw-w64 and run
#   the tests under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-dev}"

case "$preset" in
  windows*) tools/install-deps.sh windows ;;
  *) tools/install-deps.sh ;;
esac
cmake --preset "$preset"
cmake --build --preset "$preset" -j "$(nproc)"
ctest --preset "$preset"
