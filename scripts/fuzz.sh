#!/usr/bin/env bash
# Builds the fuzz preset and runs each fuzz target for a while, starting from
# its corpus in fuzz/corpus/<target>/; a crash, a leak or a broken invariant
# stops the run with the input written to build/fuzz/artifacts/.
#
#   scripts/fuzz.sh [SECONDS [WORKERS]]   # default: 60 s each, 1 worker
#   scripts/fuzz.sh 600 4 --merge         # and keeps the inputs that reached new coverage
#
# With --merge the inputs of the run that reached new coverage are merged
# into the corpus folder: -merge=1 on edges only (-use_counters=0) keeps a
# small set, a few hundred files, with all the edges reached.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
workers=${2:-1}
merge=${3:-}
case "$seconds$workers" in *[!0-9]*) echo "fuzz: SECONDS and WORKERS are whole numbers" >&2; exit 2 ;; esac

scripts/setup.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"

root=$PWD
export LSAN_OPTIONS="suppressions=$root/fuzz/lsan.supp"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
artifacts=$root/build/fuzz/artifacts
mkdir -p "$artifacts"
for target in sandbox_script_fuzz file_fuzz; do
  corpus=$root/fuzz/corpus/$target
  found=$root/build/fuzz/found/$target
  rm -rf "$found"
  mkdir -p "$corpus" "$found"
  log=$root/build/fuzz/$target.log
  # Each worker writes fuzz-<n>.log in the current folder: one folder a target.
  (cd "$root/build/fuzz/found" &&
    "$root/build/fuzz/bin/$target" -max_total_time="$seconds" -workers="$workers" -jobs="$workers" \
      -artifact_prefix="$artifacts/$target-" -print_final_stats=1 "$found" "$corpus" >"$log" 2>&1) || {
    cat "$root"/build/fuzz/found/fuzz-*.log 2>/dev/null | tail -40 >&2 || true
    tail -40 "$log" >&2
    echo "fuzz: $target failed; the input is in $artifacts" >&2
    exit 1
  }
  stats=$(cat "$log" "$root"/build/fuzz/found/fuzz-*.log 2>/dev/null | grep -E "stat::number_of_executed_units|DONE" || true)
  runs=$(echo "$stats" | awk -F: '/number_of_executed_units/ { n += $NF } END { print n + 0 }')
  cov=$(echo "$stats" | grep -o 'cov: [0-9]*' | awk '{ if ($2 > m) m = $2 } END { print m + 0 }')
  rm -f "$root"/build/fuzz/found/fuzz-*.log
  echo "fuzz: $target ran $runs inputs in ${seconds} s, cov $cov"
  if [ "$merge" = "--merge" ]; then
    "$root/build/fuzz/bin/$target" -merge=1 -use_counters=0 "$corpus" "$found" >/dev/null 2>&1
    echo "fuzz: $target corpus: $(ls "$corpus" | wc -l) files"
  fi
done
