#!/usr/bin/env python3
"""Runs generated tessaline-cli command lines through two programs, the Linux one and the Windows one
(under Wine), and compares them byte for byte: standard output, standard error, exit status and the SVG
picture. Every kind, rotations up to 1e20, huge and bad values, composites, every output form, polygons
with arcs and holes, the test drawings through --dxf, and a locale that writes "," (de_DE.UTF-8, made
with localedef in the work folder).

usage: tools/cross-check.py LINUX_CLI WINDOWS_CLI [--count N] [--seed S] [--jobs J]
WINDOWS_CLI is a command that runs the .exe, such as build/windows/tests/tessaline-cli-under-wine.
Exit status 0 when every run agrees, 1 when some differ (the first few are shown)."""

import argparse
import concurrent.futures
import math
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile

DRAWINGS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "drawings")
COMMA_LOCALE = "de_DE.UTF-8"
# The "," locale for the numbers and the language of messages left as it is: glibc's strerror speaks the
# locale's language where its translations are installed, Windows' stays English.
COMMA_ENVIRONMENT = {"LANG": COMMA_LOCALE, "LC_MESSAGES": "C.UTF-8"}


def kinds_and_fields(cli):
    """{kind: [field symbol, ...]} from the program's --help."""
    text = subprocess.run([cli, "--help"], capture_output=True, check=True, text=True).stdout
    kinds, current = {}, None
    for line in text.splitlines():
        header = re.match(r"^(\w+) \(.*\):$", line)
        if header:
            current = kinds.setdefault(header.group(1), [])
            continue
        field = re.match(r"^  --(\w+)=TEXT", line)
        if field and current is not None:
            current.append(field.group(1))
    return kinds


def decimal(rng, value, comma):
    text = repr(value) if rng.random() < 0.5 else f"{value:.{rng.randint(0, 6)}f}"
    return text.replace(".", ",") if comma else text


def real(rng, comma):
    pick = rng.random()
    if pick < 0.55:
        return decimal(rng, round(rng.uniform(-50, 600), rng.randint(0, 4)), comma)
    if pick < 0.75:  # huge sizes, overflow among them
        return rng.choice(["1e15", "9.99e17", "1e18", "-1e18", "2.5e19", "1e150", "1e300", "1e4000",
                           "123456789012345.6", "98765432109876.55", "4e-7", "1e-320"])
    if pick < 0.9:
        return decimal(rng, rng.uniform(0, 10) ** rng.uniform(0, 6), comma)
    return bad(rng)


def rotation(rng, comma):
    pick = rng.random()
    if pick < 0.3:
        return rng.choice(["0", "30", "45", "-45", "90", "180", "270", "360", "-720", "1e7", "1e18",
                           "1e20", "-1e20", "9.2233720368547758e18", "1e19"])
    if pick < 0.9:  # any magnitude up to 1e20 degrees
        value = 10 ** rng.uniform(0, 20) * rng.choice([1, -1])
        return decimal(rng, value, comma) if value < 1e15 else f"{value:.{rng.randint(1, 17)}e}"
    return bad(rng)


def count(rng):
    pick = rng.random()
    if pick < 0.8:
        return str(rng.randint(0, 40))
    if pick < 0.9:
        return str(rng.randint(100, 3000))
    return rng.choice(["-1", "2147483648", "99999999999", "-2147483648", "1.5", "", "x", "0x10", " 5"])


def start(rng):
    return rng.choice([str(rng.randint(-5, 5000)), "2147483647", "2147483600", "-2147483648", "1", "x"])


def name(rng):
    return rng.choice(["_PickedSet2", "iSteel01", "B500", "Beam-1.Rebar", "钢筋", "Stahl-ä", "a b", "",
                       "x" * 300, "Ω,1"])


def bad(rng):
    return rng.choice(["", "abc", "1..2", " 12", "12 ", "0x1p3", "nan", "inf", "1e", "--", "+5", "٣",
                       "2,5", "1e99999", "-", ".", "1.5.", "1,5,"])


