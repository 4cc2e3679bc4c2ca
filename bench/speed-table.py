#!/usr/bin/python3
"""Every figure of the README's speed table in one run, printed as the table with the machine, its load
and the date: the core benchmark, the trigonometry, tessaline-cli against its peers and by thread count
(on every core and on two pinned cores), the instructions and cycles a fiber (by `perf stat`, where it
counts them), the start-up, the peak memory, the batch, the window and the composer.

Usage: /usr/bin/python3 bench/speed-table.py [--rounds N] [--no-build] [--no-commit] [--no-window]
  builds the bench preset first (--no-build: as it stands); --no-commit leaves out the comparison with
  commit 33f1acc (which builds that commit once, into /tmp); --no-window leaves out the window and the
  composer. Timings of whole programs are medians of N alternating rounds (default 5): each round runs
  every command of a row once, in turn, so that a shared machine's drift falls on all of them alike.
"""
import argparse
import datetime
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = os.path.join(ROOT, "build", "bench")
CLI = os.path.join(BUILD, "cli", "tessaline-cli")
OLD_COMMIT = "33f1acc"


def load():
    with open("/proc/loadavg") as f:
        return " ".join(f.read().split()[:3])


def machine():
    model = "?"
    with open("/proc/cpuinfo") as f:
        for line in f:
            if line.startswith("model name"):
                model = line.split(":", 1)[1].strip()
                break
    return f"{os.cpu_count()} processors, {len(os.sched_getaffinity(0))} usable, \"{model}\", {os.uname().release}"


def peak(command):
    """Peak resident KiB of one run, standard output to /dev/null."""
    result = subprocess.run(["/usr/bin/time", "-f", "%M", *command], stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE, text=True, check=True)
    return int(result.stderr.strip().splitlines()[-1])


def run_once(command, out=subprocess.DEVNULL, env=None):
    """Wall seconds and CPU seconds of one run; fails loudly on a non-zero exit."""
    start = time.perf_counter()
    process = subprocess.Popen(command, stdout=out, stderr=subprocess.PIPE, env=env)
    _, status, usage = os.wait4(process.pid, 0)
    wall = time.perf_counter() - start
    process.returncode = os.waitstatus_to_exitcode(status)
    error = process.stderr.read().decode(errors="replace")
    process.stderr.close()
    if process.returncode != 0:
        sys.exit(f"speed-table: {' '.join(command)} exited {process.returncode}: {error}")
    return wall, usage.ru_utime + usage.ru_stime


def alternate(commands, rounds, out_path=None):
    """Medians of wall seconds per named command, the commands run in turn in every round, in the
    opposite order every other round: a run is quicker or slower for the one before it (measured: a box
    on one thread 13 % quicker after a run on two pinned cores than after one on every core)."""
    walls = {name: [] for name in commands}
    for round_ in range(rounds):
        names = list(commands) if round_ % 2 == 0 else list(reversed(commands))
        for name in names:
            command = commands[name]
            if out_path:
                with open(out_path, "wb") as out:
                    walls[name].append(run_once(command, out)[0])
            else:
                walls[name].append(run_once(command)[0])
    return {name: statistics.median(times) for name, times in walls.items()}


