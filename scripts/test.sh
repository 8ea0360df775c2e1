#!/usr/bin/env bash
# Sets up, then checks everything in stages, each telling its name and its
# wall time: the lint (scripts/lint.sh: layout and clang-tidy); the default
# (debug, g++) build and its tests; the AddressSanitizer +
# UndefinedBehaviorSanitizer build (clang++) and its tests; the debug test
# programs under Valgrind's memcheck (scripts/memcheck.sh) and a short run of
# each fuzz target (scripts/fuzz.sh); the release build with one run of each
# benchmark on its smallest case; the install of the package as the README
# says; the README's first command, as a new user runs it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=$(nproc)

# stage NAME COMMAND...: runs the command, between its name and its time.
stage() {
  local name=$1 start=$SECONDS
  shift
  echo "== stage $name"
  "$@"
  echo "== stage $name: $((SECONDS - start)) s"
}

build_and_test() {
  cmake --preset "$1"
  cmake --build --preset "$1" -j "$jobs"
  ctest --preset "$1" -j "$jobs"
}

memcheck_and_fuzz() {
  # Every test program of the debug build under Valgrind's memcheck.
  scripts/memcheck.sh "$jobs"
  # A short run of each fuzz target from its corpus: the inputs kept there
  # replay first, so a fault found once is caught again.
  scripts/fuzz.sh 30
}

release_and_benchmarks() {
  cmake --preset release
  cmake --build --preset release -j "$jobs"
  # The first case of each benchmark is its smallest; one short run of each
  # shows that it works, not how fast it is. Debian builds its benchmark
  # library without NDEBUG, so the library warns at every run that it "was
  # built as DEBUG": that is the library's own code, not ours (the release
  # preset builds the project optimised), and the warning is said once here
  # instead.
  echo "bench: Debian's Google Benchmark is a debug build (its \"Library was built as DEBUG\" warning);" \
    "the project's code is built optimised"
  local bench first
  # The viewer's frames are timed in a window: once, on a small scene, under
  # a display of its own.
  xvfb-run -a -s "-screen 0 1280x1024x24" build/release/bin/viewer_frames_bench --triangles 10000 >/dev/null
  echo "bench: viewer_frames_bench ran a session on 10000 triangles"
  for bench in build/release/bin/*_bench; do
    [ "$(basename "$bench")" = viewer_frames_bench ] && continue
    first=$("$bench" --benchmark_list_tests | awk -F/ '!seen[$1]++ { printf "%s%s", sep, $0; sep = "|" }')
    "$bench" --benchmark_filter="^($first)\$" --benchmark_min_time=0.001 2>&1 >/dev/null |
      { grep -v "Library was built as DEBUG" || true; } >&2
    echo "bench: $(basename "$bench") ran $first"
  done
}

install_package() {
  local prefix=build/release/install-check
  rm -rf "$prefix"
  cmake --install build/release --prefix "$prefix" >/dev/null
  find "$prefix" -name ZelAssemblyUIBaseConfig.cmake | grep -q .
  echo "install: the package is in $prefix"
}

demo() {
  scripts/demo.sh >/dev/null
  echo "demo: scripts/demo.sh ran, every example's transcript matched"
}

stage lint scripts/lint.sh "$jobs"
stage debug build_and_test debug
stage sanitizers build_and_test asan
stage "memcheck and fuzz" memcheck_and_fuzz
stage "release and benchmarks" release_and_benchmarks
stage install install_package
stage demo demo
