#!/usr/bin/env bash
# Times N sections of 40 fibers printed as one `tessaline-cli --batch` against N separate tessaline-cli
# runs with -o, each into a file of its own, in the same file system: the batch into a new folder and
# into the folder it wrote before. Before every timed command, other files (ODD files of 4 KiB, not yet
# on the disk) are written beside, as other programs leave them; a batch that synced the whole file
# system would wait for them. Rounds alternate the three; the medians are printed with their ratios,
# and the files are compared with the runs'.
# Usage: bench/batch-vs-runs.sh [N] [CLI] [FOLDER] [ROUNDS] [ODD]
#        (default 10000, the release build, a new folder in $TMPDIR, 3 rounds, 10000 other files)
set -euo pipefail
cd "$(dirname "$0")/.."
n=${1:-10000}
cli=$(realpath "${2:-build/release/cli/tessaline-cli}")
rounds=${4:-3}
odd=${5:-10000}
[ -x "$cli" ] || { echo "build the release first: cmake --preset release && cmake --build --preset release" >&2; exit 1; }
work=$(mktemp -d "${3:-${TMPDIR:-/tmp}}/tessaline-batch-XXXXXX")
trap 'rm -rf "$work"' EXIT

# Pipes of 40 fibers, each of its own diameter and wall; the runs as a script of one command a section.
/usr/bin/python3 - "$n" "$cli" "$work" <<'PY'
import sys
n, cli, work = int(sys.argv[1]), sys.argv[2], sys.argv[3]
with open(f"{work}/sections.csv", "w") as table, open(f"{work}/runs.sh", "w") as runs:
    table.write("set,kind,D,t,n,element\n")
    for i in range(n):
        d, t = 200 + i % 500, 8 + i % 7
        table.write(f"C{i},pipe,{d},{t},40,Column-{i}\n")
        runs.write(f"'{cli}' pipe --D={d} --t={t} --n=40 --element=Column-{i} -o '{work}/runs/C{i}.inp'\n")
PY

# Other programs' files, written and not synced, in the same file system.
dirty() {
  rm -rf "$work/other"
  /usr/bin/python3 - "$work/other" "$odd" <<'PY'
import os, sys
folder, count = sys.argv[1], int(sys.argv[2])
os.mkdir(folder)
block = b"x" * 4096
for i in range(count):
    with open(f"{folder}/{i}", "wb") as f:
        f.write(block)
PY
}

seconds() {  # wall-clock seconds of "$@"
  local start end
  start=$(date +%s.%N)
  "$@" >/dev/null
  end=$(date +%s.%N)
  /usr/bin/python3 -c "print($end - $start)"
}

runs=() fresh=() again=()
for ((r = 0; r < rounds; r++)); do
  rm -rf "$work/runs" "$work/batch"
  mkdir "$work/runs"
  dirty
  runs+=("$(seconds bash "$work/runs.sh")")
  dirty
  fresh+=("$(seconds "$cli" --batch="$work/sections.csv" --out-dir="$work/batch")")
  dirty
  again+=("$(seconds "$cli" --batch="$work/sections.csv" --out-dir="$work/batch")")
done
rm "$work/batch/summary.csv"
diff -rq "$work/runs" "$work/batch" >/dev/null || { echo "the batch's files differ from the runs'" >&2; exit 1; }

/usr/bin/python3 - "$n" "$(df --output=fstype "$work" | tail -1)" "$odd" "${runs[*]}" "${fresh[*]}" "${again[*]}" <<'PY'
import statistics, sys
n, fs, odd = int(sys.argv[1]), sys.argv[2].strip(), int(sys.argv[3])
runs, fresh, again = (statistics.median(float(x) for x in arg.split()) for arg in sys.argv[4:7])
print(f"{n} sections of 40 fibers ({fs}, {odd} other files unsynced before each, medians of "
      f"{len(sys.argv[4].split())} rounds): {n} runs with -o {runs:.2f} s; one --batch into a new folder "
      f"{fresh:.3f} s ({runs / fresh:.1f}x faster), into the folder written before {again:.3f} s "
      f"({runs / again:.1f}x faster)")
PY
