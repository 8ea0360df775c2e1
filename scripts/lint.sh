#!/usr/bin/env bash
# Checks the layout and the lint of the tree: every tracked C++ file is laid
# out as .clang-format says (clang-format 14, which changes nothing on disk),
# and clang-tidy 14 finds nothing with .clang-tidy (every warning an error)
# in the sources of the debug build's compile_commands.json and the project's
# headers they include. The findings of clang-tidy are in build/debug/tidy.log.
#
#   scripts/lint.sh [--format] [--tidy] [JOBS]   # both by default; JOBS: nproc
#
# A file the format check names is laid out again with
#   clang-format-14 -i FILE
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
format=
tidy=
while [ $# -gt 0 ]; do
  case "$1" in
    --format) format=1 ;;
    --tidy) tidy=1 ;;
    '' | *[!0-9]*) echo "lint: unexpected argument $1" >&2; exit 2 ;;
    *) jobs=$1 ;;
  esac
  shift
done
[ -n "$format$tidy" ] || { format=1; tidy=1; }
for tool in clang-format-14 clang-tidy-14 run-clang-tidy-14; do
  command -v "$tool" >/dev/null || { echo "lint: $tool is needed (scripts/setup.sh installs it)" >&2; exit 1; }
done

status=0
if [ -n "$format" ]; then
  # One process a file, side by side: the names of the files laid out
  # otherwise, and not the hundreds of lines that --dry-run tells of them.
  unformatted=$(git ls-files -z -- '*.cpp' '*.h' |
    xargs -0 -P "$jobs" -I{} sh -c 'clang-format-14 --dry-run -Werror "$1" >/dev/null 2>&1 || echo "$1"' sh {} |
    sort)
  if [ -n "$unformatted" ]; then
    echo "$unformatted" | sed 's/^/lint: not formatted: /' >&2
    echo "lint: $(echo "$unformatted" | wc -l) file(s) to lay out with clang-format-14 -i" >&2
    status=1
  else
    echo "lint: format: $(git ls-files -- '*.cpp' '*.h' | wc -l) files laid out as .clang-format says"
  fi
fi

if [ -n "$tidy" ]; then
  # The configuration writes the compilation database; nothing needs to be
  # built for clang-tidy to read the sources.
  cmake --preset debug >/dev/null
  log=build/debug/tidy.log
  # run-clang-tidy colours its output whatever the terminal: the log is plain.
  if run-clang-tidy-14 -j "$jobs" -quiet -p build/debug 2>&1 | sed 's/\x1b\[[0-9;]*m//g' >"$log" &&
    ! grep -qE '(warning|error):' "$log"; then
    echo "lint: tidy: $(grep -c '^clang-tidy-14 ' "$log") sources, no finding"
  else
    grep -E -A3 '(warning|error):' "$log" >&2 || tail -20 "$log" >&2
    echo "lint: tidy: $(grep -E '(warning|error):' "$log" | sort -u | wc -l) finding(s), all in $log" >&2
    status=1
  fi
fi
exit "$status"
