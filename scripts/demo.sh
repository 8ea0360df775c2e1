#!/usr/bin/env bash
# Sets up, builds and runs the sandbox on the bundled balloon example: the
# transcript goes to the terminal (and is checked against the expected one),
# the pictures of the viewer to build/debug/examples/balloon/. Building the
# program builds the modules it opens at run time too.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset debug >/dev/null
cmake --build --preset debug -j "$(nproc)" --target zelasm_sandbox >/dev/null
out=build/debug/examples/balloon
build/debug/bin/zelasm_sandbox examples/balloon/scene.json examples/balloon/script.zelscript \
  --out "$out" --expect examples/balloon/expected.transcript "$@"
echo "snapshots: $out/*.png"
