#!/usr/bin/env bash
# Times N sections of 40 fibers printed as one `tessaline-cli --batch` against N separate tessaline-cli
# runs, each redirected into a file of its own by the shell, in the same run and into the same file
# system, and prints both times and their ratio. Both results are compared file by file.
# Usage: bench/batch-vs-runs.sh [N] [CLI] [FOLDER]   (default 10000, the release build, a new folder in $TMPDIR)
set -euo pipefail
cd "$(dirname "$0")/.."
n=${1:-10000}
cli=$(realpath "${2:-build/release/cli/tessaline-cli}")
[ -x "$cli" ] || { echo "build the release first: cmake --preset release && cmake --build --preset release" >&2; exit 1; }
work=$(mktemp -d "${3:-${TMPDIR:-/tmp}}/tessaline-batch-XXXXXX")
trap 'rm -rf "$work"' EXIT

# Pipes of 40 fibers, each of its own diameter and wall; the runs as a script of one command a section.
python3 - "$n" "$cli" "$work" <<'PY'
import sys
n, cli, work = int(sys.argv[1]), sys.argv[2], sys.argv[3]
with open(f"{work}/sections.csv", "w") as table, open(f"{work}/runs.sh", "w") as runs:
    table.write("set,kind,D,t,n,element\n")
    for i in range(n):
        d, t = 200 + i % 500, 8 + i % 7
        table.write(f"C{i},pipe,{d},{t},40,Column-{i}\n")
        runs.write(f"'{cli}' pipe --D={d} --t={t} --n=40 --element=Column-{i} > '{work}/runs/C{i}.inp'\n")
PY
mkdir "$work/runs"

seconds() {  # wall-clock seconds of "$@"
  local start end
  start=$(date +%s.%N)
  "$@"
  end=$(date +%s.%N)
  python3 -c "print($end - $start)"
}

runs_time=$(seconds bash "$work/runs.sh")
batch_time=$(seconds "$cli" --batch="$work/sections.csv" --out-dir="$work/batch")
rm "$work/batch/summary.csv"
diff -rq "$work/runs" "$work/batch" >/dev/null || { echo "the batch's files differ from the runs'" >&2; exit 1; }

python3 - "$n" "$runs_time" "$batch_time" "$(df --output=fstype "$work" | tail -1)" <<'PY'
import sys
n, runs, batch, fs = int(sys.argv[1]), float(sys.argv[2]), float(sys.argv[3]), sys.argv[4].strip()
print(f"{n} sections of 40 fibers ({fs}): {n} runs {runs:.2f} s, one --batch {batch:.3f} s, "
      f"the batch {runs / batch:.1f}x faster")
PY
