#!/usr/bin/env bash
# Sets up, builds and opens the viewer on an example (default: balloon), the
# window a person plays the library in; the transcript is printed as it
# happens. Further arguments go to the viewer (--record FILE, --size WxH...).
#
#   scripts/view.sh                       # examples/balloon
#   scripts/view.sh levels --record my.zelscript
set -euo pipefail
cd "$(dirname "$0")/.."
example=${1:-balloon}
[ $# -gt 0 ] && shift
if [ ! -f "examples/$example/scene.json" ]; then
  echo "view: no example $example (examples/<name>/scene.json)" >&2
  exit 2
fi
scripts/setup.sh
cmake --preset debug >/dev/null
cmake --build --preset debug -j "$(nproc)" --target zelasm_viewer >/dev/null
exec build/debug/bin/zelasm_viewer "examples/$example/scene.json" "$@"
