"""Tessaline's fibers for any Python, 2.7 or 3.x, with nothing but its standard library: this one file
runs tessaline-cli and reads what it writes. Meant for ABAQUS's own Python (2.7 up to its 2023 releases,
3.10 from 2024), where the compiled module `tessaline` cannot be loaded.

    import tessaline_cli
    column = tessaline_cli.Part("pipe", D=400, t=12, n=36) + tessaline_cli.Part("circle", D=300, n=12, A=490.9)
    fibers = tessaline_cli.fibers(column)       # [Fiber(number=1, area=..., coord1=..., coord2=...), ...]
    text = tessaline_cli.listing(column)        # the rebar listing, as tessaline-cli prints it

The program is looked for in the variable TESSALINE_CLI, then beside this file, then on PATH. Its
failures are raised as PrintError (exit status 1), UsageError (2) and OutputError (3) with its messages;
its warnings go through the warnings module as ListingWarning.
"""

from __future__ import print_function

import collections
import os
import subprocess
import sys
import warnings

__all__ = ["Part", "Section", "Fiber", "fibers", "listing", "run", "find_program", "TessalineError",
           "PrintError", "UsageError", "OutputError", "ListingWarning"]

Fiber = collections.namedtuple("Fiber", "number area coord1 coord2")

_PREFIX = "tessaline-cli: "
_WARNING = _PREFIX + "warning: "


class TessalineError(Exception):
    """tessaline-cli failed; the message is its own, without the program's name."""

    def __init__(self, message, status):
        Exception.__init__(self, message)
        self.status = status


class PrintError(TessalineError):
    """A part's Print failed or a name was refused (exit status 1)."""


class UsageError(TessalineError):
    """tessaline-cli refused its command line (exit status 2)."""


class OutputError(TessalineError):
    """The output could not be written (exit status 3)."""


class ListingWarning(UserWarning):
    """What ABAQUS may read otherwise than written."""


_ERRORS = {1: PrintError, 2: UsageError, 3: OutputError}

try:
    _TEXT = (str, unicode)  # noqa: F821 (Python 2)
    _INTEGERS = (int, long)  # noqa: F821
except NameError:
    _TEXT = (str,)
    _INTEGERS = (int,)


def _field_text(symbol, value):
    # A number as its shortest text that reads back as the same double; a text as it is.
    if isinstance(value, bool):
        raise TypeError("field '%s' takes a number or a text, not a bool" % symbol)
    if isinstance(value, _TEXT):
        return value
    if isinstance(value, _INTEGERS):
        return str(value)
    if isinstance(value, float):
        if value == int(value) and abs(value) < 1e16:
            return str(int(value))
        return repr(value)
    raise TypeError("field '%s' takes a number or a text, not %s" % (symbol, type(value).__name__))


class Section(object):
    """Parts one after the other, as tessaline-cli A + B + ... composes them."""

    def __init__(self, parts):
        self.parts = list(parts)

    def __add__(self, other):
        return Section(self.parts + _section(other).parts)

    def arguments(self):
        """The parts' arguments of tessaline-cli, separated by '+'."""
        args = []
        for part in self.parts:
            if args:
                args.append("+")
            args.extend(part.arguments())
        return args


class Part(Section):
    """One part: a kind of tessaline-cli with its fields by symbol, numbers or texts; mattag=N gives its
    OpenSees material tag."""

    def __init__(self, kind, **fields):
        Section.__init__(self, [self])
        self.kind = kind
        self.fields = dict((symbol, _field_text(symbol, value)) for symbol, value in fields.items())

    def arguments(self):
        return [self.kind] + ["--%s=%s" % (symbol, self.fields[symbol]) for symbol in sorted(self.fields)]


def _section(value):
    if isinstance(value, Section):
        return value
    raise TypeError("a part or a section is needed, not %s" % type(value).__name__)


def _is_file(path):
    return os.path.isfile(path) and os.access(path, os.X_OK)


def find_program():
    """The path of tessaline-cli: TESSALINE_CLI, else beside this file, else on PATH."""
    given = os.environ.get("TESSALINE_CLI")
    if given:
        return given
    names = ["tessaline-cli"]
    if sys.platform.startswith("win"):
        names = ["tessaline-cli.exe", "tessaline-cli"]
    here = os.path.dirname(os.path.abspath(__file__))
    folders = [here] + os.environ.get("PATH", os.defpath).split(os.pathsep)
    for folder in folders:
        for name in names:
            path = os.path.join(folder or os.curdir, name)
            if _is_file(path):
                return path
    raise OutputError("tessaline-cli is neither beside %s nor on PATH (or set TESSALINE_CLI)" % here, 127)


def _encoded(arg):
    # Python 2 passes bytes to the program; the fields are UTF-8, as tessaline-cli reads them.
    if sys.version_info[0] == 2 and not isinstance(arg, str):
        return arg.encode("utf-8")
    return arg


def run(args, program=None):
    """Runs tessaline-cli with `args` and returns its standard output as text. Raises PrintError,
    UsageError or OutputError with its message; its warnings go to the warnings module."""
    command = [program or find_program()] + [_encoded(arg) for arg in args]
    process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    out, err = process.communicate()
    out = out.decode("utf-8")
    lines = err.decode("utf-8", "replace").splitlines()
    if process.returncode != 0:
        messages = [line[len(_PREFIX):] for line in lines if line.startswith(_PREFIX)]
        if process.returncode == 2:
            messages = messages[:1]  # the usage text follows
        error = _ERRORS.get(process.returncode, TessalineError)
        raise error("\n".join(messages) or "tessaline-cli ended with status %d" % process.returncode,
                    process.returncode)
    for line in lines:
        if line.startswith(_WARNING):
            warnings.warn(line[len(_WARNING):], ListingWarning, stacklevel=3)
    return out


def _options(options, allowed):
    for name in options:
        if name not in allowed:
            raise TypeError("unexpected option '%s'" % name)
    args = []
    if options.get("crlf"):
        args.append("--crlf")
    args.append("--decimal=%s" % options.get("decimal", "."))
    return args


def listing(section, **options):
    """The text tessaline-cli writes for the section: format="abaqus" (default), "csv" or
    "opensees"; crlf=True for CR LF lines; decimal="." or "," for the texts of reals (default ".")."""
    args = _section(section).arguments() + _options(options, ("format", "crlf", "decimal", "program"))
    args.append("--format=%s" % options.get("format", "abaqus"))
    return run(args, options.get("program"))


def fibers(section, **options):
    """The section's fibers as a list of Fiber(number, area, coord1, coord2), read from
    tessaline-cli --format=csv; the coordinates as the listing writes them, to six decimals.
    decimal="." or "," for the texts of reals (default ".")."""
    args = _section(section).arguments() + _options(options, ("decimal", "program")) + ["--format=csv"]
    rows = run(args, options.get("program")).splitlines()
    read = []
    for row in rows[1:]:
        number, area, coord1, coord2 = row.split(",")
        read.append(Fiber(int(number), float(area), float(coord1), float(coord2)))
    return read
