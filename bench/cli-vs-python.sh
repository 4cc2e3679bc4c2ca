#!/usr/bin/env bash
# Times `tessaline-cli pipe --n=N > /dev/null` against a plain Python script that writes the same
# listing, in the same run, and prints both times and their ratio. Usage: bench/cli-vs-python.sh [N] [CLI]
set -euo pipefail
cd "$(dirname "$0")/.."
n=${1:-1000000}
cli=${2:-build/release/cli/tessaline-cli}
[ -x "$cli" ] || { echo "build the release first: cmake --preset release && cmake --build --preset release" >&2; exit 1; }

best() {  # the best of three wall-clock times of "$@", in seconds
  local best_time=
  for _ in 1 2 3; do
    local start end
    start=$(date +%s.%N); "$@" > /dev/null; end=$(date +%s.%N)
    best_time=$(python3 -c "t=$end-$start; b='$best_time'; print(t if not b else min(t, float(b)))")
  done
  echo "$best_time"
}

cli_time=$(best "$cli" pipe --n="$n")
python_time=$(best python3 bench/pipe_listing.py "$n")
python3 - "$n" "$cli_time" "$python_time" <<'PY'
import sys
n, cli, py = int(sys.argv[1]), float(sys.argv[2]), float(sys.argv[3])
print(f"pipe, n = {n}: tessaline-cli {cli:.3f} s, plain Python {py:.3f} s, tessaline-cli {py / cli:.1f}x faster")
PY
peak=$( { /usr/bin/time -f '%M' "$cli" pipe --n=$((n * 10)) > /dev/null; } 2>&1 | tail -1 )
echo "peak memory of tessaline-cli pipe --n=$((n * 10)): $((peak / 1024)) MB"
