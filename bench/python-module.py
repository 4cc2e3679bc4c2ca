#!/usr/bin/python3
"""The Python module beside tessaline-cli on one thread, for the pipe of N fibers: the whole command
`python3 -c "import tessaline; s = tessaline.pipe(n=N); a = s.fibers()"` (the interpreter's and NumPy's
start included) against `tessaline-cli pipe --n=N --jobs=1 > /dev/null`, run alternately, the median of
each; then, inside one interpreter, fibers() and listing() alone, and whether the listing is the CLI's.
Usage: bench/python-module.py [N] [BUILD] [ROUNDS]      (N 1000000, build/release, 7 rounds)"""
import os
import statistics
import subprocess
import sys
import time

n = int(sys.argv[1]) if len(sys.argv) > 1 else 1000000
build = os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else "build/release")
rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 7
cli = os.path.join(build, "cli", "tessaline-cli")
package = os.path.join(build, "python")
if not os.path.exists(cli) or not os.path.isdir(os.path.join(package, "tessaline")):
    sys.exit("build first: cmake --preset release && cmake --build --preset release (or give the build folder)")
environment = dict(os.environ, PYTHONPATH=package, PYTHONDONTWRITEBYTECODE="1")
python = "/usr/bin/python3"
module_command = [python, "-c", "import tessaline; s = tessaline.pipe(n=%d); a = s.fibers()" % n]
cli_command = [cli, "pipe", "--n=%d" % n, "--jobs=1"]


def timed(command):
    with open(os.devnull, "wb") as null:
        start = time.perf_counter()
        subprocess.run(command, stdout=null, check=True, env=environment)
        return time.perf_counter() - start


times = {"cli": [], "module": []}
for _ in range(rounds):
    times["cli"].append(timed(cli_command))
    times["module"].append(timed(module_command))
cli_median = statistics.median(times["cli"])
module_median = statistics.median(times["module"])
print("pipe, n = %d, one thread, %d rounds, medians (min - max):" % (n, rounds))
for name, label in (("cli", "tessaline-cli pipe --jobs=1 > /dev/null"), ("module", "python3 -c ... s.fibers()")):
    print("  %-42s %7.3f s  (%.3f - %.3f)" % (label, statistics.median(times[name]), min(times[name]), max(times[name])))
print("  module / CLI: %.2f (the goal: at most 2)" % (module_median / cli_median))

sys.path.insert(0, package)
import tessaline  # noqa: E402

section = tessaline.pipe(n=n)
inside = {"fibers()": [], "listing()": []}
for _ in range(rounds):
    start = time.perf_counter()
    arrays = section.fibers()
    inside["fibers()"].append(time.perf_counter() - start)
    start = time.perf_counter()
    text = section.listing()
    inside["listing()"].append(time.perf_counter() - start)
print("inside one interpreter, medians:")
for name, values in inside.items():
    print("  %-42s %7.3f s" % (name, statistics.median(values)))
print("  %d fibers; listing() equals the CLI's bytes: %s" %
      (len(arrays["number"]), text.encode() == subprocess.run(cli_command, capture_output=True, check=True).stdout))
