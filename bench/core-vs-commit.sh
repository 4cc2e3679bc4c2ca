#!/usr/bin/env bash
# The core benchmark of this tree beside the same benchmark built from an earlier commit, run in
# alternating rounds, with the medians and their ratio: how much faster one thread has become.
# Usage: bench/core-vs-commit.sh COMMIT [FILTER] [ROUNDS]
#   (FILTER 'PrintListing/(pipe|box)|FormatFixed$', 5 rounds; builds into /tmp/tessaline-bench-COMMIT)
set -euo pipefail
cd "$(dirname "$0")/.."
commit=${1:?usage: bench/core-vs-commit.sh COMMIT [FILTER] [ROUNDS]}
filter=${2:-'PrintListing/(pipe|box)|FormatFixed$'}
rounds=${3:-5}
old=/tmp/tessaline-bench-$(git rev-parse --short "$commit")
if [ ! -x "$old/build/bench/bench/core_bench" ]; then
  rm -rf "$old" && mkdir -p "$old"
  git archive "$commit" | tar -x -C "$old"
  (cd "$old" && cmake --preset bench -DTESSALINE_WINDOW=OFF > /dev/null && cmake --build --preset bench -j4 --target core_bench > /dev/null)
fi
# This tree's bench build keeps what it was configured with (the window too, which bench/speed-table.py
# times after this).
[ -f build/bench/CMakeCache.txt ] || cmake --preset bench > /dev/null
cmake --build --preset bench -j4 --target core_bench > /dev/null

for _ in $(seq "$rounds"); do
  for side in old:"$old/build/bench/bench/core_bench" new:build/bench/bench/core_bench; do
    "${side#*:}" --benchmark_filter="$filter" 2>/dev/null | awk -v s="${side%%:*}" '/^BM_/ { print s, $1, $4 }'
  done
done | awk -v c="$commit" -v r="$rounds" '
  { t[$2 " " $1] = t[$2 " " $1] " " $3; names[$2] = 1 }
  function median(list,   v, n, i, j, x) {
    n = split(list, v, " ")
    for (i = 2; i <= n; i++) { x = v[i]; for (j = i - 1; j >= 1 && v[j] > x; j--) v[j + 1] = v[j]; v[j + 1] = x }
    return (n % 2) ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
  }
  END {
    printf "CPU time, medians of %d alternating rounds: %s against this tree\n", r, c
    for (name in names) {
      o = median(t[name " old"]); n = median(t[name " new"])
      printf "  %-40s %10.2f %10.2f   %.2fx\n", name, o, n, o / n
    }
  }'
