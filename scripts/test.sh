#!/usr/bin/env bash
# Sets up, builds and runs every test: the default (debug, g++) build and the
# AddressSanitizer + UndefinedBehaviorSanitizer build (clang++); the debug
# test programs under Valgrind's memcheck (scripts/memcheck.sh); a short run
# of each fuzz target (scripts/fuzz.sh); then builds the release preset, runs
# each benchmark once on its smallest case and installs the package as the
# README says.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=$(nproc)
for preset in debug asan; do
  cmake --preset "$preset"
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done

# Every test program of the debug build under Valgrind's memcheck.
scripts/memcheck.sh "$jobs"

# A short run of each fuzz target from its corpus: the inputs kept there
# replay first, so a fault found once is caught again.
scripts/fuzz.sh 30

cmake --preset release
cmake --build --preset release -j "$jobs"
# The first case of each benchmark is its smallest; one short run of each shows
# that it works, not how fast it is. Debian builds its benchmark library
# without NDEBUG, so the library warns at every run that it "was built as
# DEBUG": that is the library's own code, not ours (the release preset builds
# the project optimised), and the warning is said once here instead.
echo "bench: Debian's Google Benchmark is a debug build (its \"Library was built as DEBUG\" warning);" \
  "the project's code is built optimised"
for bench in build/release/bin/*_bench; do
  first=$("$bench" --benchmark_list_tests | awk -F/ '!seen[$1]++ { printf "%s%s", sep, $0; sep = "|" }')
  "$bench" --benchmark_filter="^($first)\$" --benchmark_min_time=0.001 2>&1 >/dev/null |
    { grep -v "Library was built as DEBUG" || true; } >&2
  echo "bench: $(basename "$bench") ran $first"
done
prefix=build/release/install-check
rm -rf "$prefix"
cmake --install build/release --prefix "$prefix" >/dev/null
find "$prefix" -name ZelAssemblyUIBaseConfig.cmake | grep -q .
echo "install: the package is in $prefix"

# The README's first command, as a new user runs it.
scripts/demo.sh >/dev/null
echo "demo: scripts/demo.sh ran, every example's transcript matched"
