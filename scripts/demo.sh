#!/usr/bin/env bash
# Sets up, builds and runs the sandbox on every bundled example (each folder of
# examples/ with a scene.json), or on the examples named as arguments: each
# transcript is checked against the expected one and written, with the
# pictures of the viewer, to build/debug/examples/<example>/; one line per
# example says that it matched (a named example also shows its transcript).
# A difference stops the run with both lines shown. Building the program
# builds the modules it opens at run time too.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset debug >/dev/null
cmake --build --preset debug -j "$(nproc)" --target zelasm_sandbox >/dev/null
show=
if [ $# -gt 0 ]; then
  examples=("$@")
  show=1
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
  mkdir -p "$out"
  rm -f "$out"/*.png  # the pictures of an earlier run
  if ! build/debug/bin/zelasm_sandbox "$folder/scene.json" "$folder/script.zelscript" \
    --out "$out" --expect "$folder/expected.transcript" >"$out/transcript.txt"; then
    echo "demo: example $example: its transcript is not the expected one (so far: $out/transcript.txt)" >&2
    exit 1
  fi
  [ -n "$show" ] && cat "$out/transcript.txt"
  pictures=$(find "$out" -maxdepth 1 -name '*.png' | wc -l)
  echo "example $example: transcript matched ($(wc -l <"$out/transcript.txt") lines), $pictures pictures in $out/"
done
