#!/usr/bin/env bash
# Runs every test program of the debug build under Valgrind's memcheck, each
# whole in one process (the sessions per test still end in between), and
# fails on a memory error or a definite leak. The allocation functions a test
# program defines itself (to make an allocation fail) are left to it. The
# report of each program is in build/debug/memcheck/<program>.log. Leaks made
# inside Open CASCADE's own libraries, which keep tables for the process, are
# suppressed (scripts/memcheck-occt.supp).
#
#   scripts/memcheck.sh [JOBS]   # test programs run side by side (default 2)
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${1:-2}
case "$jobs" in '' | *[!0-9]*) echo "memcheck: JOBS is a whole number" >&2; exit 2 ;; esac
command -v valgrind >/dev/null || { echo "memcheck: valgrind is needed (apt-get install valgrind)" >&2; exit 1; }

cmake --preset debug >/dev/null
cmake --build --preset debug -j "$jobs"
logs=build/debug/memcheck
rm -rf "$logs"
mkdir -p "$logs"
# The resource folders the test programs get from CTest, as the build lists
# them (the same for every test program).
listing=$(find build/debug -name '*_include.cmake' | head -n 1)
[ -n "$listing" ] || { echo "memcheck: build/debug lists no test program" >&2; exit 1; }
ZEL_RESOURCE_PATH=$(grep -o 'ZEL_RESOURCE_PATH=[^]]*' "$listing" | head -n 1 | cut -d= -f2-)
export ZEL_RESOURCE_PATH
status=0
ls build/debug/bin/*Tests | xargs -P "$jobs" -I{} sh -c '
  name=$(basename "$1")
  if valgrind --tool=memcheck --error-exitcode=99 --leak-check=full --errors-for-leak-kinds=definite \
       --soname-synonyms=somalloc=nouserintercepts --suppressions="$3" \
       --log-file="$2/$name.log" "$1" >"$2/$name.out" 2>&1; then
    echo "memcheck: $name clean"
  else
    echo "memcheck: $name failed, see $2/$name.log" >&2
    exit 1
  fi' _ {} "$logs" "$PWD/scripts/memcheck-occt.supp" || status=1
exit $status
