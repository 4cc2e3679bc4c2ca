#!/usr/bin/env bash
# tessaline-cli's pipe against plain peers that write the same listing, in one run: Debian's own Python
# (/usr/bin/python3, whatever python3 comes first on PATH) and Debian's awk, then the CLI on one thread
# and on every core. Each figure is the median of alternating runs, so that a shared machine's drift
# falls on every side alike. Then the pipe at 10^7 fibers to /dev/null and to a file, one thread and
# every core, and the peak memory.
# Usage: bench/cli-vs-python.sh [N] [CLI] [ROUNDS]      (N 1000000, the release build's CLI, 5 rounds)
set -euo pipefail
cd "$(dirname "$0")/.."
n=${1:-1000000}
cli=${2:-build/release/cli/tessaline-cli}
rounds=${3:-5}
[ -x "$cli" ] || { echo "build the release first: cmake --preset release && cmake --build --preset release" >&2; exit 1; }
python=/usr/bin/python3
awk=/usr/bin/mawk
[ -x "$awk" ] || awk=/usr/bin/gawk
for peer in "$python" "$awk"; do
  [ -x "$peer" ] || { echo "missing $peer: tools/install-deps.sh core" >&2; exit 1; }
done
cores=$(nproc)
big=$((n * 10))
out_file=$(mktemp "${TMPDIR:-/tmp}/tessaline-bench.XXXXXX")
trap 'rm -f "$out_file"' EXIT

seconds() {  # wall-clock seconds of "$@" with standard output to $target
  local start end
  start=$(date +%s%N)
  "$@" > "$target"
  end=$(date +%s%N)
  echo $(((end - start) / 1000)) | "$awk" '{ printf "%.4f\n", $1 / 1e6 }'
}
median() { sort -g | "$awk" '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

declare -A times
run() {  # run NAME COMMAND...: one more time for NAME
  times[$1]+="$(seconds "${@:2}") "
}
target=/dev/null
for _ in $(seq "$rounds"); do
  run one "$cli" pipe --n="$n" --jobs=1
  run all "$cli" pipe --n="$n"
  run python "$python" bench/pipe_listing.py "$n"
  run awk "$awk" -f bench/pipe_listing.awk "$n"
done
for _ in $(seq "$rounds"); do
  target=/dev/null
  run big_one "$cli" pipe --n="$big" --jobs=1
  run big_all "$cli" pipe --n="$big"
  target=$out_file
  run file_one "$cli" pipe --n="$big" --jobs=1
  run file_all "$cli" pipe --n="$big"
done
declare -A m
for name in "${!times[@]}"; do m[$name]=$(tr ' ' '\n' <<< "${times[$name]}" | grep . | median); done

"$awk" -v n="$n" -v big="$big" -v cores="$cores" -v rounds="$rounds" -v one="${m[one]}" -v all="${m[all]}" \
  -v py="${m[python]}" -v aw="${m[awk]}" -v bo="${m[big_one]}" -v ba="${m[big_all]}" -v fo="${m[file_one]}" \
  -v fa="${m[file_all]}" -v awkname="$awk" 'BEGIN {
  printf "pipe, n = %d, medians of %d alternating runs, %d cores:\n", n, rounds, cores
  printf "  tessaline-cli --jobs=1   %7.3f s\n", one
  printf "  tessaline-cli (%2d jobs)  %7.3f s   %.1fx the one thread\n", cores, all, one / all
  printf "  %-23s %7.3f s   one thread %.1fx faster, all cores %.1fx\n", "/usr/bin/python3", py, py / one, py / all
  printf "  %-23s %7.3f s   one thread %.1fx faster, all cores %.1fx\n", awkname, aw, aw / one, aw / all
  printf "pipe, n = %d:\n", big
  printf "  to /dev/null: --jobs=1 %.3f s (%.0f ns a fiber), %d jobs %.3f s: %.1fx\n", bo, bo * 1e9 / big, cores, ba, bo / ba
  printf "  to a file:    --jobs=1 %.3f s, %d jobs %.3f s: %.1fx\n", fo, cores, fa, fo / fa
}'
peak=$( { /usr/bin/time -f '%M' "$cli" pipe --n="$big" --jobs=1 > /dev/null; } 2>&1 | tail -1 )
peak_all=$( { /usr/bin/time -f '%M' "$cli" pipe --n="$big" > /dev/null; } 2>&1 | tail -1 )
echo "peak memory of tessaline-cli pipe --n=$big: $((peak / 1024)) MB on one thread, $((peak_all / 1024)) MB on $cores"
