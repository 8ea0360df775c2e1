#!/usr/bin/env bash
# Sets up, builds and runs the demonstration. Building the program builds the
# modules it opens at run time too.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset debug >/dev/null
cmake --build --preset debug -j "$(nproc)" --target zelasm_demo >/dev/null
exec build/debug/bin/zelasm_demo "$@"