def counts(command, rounds):
    """Medians of the user-space instructions and cycles of whole runs, every thread's summed, by
    `perf stat`; None where perf cannot count them. They hold on a loaded machine, where times do not."""
    perf = shutil.which("perf")
    if perf is None:
        return None
    taken = {"instructions": [], "cycles": []}
    for _ in range(rounds):
        result = subprocess.run([perf, "stat", "-x,", "-e", "instructions:u,cycles:u", *command],
                                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        if result.returncode != 0:
            return None
        for line in result.stderr.splitlines():
            fields = line.split(",")
            if len(fields) > 2 and fields[0].isdigit() and fields[2].split(":")[0] in taken:
                taken[fields[2].split(":")[0]].append(int(fields[0]))
    if any(len(values) != rounds for values in taken.values()):
        return None
    return statistics.median(taken["instructions"]), statistics.median(taken["cycles"])


def cli(*args, pin=None):
    command = [CLI, *args]
    return ["taskset", "-c", pin, *command] if pin else command


def ns(seconds, fibers):
    return f"{seconds * 1e9 / fibers:.0f} ns"


def google_benchmark(program, benchmark_filter, rounds):
    """Median real time (ns) and counters of each benchmark."""
    text = subprocess.run([program, f"--benchmark_filter={benchmark_filter}", "--benchmark_format=json",
                           f"--benchmark_repetitions={rounds}", "--benchmark_report_aggregates_only=true"],
                          check=True, capture_output=True, text=True).stdout
    results = {}
    for b in json.loads(text)["benchmarks"]:
        if b.get("aggregate_name") == "median":
            scale = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[b.get("time_unit", "ns")]
            results[b["run_name"]] = (b["real_time"] * scale, b)
    return results


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--no-build", action="store_true")
    parser.add_argument("--no-commit", action="store_true")
    parser.add_argument("--no-window", action="store_true")
    options = parser.parse_args()
    rounds = options.rounds
    os.chdir(ROOT)
    if not options.no_build:
        window = "OFF" if options.no_window else "ON"
        subprocess.run(["cmake", "--preset", "bench", f"-DTESSALINE_WINDOW={window}"], check=True,
                       stdout=subprocess.DEVNULL)
        subprocess.run(["cmake", "--build", "--preset", "bench", "-j4"], check=True, stdout=subprocess.DEVNULL)

    began = datetime.datetime.now(datetime.timezone.utc)
    load_before = load()
    cores = len(os.sched_getaffinity(0))
    rows = []
    work = tempfile.mkdtemp(prefix="tessaline-speed-", dir=os.path.join(ROOT, "build"))
    out_file = os.path.join(work, "listing.inp")
    try:
        # The core benchmark: number texts and a Print's listing on one thread.
        core = google_benchmark(os.path.join(BUILD, "bench", "core_bench"),
                                "FormatFixed$|FormatFiberNumber$|PrintListing", rounds)
        rows.append(("`FormatFixed` of a coordinate / a fiber number",
                     f"{core['BM_FormatFixed'][0]:.1f} ns / {core['BM_FormatFiberNumber'][0]:.1f} ns"))
        rates = []
        for kind in ("pipe", "box", "isection", "plate", "circle", "row"):
            name = f"BM_PrintListing/{kind}/1000000"
            if name in core:
                rates.append(f"{kind} {core[name][1]['fibers/s'] / 1e6:.1f} M")
        rows.append(("one core thread without a diagram, fibers/s (`core_bench`, 10⁶ fibers)", "; ".join(rates)))
        if not options.no_commit:
            compared = subprocess.run(["bench/core-vs-commit.sh", OLD_COMMIT,
                                       "FormatFixed$|FormatFiberNumber$|PrintListing", str(rounds)],
                                      check=True, capture_output=True, text=True).stdout
            ratios = re.findall(r"^\s+BM_(\S+)\s+\S+\s+\S+\s+(\S+)x$", compared, re.M)
            rows.append((f"the same beside commit {OLD_COMMIT}'s (`bench/core-vs-commit.sh {OLD_COMMIT}`)",
                         "; ".join(f"{n.replace('PrintListing/', '').replace('/1000000', '')} {r}×"
                                   for n, r in sorted(ratios))))

        trig = google_benchmark(os.path.join(BUILD, "bench", "trig_bench"), "within_a_turn", rounds)
        rows.append(("`ExtendedCos` (Windows) / the C library's `cosl` (Linux), within a turn",
                     f"{trig['Run/extended_cos_within_a_turn'][0]:.0f} ns / "
                     f"{trig['Run/library_cos_within_a_turn'][0]:.0f} ns"))

        # tessaline-cli against plain peers, 10^6 fibers to /dev/null.
        n = 1000000
        awk = "/usr/bin/mawk" if os.path.exists("/usr/bin/mawk") else "/usr/bin/gawk"
        peers = alternate({"one": cli("pipe", f"--n={n}", "--jobs=1"), "all": cli("pipe", f"--n={n}"),
                           "python": ["/usr/bin/python3", "bench/pipe_listing.py", str(n)],
                           "awk": [awk, "-f", "bench/pipe_listing.awk", str(n)]}, rounds)
        rows.append(("`tessaline-cli pipe --n=1000000 > /dev/null`, one thread",
                     f"{peers['one']:.3f} s: {peers['python'] / peers['one']:.1f} times `/usr/bin/python3` "
                     f"running the plain script ({peers['python']:.2f} s), {peers['awk'] / peers['one']:.1f} "
                     f"times `{os.path.basename(awk)}` ({peers['awk']:.2f} s)"))
        rows.append(("the same on every core (default `--jobs`)",
                     f"{peers['all']:.3f} s: {peers['one'] / peers['all']:.1f}× the one thread"))

        # The pipe at 10^7 by --jobs, to /dev/null, to a file, and on two pinned cores.
        big = 10000000
        jobs = sorted({1, 2, 4, 8, max(cores - 1, 1), cores})
        by_jobs = alternate({j: cli("pipe", f"--n={big}", f"--jobs={j}") for j in jobs}
                            | {"default": cli("pipe", f"--n={big}")}, rounds)
        one = by_jobs[1]
        rows.append(("`tessaline-cli pipe --n=10000000 > /dev/null` by `--jobs`",
                     "; ".join(f"{j}: {by_jobs[j]:.3f} s ({one / by_jobs[j]:.1f}×)" for j in jobs) +
                     f"; default: {by_jobs['default']:.3f} s ({one / by_jobs['default']:.1f}×); one thread "
                     f"{ns(one, big)} a fiber"))
        to_file = alternate({j: cli("pipe", f"--n={big}", f"--jobs={j}", "-o", out_file) for j in jobs}
                            | {"default": cli("pipe", f"--n={big}", "-o", out_file)}, rounds)
        best = min(to_file[j] for j in jobs)
        rows.append(("the same to a file (`-o`, " + fstype(work) + ")",
                     "; ".join(f"{j}: {to_file[j]:.3f} s" for j in jobs) +
                     f"; default: {to_file['default']:.3f} s, {to_file['default'] / best:.2f} of the best"))
        pinned = alternate({1: cli("pipe", f"--n={big}", "--jobs=1", pin="0,1"),
                            2: cli("pipe", f"--n={big}", "--jobs=2", pin="0,1"),
                            "default": cli("pipe", f"--n={big}", pin="0,1")}, rounds)
        rows.append(("the same on two pinned cores (`taskset -c 0,1`)",
                     f"`--jobs=2` {pinned[1] / pinned[2]:.2f}× `--jobs=1` ({pinned[2]:.3f} s against "
                     f"{pinned[1]:.3f} s); the default {pinned[1] / pinned['default']:.2f}×"))

        # Every kind on every core: groups shorter than a block, spread across the groups.
        regions = [("disc 1000 × 1000", ["disc", "--nr=1000", "--nt=1000"]),
                   ("rect 1000 × 1000", ["rect", "--n1=1000", "--n2=1000"]),
                   ("box of 100 layers × 10⁴", ["box", "--n1=2500", "--n2=2500", "--layers=100"]),
                   ("rect 10⁶ × 1", ["rect", "--n1=1000000", "--n2=1"])]
        cells = []
        for label, args in regions:
            t = alternate({"one": cli(*args, "--jobs=1"), "all": cli(*args),
                           "pin1": cli(*args, "--jobs=1", pin="0,1"), "pin2": cli(*args, "--jobs=2", pin="0,1")},
                          rounds)
            cells.append(f"{label}: {ns(t['one'], 1e6)} a fiber on one thread, every core {t['one'] / t['all']:.1f}×, "
                         f"two pinned cores {t['pin1'] / t['pin2']:.2f}×")
        rows.append(("solid regions and many-layer walls, 10⁶ fibers to /dev/null", "; ".join(cells)))

        # What the work costs, whatever the load: instructions and cycles a fiber, every thread's summed.
        counted = []
        for label, args, fibers in [("pipe 10⁷", ["pipe", f"--n={big}"], big)] + \
                [(label, args, 1e6) for label, args in regions[:3]]:
            one_count, all_count = counts(cli(*args, "--jobs=1"), rounds), counts(cli(*args), rounds)
            if one_count is None or all_count is None:
                break
            counted.append(f"{label}: {one_count[0] / fibers:.0f} / {one_count[1] / fibers:.0f} on one thread, "
                           f"{all_count[0] / fibers:.0f} / {all_count[1] / fibers:.0f} on every core")
        if counted:
            rows.append(("instructions / cycles a fiber in user space, every thread's summed (`perf stat`)",
                         "; ".join(counted)))

        # Start-up: a run of 20 fibers against /bin/true.
        startup = alternate({"true": ["/bin/true"], "cli": cli("pipe")}, rounds * 40)
        rows.append(("start-up, a run of `tessaline-cli pipe` (20 fibers) against `/bin/true`",
                     f"{startup['cli'] * 1e3:.2f} ms against {startup['true'] * 1e3:.2f} ms: "
                     f"{startup['cli'] / startup['true']:.2f}×"))

        # Peak memory at 10^7 fibers, by /usr/bin/time: a child of this script would count its pages too.
        peak_one = peak(cli("pipe", f"--n={big}", "--jobs=1"))
        peak_all = peak(cli("pipe", f"--n={big}"))
        peak_svg = peak(cli("pipe", f"--n={big}", f"--svg={os.path.join(work, 'p.svg')}"))
        os.remove(os.path.join(work, "p.svg"))
        rows.append(("`tessaline-cli pipe --n=10000000`, peak memory",
                     f"{peak_one / 1024:.0f} MB on one thread, {peak_all / 1024:.0f} MB by default; "
                     f"{peak_svg / 1024:.0f} MB with `--svg`"))

        # The batch against separate runs, on this file system and on a tmpfs.
        for folder in (work, "/dev/shm"):
            if not os.path.isdir(folder):
                continue
            line = subprocess.run(["bench/batch-vs-runs.sh", "10000", CLI, folder], check=True,
                                  capture_output=True, text=True).stdout.strip()
            rows.append((f"10,000 sections of 40 fibers ({fstype(folder)}): one `--batch` / 10,000 runs "
                         "(`bench/batch-vs-runs.sh`)", line.split(": ", 1)[-1]))

        # The torsion constant and the shear centre of one outline, one thread.
        torsion = google_benchmark(os.path.join(BUILD, "bench", "torsion_bench"), ".", rounds)
        rows.append(("J and the shear centre of one outline, one thread (`torsion_bench`)",
                     f"a 1,000-point polygon {torsion['PolygonOf1000Points'][0] / 1e6:.0f} ms (triangles); "
                     f"the default isection {torsion['DefaultISection'][0] / 1e6:.0f} ms (grid); "
                     f"the default ibeam with root fillets {torsion['DefaultIBeam'][0] / 1e6:.0f} ms (triangles)"))

        # A polygon's cells: 10^6 cells over a 1,000-point outline with a round hole, one thread.
        cells = google_benchmark(os.path.join(BUILD, "bench", "outline_cells_bench"), "Segments", rounds)
        rows.append(("a polygon's cells, 10⁶ cells over a 1,000-point outline with a round hole, one thread "
                     "(`outline_cells_bench`)",
                     f"{cells['StraightSegments/1000/1000'][0] / 1e6:.0f} ms with straight segments, "
                     f"{cells['ArcSegments/1000/1000'][0] / 1e6:.0f} ms with an arc for every segment; "
                     f"{cells['StraightSegments/100000/1000'][0] / 1e6:.0f} ms over 100,000 points"))

        if not options.no_window:
            env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
            window = subprocess.run([os.path.join(BUILD, "ui", "window_bench"), "10000", "100000", "1000000"],
                                    check=True, capture_output=True, text=True, env=env).stdout
            rows.append(("window, `window_bench 10000 100000 1000000` (s, peak MB)", condense(window)))
            composer = subprocess.run([os.path.join(BUILD, "ui", "composer_bench"), "1000", "10000", "100000",
                                       "1000000"], check=True, capture_output=True, text=True, env=env).stdout
            rows.append(("composer, `composer_bench 1000 10000 100000 1000000` (ms)", condense(composer)))
    finally:
        shutil.rmtree(work, ignore_errors=True)

    print(f"Measured {began:%Y-%m-%d %H:%M} UTC on {machine()}; load average {load_before} at the start, "
          f"{load()} at the end; medians of {rounds} alternating rounds.")
    print()
    print("| | |")
    print("|---|---|")
    for label, figures in rows:
        print(f"| {label} | {figures} |")


def fstype(folder):
    return subprocess.run(["df", "--output=fstype", folder], check=True, capture_output=True,
                          text=True).stdout.split()[-1]


def condense(text):
    """A benchmark's own table in one cell: its lines joined, runs of spaces made one."""
    return "; ".join(re.sub(r"\s+", " ", line.strip()) for line in text.strip().splitlines() if line.strip())


if __name__ == "__main__":
    main()
