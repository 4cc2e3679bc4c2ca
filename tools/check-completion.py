#!/usr/bin/env python3
"""Types into an interactive bash, presses Tab, and checks the line tessaline-cli's completion leaves.

Usage: tools/check-completion.py COMPLETION_FILE   (tessaline-cli must be on PATH)
"""
import os
import pty
import re
import select
import sys
import tempfile
import time

# What is typed before the Tab, and the words the line holds after it.
CASES = [
    ("tessaline-cli pi", ["tessaline-cli", "pipe"]),
    ("tessaline-cli --vers", ["tessaline-cli", "--version"]),
    ("tessaline-cli pipe --D", ["tessaline-cli", "pipe", "--D="]),
    ("tessaline-cli isection --h", ["tessaline-cli", "isection", "--h"]),
    ("tessaline-cli isection --h=", ["tessaline-cli", "isection", "--h="]),
    ("tessaline-cli pipe --cr", ["tessaline-cli", "pipe", "--crlf"]),
    ("tessaline-cli box --n", ["tessaline-cli", "box", "--n"]),
    ("tessaline-cli box --n2", ["tessaline-cli", "box", "--n2="]),
    ("tessaline-cli pipe --n=4 --format=cs", ["tessaline-cli", "pipe", "--n=4", "--format=csv"]),
    ("tessaline-cli pipe --properties-o", ["tessaline-cli", "pipe", "--properties-only"]),
    ("tessaline-cli pipe --n=4 + ci", ["tessaline-cli", "pipe", "--n=4", "+", "circle"]),
    ("tessaline-cli pipe + circle --mat", ["tessaline-cli", "pipe", "+", "circle", "--mat"]),
    ("tessaline-cli pipe + circle --matt", ["tessaline-cli", "pipe", "+", "circle", "--mattag="]),
    ("tessaline-cli point --A", ["tessaline-cli", "point", "--A="]),
    ("tessaline-cli polygon --poi", ["tessaline-cli", "polygon", "--points="]),
    ("tessaline-cli prof", ["tessaline-cli", "profile"]),
    ("tessaline-cli profile --na", ["tessaline-cli", "profile", "--name="]),
    ("tessaline-cli ibeam --t", ["tessaline-cli", "ibeam", "--t"]),
    ("tessaline-cli ibeam --tw", ["tessaline-cli", "ibeam", "--tw="]),
    ("tessaline-cli --dx", ["tessaline-cli", "--dxf="]),
    ("tessaline-cli --dxf=picture-folder/b", ["tessaline-cli", "--dxf=picture-folder/box.svg"]),
    ("tessaline-cli pipe --svg=pic", ["tessaline-cli", "pipe", "--svg=picture-folder/"]),
    ("tessaline-cli pipe --svg=picture-folder/b", ["tessaline-cli", "pipe", "--svg=picture-folder/box.svg"]),
    ("tessaline-cli --bat", ["tessaline-cli", "--batch="]),
    ("tessaline-cli --batch=picture-folder/b", ["tessaline-cli", "--batch=picture-folder/box.svg"]),
    ("tessaline-cli --batch=s.csv --out", ["tessaline-cli", "--batch=s.csv", "--out-dir="]),
    ("tessaline-cli --batch=s.csv --out-dir=pic", ["tessaline-cli", "--batch=s.csv", "--out-dir=picture-folder/"]),
    ("tessaline-cli --batch=s.csv --jo", ["tessaline-cli", "--batch=s.csv", "--jobs="]),
    ("tessaline-cli pipe --dec", ["tessaline-cli", "pipe", "--decimal="]),
    ("tessaline-cli pipe --jo", ["tessaline-cli", "pipe", "--jobs="]),
    ("tessaline-cli pipe --outp", ["tessaline-cli", "pipe", "--output="]),
    ("tessaline-cli pipe --output=picture-folder/b", ["tessaline-cli", "pipe", "--output=picture-folder/box.svg"]),
    ("tessaline-cli pipe -o picture-folder/b", ["tessaline-cli", "pipe", "-o", "picture-folder/box.svg"]),
]


def read_until(fd, pattern, timeout=10.0):
    text = b""
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        ready, _, _ = select.select([fd], [], [], 0.1)
        if ready:
            try:
                chunk = os.read(fd, 4096)
            except OSError:
                break
            if not chunk:
                break
            text += chunk
            if re.search(pattern, text):
                return text
    raise TimeoutError(f"no {pattern!r} in {text!r}")


def main():
    completion = os.path.abspath(sys.argv[1])
    folder = tempfile.mkdtemp()
    os.mkdir(os.path.join(folder, "picture-folder"))
    open(os.path.join(folder, "picture-folder", "box.svg"), "w").close()
    env = dict(os.environ, PS1="$ ", TERM="dumb", INPUTRC="/dev/null", HOME=folder)
    pid, fd = pty.fork()
    if pid == 0:
        os.chdir(folder)
        os.execvpe("bash", ["bash", "--norc", "--noprofile", "-i"], env)
    failures = 0
    try:
        os.write(fd, f"source '{completion}' && echo LOADED\n".encode())
        read_until(fd, rb"\nLOADED")
        for typed, expected in CASES:
            # Tab, then back to the start of the line to turn it into a printf of its words.
            os.write(fd, typed.encode() + b"\t")
            time.sleep(0.3)
            os.write(fd, b"\x01printf 'W[%s]\\n' \n")
            out = read_until(fd, rb"W\[[^\]\r\n]*\]\r?\n\$ ").decode(errors="replace")
            words = re.findall(r"^W\[(.*)\]\r?$", out, re.M)
            if words != expected:
                print(f"completion: '{typed}<Tab>' gave {words}, not {expected}", file=sys.stderr)
                failures += 1
    finally:
        os.write(fd, b"exit\n")
        os.waitpid(pid, 0)
    if failures:
        sys.exit(1)
    print(f"completion: {len(CASES)} lines complete as expected")


main()
