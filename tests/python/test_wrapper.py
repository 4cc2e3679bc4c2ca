# The plain-Python wrapper against tessaline-cli and the module, and its syntax against Python 2.7's.
import os
import shutil
import subprocess
import sys
import warnings

import pytest

import tessaline
import tessaline_cli

HERE = os.path.dirname(os.path.abspath(__file__))


def test_listing_and_fibers_are_the_cli_output(cli):
    column = tessaline_cli.Part("pipe", D=406.4, t="12.5", n=36) + tessaline_cli.Part("circle", D=300, n=12, A=490.9)
    run = cli(["pipe", "--D=406.4", "--t=12.5", "--n=36", "+", "circle", "--D=300", "--n=12", "--A=490.9"])
    assert tessaline_cli.listing(column).encode() == run.out
    module = tessaline.pipe(D=406.4, t="12.5", n=36) + tessaline.circle(D=300, n=12, A=490.9)
    assert tessaline_cli.listing(column, format="opensees", crlf=True) == module.listing(format="opensees", crlf=True)
    fibers = tessaline_cli.fibers(column)
    arrays = module.fibers()
    assert [f.number for f in fibers] == arrays["number"].tolist()
    assert [f.area for f in fibers] == arrays["area"].tolist()
    assert max(abs(f.coord1 - c) for f, c in zip(fibers, arrays["coord1"])) <= 5e-7


@pytest.mark.parametrize("part,error,status", [
    (tessaline_cli.Part("pipe", n=4) + tessaline_cli.Part("circle", n=0), tessaline_cli.PrintError, 1),
    (tessaline_cli.Part("pipe", x=1), tessaline_cli.UsageError, 2),
    (tessaline_cli.Part("point", element="a\nb"), tessaline_cli.PrintError, 1),
])
def test_failures_are_the_cli_messages(cli, part, error, status):
    run = cli(part.arguments() + ["--decimal=."])
    with pytest.raises(error) as raised:
        tessaline_cli.listing(part)
    assert str(raised.value) == run.messages()[0] and raised.value.status == status == run.status


def test_warnings_and_output_errors(cli, tmp_path):
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        tessaline_cli.listing(tessaline_cli.Part("pipe", material="A,B"))
    assert [str(w.message) for w in caught] == [m[len("warning: "):] for m in cli(["pipe", "--material=A,B"]).messages()]
    assert caught[0].category is tessaline_cli.ListingWarning
    with pytest.raises(tessaline_cli.OutputError, match="^cannot create "):
        tessaline_cli.run(["pipe", "-o", str(tmp_path / "no" / "x.inp")])


def test_the_program_beside_the_wrapper_is_found(tmp_path):
    shutil.copy(tessaline_cli.__file__, tmp_path / "tessaline_cli.py")
    os.symlink(os.environ["TESSALINE_CLI"], tmp_path / "tessaline-cli")
    environment = {k: v for k, v in os.environ.items() if k not in ("TESSALINE_CLI", "PYTHONPATH")}
    environment["PATH"] = "/nonexistent"
    script = "import tessaline_cli; print(tessaline_cli.find_program()); print(len(tessaline_cli.fibers(tessaline_cli.Part('box'))))"
    out = subprocess.run([sys.executable, "-c", script], cwd=tmp_path, env=environment, capture_output=True, text=True)
    assert out.stdout.splitlines() == [str(tmp_path / "tessaline-cli"), "40"], out.stderr


def test_the_wrapper_holds_no_syntax_newer_than_python_2_7():
    checker = os.path.join(HERE, "check_py27_syntax.py")
    done = subprocess.run([sys.executable, checker, tessaline_cli.__file__], capture_output=True, text=True)
    assert done.returncode == 0, done.stdout + done.stderr
    # The checker finds what 2.7 would refuse.
    for newer in ["f'{x}'", "def f(*, a): pass", "def f(a: int): pass", "x = 1_000", "def f():\n  nonlocal x",
                  "f(*a, *b)", "f(*a, b)", "a, *b = c", "[*a]", "@a[0]\ndef f(): pass", "x = 'é' if é else 0", "async def f(): pass", "(y := 1)", "a @ b", "raise E from e",
                  "d = {**a}", "yield_ = lambda: (yield from g())"]:
        done = subprocess.run([sys.executable, checker, "-"], input=newer, capture_output=True, text=True)
        assert done.returncode == 1, newer
