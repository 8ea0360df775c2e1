#!/usr/bin/env bash
# Sets up, builds and runs the demonstration.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset debug >/dev/null
cmake --build --preset debug -j "$(nproc)" --target zelasm_demo >/dev/null
exec build/debug/bin/zelasm_demo "$@"
