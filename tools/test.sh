#!/usr/bin/env bash
# Builds and runs the whole test suite: tools/test.sh [preset]   (preset: dev (default), asan, release)
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-dev}"

tools/install-deps.sh
cmake --preset "$preset"
cmake --build --preset "$preset" -j "$(nproc)"
ctest --preset "$preset"
