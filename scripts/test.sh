#!/usr/bin/env bash
# Sets up, builds and runs every test: the default (debug, g++) build and the
# AddressSanitizer + UndefinedBehaviorSanitizer build (clang++).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=$(nproc)
for preset in debug asan; do
  cmake --preset "$preset"
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done