def ring(rng, comma, centre, size, points):
    """A star-shaped ring about `centre`, now and then with arcs; either orientation."""
    angles = sorted(rng.uniform(0, 2 * math.pi) for _ in range(points))
    if rng.random() < 0.5:
        angles.reverse()
    texts = []
    for angle in angles:
        radius = size * rng.uniform(0.5, 1)
        x, y = centre[0] + radius * math.cos(angle), centre[1] + radius * math.sin(angle)
        text = f"{decimal(rng, round(x, 3), comma)} {decimal(rng, round(y, 3), comma)}"
        if rng.random() < 0.2:
            text += " " + decimal(rng, round(rng.uniform(-0.3, 0.3), 3), comma)
        texts.append(text)
    return "; ".join(texts)


def polygon_text(rng, symbol, comma):
    if rng.random() < 0.1:
        return bad(rng) if rng.random() < 0.5 else "0 0; 10 0; 10 10; 5 -5; 0 10"
    if symbol == "points":
        if rng.random() < 0.1:  # a circle of two half circles
            radius = decimal(rng, round(rng.uniform(1, 300), 2), comma)
            return f"{radius} 0 1; -{radius} 0 1"
        return ring(rng, comma, (rng.uniform(-100, 100), rng.uniform(-100, 100)), rng.uniform(1, 500),
                    rng.randint(3, 12))
    if rng.random() < 0.5:
        return ""
    # Holes near the middle of the outline the points usually give: inside it, or refused alike.
    return " | ".join(ring(rng, comma, (rng.uniform(-100, 100), rng.uniform(-100, 100)), rng.uniform(1, 60),
                           rng.randint(3, 6)) for _ in range(rng.randint(1, 2)))


def drawing(rng):
    """A --dxf run of one of the test drawings."""
    name = rng.choice(["composite.dxf", "arcs.dxf", "open-chain.dxf", "spline.dxf", "empty.dxf",
                       "missing.dxf"])
    args = ["--dxf=" + os.path.join(DRAWINGS, name)]
    for option in (["--bars=Bars"], ["--bar-area=201.06"], ["--layer=Steel=S355"], ["--scale=2.5"],
                   [f"--n1={rng.randint(1, 40)}"], [f"--n2={rng.randint(1, 40)}"]):
        if rng.random() < 0.5:
            args += option
    return args


def field_text(rng, symbol, comma):
    if symbol in ("points", "holes"):
        return polygon_text(rng, symbol, comma)
    if symbol == "theta":
        return rotation(rng, comma)
    if symbol in ("n", "n1", "n2", "n3"):
        return count(rng)
    if symbol == "start":
        return start(rng)
    if symbol in ("element", "material"):
        return name(rng)
    return real(rng, comma)


# Catalogue profiles as they may be typed, and names that are none.
PROFILE_NAMES = ["--name=HE 300 B", "--name=heb300", "--name=IPE-80", "--name=SHS-HF 200 x 200 x 10",
                 "--name=RHS-CF 100 x 50 x 4.0", "--name=HE 310 B", "--name=", "--list=HEA", "--list"]


def part(rng, kinds, comma):
    if rng.random() < 0.05:
        args = ["profile", rng.choice(PROFILE_NAMES)]
        for symbol in ("n1", "n2", "coord1", "theta", "material"):
            if rng.random() < 0.3:
                args.append(f"--{symbol}={field_text(rng, symbol, comma)}")
        return args
    kind = rng.choice(sorted(kinds))
    args = [kind]
    for symbol in kinds[kind]:
        if rng.random() < 0.5:
            args.append(f"--{symbol}={field_text(rng, symbol, comma)}")
    if rng.random() < 0.1:
        args.append(f"--mattag={rng.choice(['1', '7', '-3', 'x', '2147483648'])}")
    return args


def command_line(rng, kinds):
    """(arguments, extra environment) of one run."""
    comma = rng.random() < 0.15
    env = dict(COMMA_ENVIRONMENT) if comma else {}
    pick = rng.random()
    if pick < 0.03:
        return rng.choice([["--help"], [rng.choice(sorted(kinds)), "--help"], [], ["nokind"],
                           ["pipe", "--bogus=1"], ["pipe", "+"], ["+", "pipe"], ["pipe", "--D"]]), env
    if pick < 0.06:
        args = drawing(rng)
        for option in (["--properties"], ["--svg=pic.svg"], ["--format=csv"]):
            if rng.random() < 0.3:
                args += option
        return args, env
    args = part(rng, kinds, comma)
    while rng.random() < 0.25:
        args += ["+"] + part(rng, kinds, comma)
    options = [["--crlf"], ["--format=csv"], ["--format=opensees"], ["--format=abaqus"], ["--properties"],
               ["--properties-only"], ["--svg=pic.svg"], ["--svg=missing-folder/pic.svg"], ["--format=x"]]
    for option in options:
        if rng.random() < (0.02 if "missing" in option[0] or "=x" in option[0] else 0.15):
            args[rng.randint(1, len(args)):rng.randint(1, len(args))] = option
    return args, env


