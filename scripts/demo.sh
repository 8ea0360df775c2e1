#!/usr/bin/env bash
# Sets up, builds and runs the sandbox on every bundled example (each folder of
# examples/ with a scene.json), or on the examples named as arguments: the
# transcript goes to the terminal and is checked against the expected one, the
# pictures of the viewer go to build/debug/examples/<example>/. Building the
# program builds the modules it opens at run time too.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset debug >/dev/null
cmake --build --preset debug -j "$(nproc)" --target zelasm_sandbox >/dev/null
if [ $# -gt 0 ]; then
  examples=("$@")
else
  examples=()
  for scene in examples/*/scene.json; do examples+=("$(basename "$(dirname "$scene")")"); done
fi
for example in "${examples[@]}"; do
  folder=examples/$example
  if [ ! -f "$folder/scene.json" ]; then
    echo "demo: no example $example (examples/<name>/scene.json)" >&2
    exit 2
  fi
  out=build/debug/examples/$example
  echo "== example $example"
  build/debug/bin/zelasm_sandbox "$folder/scene.json" "$folder/script.zelscript" \
    --out "$out" --expect "$folder/expected.transcript"
  echo "snapshots: $out/*.png"
done
