#!/usr/bin/env bash
# The start-up of tessaline-cli: runs of `tessaline-cli pipe` (20 fibers) against runs of /bin/true in
# the same loop, in alternating batches, and the ratio of the two medians.
# Usage: bench/startup.sh [CLI] [BATCHES] [RUNS]       (the release build's CLI, 20 batches of 200 runs)
set -euo pipefail
cd "$(dirname "$0")/.."
cli=${1:-build/release/cli/tessaline-cli}
batches=${2:-20}
runs=${3:-200}
[ -x "$cli" ] || { echo "build the release first: cmake --preset release && cmake --build --preset release" >&2; exit 1; }

batch() {  # microseconds a run of "$@", over one batch
  local start end
  start=$(date +%s%N)
  for _ in $(seq "$runs"); do "$@" > /dev/null; done
  end=$(date +%s%N)
  echo $(((end - start) / 1000 / runs))
}
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

true_times=() cli_times=()
for _ in $(seq "$batches"); do
  true_times+=("$(batch /bin/true)")
  cli_times+=("$(batch "$cli" pipe)")
done
t=$(printf '%s\n' "${true_times[@]}" | median)
c=$(printf '%s\n' "${cli_times[@]}" | median)
awk -v t="$t" -v c="$c" -v b="$batches" -v r="$runs" 'BEGIN {
  printf "a run, median of %d batches of %d: /bin/true %.2f ms, tessaline-cli pipe %.2f ms: %.2fx\n", b, r, t / 1000, c / 1000, c / t
}'