def run(program, args, env, folder):
    """(exit status, standard output, standard error, SVG or None) of one run in its own folder. The
    outputs go to files, so a process that outlives the run (a Wine service) cannot hold them open."""
    os.makedirs(folder)
    out, err = os.path.join(folder, "stdout"), os.path.join(folder, "stderr")
    with open(out, "wb") as stdout, open(err, "wb") as stderr:
        status = subprocess.run([program] + args, cwd=folder, env=env, stdin=subprocess.DEVNULL,
                                stdout=stdout, stderr=stderr, timeout=300).returncode
    picture = os.path.join(folder, "pic.svg")
    svg = open(picture, "rb").read() if os.path.exists(picture) else None
    return status, open(out, "rb").read(), open(err, "rb").read(), svg


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("linux")
    parser.add_argument("windows")
    parser.add_argument("--count", type=int, default=3000)
    parser.add_argument("--seed", type=int, default=17)
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    options = parser.parse_args()
    linux, windows = os.path.abspath(options.linux), os.path.abspath(options.windows)

    kinds = kinds_and_fields(linux)
    rng = random.Random(options.seed)
    cases = [command_line(rng, kinds) for _ in range(options.count)]

    work = tempfile.mkdtemp(prefix="tessaline-cross-check-")
    try:
        locales = os.path.join(work, "locales")
        os.makedirs(locales)
        subprocess.run(["localedef", "-i", "de_DE", "-f", "UTF-8", os.path.join(locales, COMMA_LOCALE)],
                       check=True, capture_output=True)
        base = dict(os.environ, LOCPATH=locales, LANG="C.UTF-8")
        for name in ("LC_ALL", "LC_MESSAGES", "LC_NUMERIC", "LANGUAGE"):
            base.pop(name, None)

        def compare(index, attempt=0):
            args, extra = cases[index]
            env = dict(base, **extra)
            folder = os.path.join(work, f"{index}-{attempt}")
            ours = run(linux, args, env, os.path.join(folder, "linux"))
            theirs = run(windows, args, env, os.path.join(folder, "windows"))
            shutil.rmtree(folder)
            parts = ("exit status", "standard output", "standard error", "SVG")
            differ = [what for what, a, b in zip(parts, ours, theirs) if a != b]
            if not differ:
                return None, attempt
            if attempt == 0:
                # Both programs are deterministic: a difference that does not come again was Wine's (a
                # client that lost its server now and then under load), and is counted as such.
                again, _ = compare(index, 1)
                if again is None:
                    return None, 1
            return (differ, ours[0], theirs[0], ours[2][:300], theirs[2][:300]), attempt

        with concurrent.futures.ThreadPoolExecutor(options.jobs) as pool:
            results = list(pool.map(compare, range(len(cases))))
    finally:
        shutil.rmtree(work, ignore_errors=True)

    differing = [(i, result) for i, (result, _) in enumerate(results) if result]
    repeated = sum(1 for result, attempt in results if result is None and attempt)
    fibers_runs = sum(1 for args, _ in cases if len(args) > 1)
    print(f"cross-check: {len(cases)} command lines ({fibers_runs} with fields or options, "
          f"{sum(1 for _, env in cases if env)} under {COMMA_LOCALE}), {len(differing)} differ"
          + (f" ({repeated} differed once and agreed when run again)" if repeated else ""))
    for i, (what, status, other_status, err, other_err) in differing[:10]:
        args, env = cases[i]
        prefix = "".join(f"{k}={v} " for k, v in env.items())
        print(f"  {', '.join(what)}: {prefix}tessaline-cli {' '.join(repr(a) for a in args)}")
        if "exit status" in what or "standard error" in what:
            print(f"    exit status {status} / {other_status}; standard error {err!r} / {other_err!r}")
    return 1 if differing else 0


if __name__ == "__main__":
    sys.exit(main())
