#!/usr/bin/env bash
# Builds Sorvane and EdgeSim and starts them with the demo: an EdgeSim with one demo draft open and
# active, then the Sorvane window. Arguments go to Sorvane (for example en_US).
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh
cmake --preset dev
cmake --build --preset dev -j "$(nproc)"
exec tools/run-demo.sh build/dev "$@"
