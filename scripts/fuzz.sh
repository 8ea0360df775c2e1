#!/usr/bin/env bash
# Builds the fuzz preset and runs each fuzz target for a while, starting from
# its corpus in fuzz/corpus/<target>/; a crash, a leak or a broken invariant
# stops the run with the input written to build/fuzz/artifacts/.
#
#   scripts/fuzz.sh [SECONDS [WORKERS]] [--merge] [--volume] [--only TARGET]
#   scripts/fuzz.sh --minimize [--only TARGET]
#   scripts/fuzz.sh                       # 60 s each, 1 worker
#   scripts/fuzz.sh 600 4 --merge         # and keeps the inputs that reached new coverage
#   scripts/fuzz.sh 1800 6 --volume --only sandbox_script_fuzz
#   scripts/fuzz.sh --minimize            # the corpora brought down to a minimal set, no run
#
# Each run tells its figures: the inputs run, the script actions played (the
# script fuzzer counts them), the coverage, and how many times each kind of
# the script fuzzer's hostile handlers fired and what they did. --volume is for long runs: the
# sanitizer's leak check of each input is left out (each input's own check
# that no counted object is left alive stays) and allocation stacks are kept
# shorter, for speed.
#
# With --merge the corpus and the inputs of the run that reached new coverage
# are merged into an empty folder, which becomes the corpus: the fuzzer's
# merge (-merge=1, the set-cover one where the fuzzer has it) on edges only
# (-use_counters=0) keeps a small set that reaches every edge the two
# reached, rather than every input that reached a new edge once. With
# --minimize the corpus alone is merged so, without a run.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=60
workers=1
merge=
minimize=
volume=
targets="sandbox_script_fuzz file_fuzz"
positional=0
while [ $# -gt 0 ]; do
  case "$1" in
    --merge) merge=1 ;;
    --minimize) minimize=1 ;;
    --volume) volume=1 ;;
    --only)
      case "${2:-}" in
        sandbox_script_fuzz | file_fuzz) targets=$2 ;;
        *) echo "fuzz: --only takes sandbox_script_fuzz or file_fuzz" >&2; exit 2 ;;
      esac
      shift ;;
    *)
      case "$1" in "" | *[!0-9]*) echo "fuzz: SECONDS and WORKERS are whole numbers" >&2; exit 2 ;; esac
      positional=$((positional + 1))
      if [ "$positional" = 1 ]; then seconds=$1; elif [ "$positional" = 2 ]; then workers=$1; else
        echo "fuzz: unexpected argument $1" >&2; exit 2
      fi ;;
  esac
  shift
done

scripts/setup.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"

root=$PWD
export LSAN_OPTIONS="suppressions=$root/fuzz/lsan.supp"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# The workers are the run's parallelism: a picture an input draws is drawn on
# the worker's own thread (the same picture, bit for bit), not on a thread
# per core each.
export ZELASM_RASTER_THREADS=1
# The scheduler's bookkeeping of rare features costs more than the inputs
# themselves once the targets reach tens of thousands of features: it keeps
# the rarest ones only.
options=(-entropic_feature_frequency_threshold=0)
if [ -n "$volume" ]; then
  options+=(-detect_leaks=0)
  export ASAN_OPTIONS="malloc_context_size=8"
fi
artifacts=$root/build/fuzz/artifacts
mkdir -p "$artifacts"

# merge_into_corpus TARGET FOLDER...: the corpus becomes the smallest set of
# the corpus and the folders' inputs that the fuzzer finds reaching all their
# edges. The files are named by their content, so a kept input keeps its name.
merge_into_corpus() {
  local target=$1 bin=$root/build/fuzz/bin/$1 corpus=$root/fuzz/corpus/$1 merged=$root/build/fuzz/merged/$1
  shift
  local how=(-merge=1) flags
  flags=$("$bin" -help=1 2>&1 || true)
  case "$flags" in *set_cover_merge*) how=(-set_cover_merge=1) ;; esac
  rm -rf "$merged"
  mkdir -p "$merged"
  (cd "$root/build/fuzz" && "$bin" "${how[@]}" -use_counters=0 "$merged" "$corpus" "$@") \
    >"$root/build/fuzz/$target-merge.log" 2>&1 || {
    tail -20 "$root/build/fuzz/$target-merge.log" >&2
    echo "fuzz: merging the corpus of $target failed" >&2
    exit 1
  }
  [ -n "$(ls "$merged")" ] || { echo "fuzz: the merge of $target kept nothing" >&2; exit 1; }
  local before
  before=$(find "$corpus" -type f | wc -l)
  find "$corpus" -type f -delete
  mv "$merged"/* "$corpus"/
  echo "fuzz: $target corpus: $before files before the merge, $(find "$corpus" -type f | wc -l) after"
}

if [ -n "$minimize" ]; then
  for target in $targets; do merge_into_corpus "$target"; done
  exit 0
fi

for target in $targets; do
  corpus=$root/fuzz/corpus/$target
  found=$root/build/fuzz/found/$target
  rm -rf "$found"
  mkdir -p "$corpus" "$found"
  log=$root/build/fuzz/$target.log
  # The workers' logs of an earlier run that stopped would be counted again.
  rm -f "$root"/build/fuzz/found/fuzz-*.log
  # Each worker writes fuzz-<n>.log in the current folder: one folder a target.
  (cd "$root/build/fuzz/found" &&
    "$root/build/fuzz/bin/$target" -max_total_time="$seconds" -workers="$workers" -jobs="$workers" \
      -artifact_prefix="$artifacts/$target-" -print_final_stats=1 "${options[@]}" "$found" "$corpus" >"$log" 2>&1) || {
    cat "$root"/build/fuzz/found/fuzz-*.log 2>/dev/null | tail -40 >&2 || true
    tail -40 "$log" >&2
    echo "fuzz: $target failed; the input is in $artifacts" >&2
    exit 1
  }
  # With jobs, the main log repeats each worker's log when it ends: the
  # workers' own logs are counted, the main log only when there are none.
  logs=("$root"/build/fuzz/found/fuzz-*.log)
  [ -e "${logs[0]}" ] || logs=("$log")
  stats=$(cat "${logs[@]}" 2>/dev/null |
    grep -E "stat::number_of_executed_units|DONE|actions played|fuzz: handler" || true)
  runs=$(echo "$stats" | awk -F: '/number_of_executed_units/ { n += $NF } END { print n + 0 }')
  actions=$(echo "$stats" | awk '/actions played/ { n += $2 } END { print n + 0 }')
  cov=$(echo "$stats" | grep -o 'cov: [0-9]*' | awk '{ if ($2 > m) m = $2 } END { print m + 0 }')
  rm -f "$root"/build/fuzz/found/fuzz-*.log
  played=
  [ "$actions" -gt 0 ] && played=", $actions actions"
  echo "fuzz: $target ran $runs inputs$played in ${seconds} s with $workers worker(s), cov $cov"
  # The script fuzzer's hostile handlers: how often each kind fired, and
  # what they did, summed over the workers.
  echo "$stats" | awk '/fuzz: handler deed/ { d[$4] += $6; next }
    /fuzz: handler/ { f[$3] += $5 }
    END { for (k in f) printf "fuzz:   handler %s fired %d\n", k, f[k];
          for (k in d) printf "fuzz:   handler deed %s done %d\n", k, d[k] }' | sort
  if [ -n "$merge" ]; then merge_into_corpus "$target" "$found"; fi
done
