#!/usr/bin/env python3
"""Peak memory of tessaline-cli against the number of fibers, for every output form.

Usage: bench/cli-memory.py build/release/cli/tessaline-cli
Prints, per form, the peak resident size in KiB (by /usr/bin/time) and the seconds taken for each n.
The output streams when the peak stays flat from n = 10^6 to 10^7; at 10^4 the output does not yet
fill the 1 MiB buffer. The forms with --svg write the picture into a temporary folder (about 75 bytes a
fiber, 0.75 GB at 10^7) and remove it after each run.
"""
import os
import subprocess
import sys
import tempfile
import time

FORMS = {
    "abaqus": [],
    "csv": ["--format=csv"],
    "opensees": ["--format=opensees"],
    "abaqus --properties": ["--properties"],
    "properties only": ["--properties-only"],
    "pipe + circle": ["+", "circle", "--n={n}"],
    "abaqus --svg": ["--svg={svg}"],
    "csv --svg": ["--format=csv", "--svg={svg}"],
    "pipe + circle --svg": ["+", "circle", "--n={n}", "--svg={svg}"],
}
COUNTS = [10_000, 1_000_000, 10_000_000]


def measure(cli, args):
    # /usr/bin/time reports the peak of the program alone; a child of this script would start from
    # the interpreter's own size.
    with open(os.devnull, "wb") as sink:
        start = time.monotonic()
        done = subprocess.run(["/usr/bin/time", "-f", "%M", cli, *args], stdout=sink, stderr=subprocess.PIPE,
                              text=True)
        seconds = time.monotonic() - start
    if done.returncode != 0:
        sys.exit(f"{' '.join(args)}: exit status {done.returncode}: {done.stderr}")
    return int(done.stderr.strip().splitlines()[-1]), seconds


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    cli = sys.argv[1]
    print(f"{'form':22}" + "".join(f"{'n = ' + format(n, ','):>26}" for n in COUNTS))
    with tempfile.TemporaryDirectory() as folder:
        svg = os.path.join(folder, "picture.svg")
        for name, extra in FORMS.items():
            cells = []
            for n in COUNTS:
                args = ["pipe", f"--n={n}", *[a.format(n=n, svg=svg) for a in extra]]
                kib, seconds = measure(cli, args)
                if os.path.exists(svg):
                    os.remove(svg)
                cells.append(f"{kib:>10} KiB {seconds:>8.2f} s")
            print(f"{name:22}" + "".join(f"{c:>26}" for c in cells), flush=True)


if __name__ == "__main__":
    main()
