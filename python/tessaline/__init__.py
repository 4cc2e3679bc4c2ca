"""Tessaline from Python: fiber sections from the table of kinds, as tessaline-cli prints them.

    >>> import tessaline
    >>> column = tessaline.pipe(D=400, t=12, n=36, layers=3) + tessaline.circle(D=300, n=12, A=490.9)
    >>> fibers = column.fibers()          # NumPy arrays: number, area, coord1, coord2, part
    >>> text = column.listing()           # tessaline-cli pipe ... + circle ..., byte for byte
    >>> column.properties()["whole"]["I11"]["fibers"]
    >>> column.write("column.inp")        # as tessaline-cli -o column.inp

Each kind of the table has a function of its own (pipe, box, isection, plate, circle, row, point, disc,
rect, ...) taking its fields as keywords, numbers or texts: a number is written as its shortest text that
reads back as the same double, a text goes in unchanged, as typed into the window. tessaline.part(KIND,
...) does the same by the kind's name. `a + b` composes the parts as tessaline-cli A + B does.

Failures raise tessaline.PrintError, InputError, NameRefused or OutputError with tessaline-cli's messages;
the listing's warnings go through the warnings module as tessaline.ListingWarning.
"""

import inspect as _inspect
import keyword as _keyword
import os as _os

from ._tessaline import (  # noqa: F401
    Error,
    InputError,
    ListingWarning,
    NameRefused,
    OutputError,
    PrintError,
    Section,
    part,
)
from . import _tessaline

__all__ = ["Error", "InputError", "ListingWarning", "NameRefused", "OutputError", "PrintError", "Section",
           "part", "kinds", "read_sections", "write_sections", "batch"]

_EXTENSIONS = {"abaqus": ".inp", "csv": ".csv", "opensees": ".tcl"}


def _radd(self, other):
    # sum(parts) starts from 0.
    if isinstance(other, int) and not isinstance(other, bool) and other == 0:
        return self
    return NotImplemented


Section.__radd__ = _radd
Section.__module__ = __name__


def _kind_doc(name, caption, layout, fields):
    lines = ["A section of one %s part (%s), as tessaline-cli %s --FIELD=TEXT ... gives it." % (name, caption, name),
             ""]
    if layout:
        lines += ["Its fibers: %s." % layout, ""]
    lines.append("Fields (a number or a text; the default is the window's text):")
    for symbol, english, chinese, default, reader in fields:
        what = {"real": "a real", "integer": "a whole number", "name": "a name"}[reader]
        lines.append("  %-9s %s (%s), %s; default %r" % (_python_name(symbol), english.strip(), chinese, what, default))
    lines.append("  %-9s the OpenSees material tag of its fibers, a whole number; default 1" % "mattag")
    lines += ["", "Lengths are in the model's unit, angles in degrees. Giving start numbers the part's fibers",
              "from it; without it a later part numbers on from the part before."]
    return "\n".join(lines)


def _python_name(symbol):
    """A field's keyword in Python: its symbol, with "_" after one that is a word of the language ("from_")."""
    return symbol + "_" if _keyword.iskeyword(symbol) else symbol


def _kind_function(name, caption, layout, fields):
    renamed = {_python_name(symbol): symbol for symbol, _, _, _, _ in fields if _python_name(symbol) != symbol}

    def make(**fields_given):
        return part(name, **{renamed.get(given, given): value for given, value in fields_given.items()})

    make.__name__ = make.__qualname__ = name
    make.__module__ = __name__
    make.__doc__ = _kind_doc(name, caption, layout, fields)
    parameters = [_inspect.Parameter(_python_name(symbol), _inspect.Parameter.KEYWORD_ONLY, default=default)
                  for symbol, _, _, default, _ in fields]
    parameters.append(_inspect.Parameter("mattag", _inspect.Parameter.KEYWORD_ONLY, default=1))
    make.__signature__ = _inspect.Signature(parameters, return_annotation=Section)
    return make


def kinds():
    """The names of the kinds, in the table's order (as tessaline-cli --help lists them)."""
    return [kind[0] for kind in _tessaline._kinds()]


for _kind in _tessaline._kinds():
    globals()[_kind[0]] = _kind_function(*_kind)
    __all__.append(_kind[0])
del _kind


def read_sections(path):
    """The sets of a section file (as tessaline-cli --batch reads it) as a dict: set name -> Section.

    A bad row raises InputError with tessaline-cli's message, "study.csv:5: circle has no field 't'
    (column 4)"; a file that cannot be read raises OSError."""
    with open(path, "rb") as stream:
        text = stream.read()
    return dict(_tessaline._read_sections(text, _os.fspath(path)))


def write_sections(path, sections):
    """Writes a dict (or pairs) of set name -> Section as a section file, which read_sections and
    tessaline-cli --batch read back and the window's composer opens; the file appears whole or not at all."""
    items = list(sections.items()) if hasattr(sections, "items") else list(sections)
    _tessaline._write_file(_os.fspath(path), _tessaline._section_file(items))


def _file_name_problem(name, extension):
    # A set's file stays in the out folder and means one file on every system.
    if not name:
        return "the set has no name"
    if any(ord(c) < 0x20 or ord(c) == 0x7F for c in name):
        return "the set's name is not a plain file name: it holds a control character"
    for c in "/\\:*?\"<>|":
        if c in name:
            return "set '%s' is not a plain file name: it holds a '%s'" % (name, c)
    if name[0] == ".":
        return "set '%s' is not a plain file name: it begins with a '.'" % name
    if name[-1] in ". ":
        return "set '%s' is not a plain file name: it ends in a '%s'" % (name, name[-1])
    if (name + extension).lower() == "summary.csv":
        return "set '%s' would overwrite summary.csv" % name
    return ""


def batch(sections, out_dir, format="abaqus", crlf=False, decimal="."):
    """Prints every set into a file of its own in out_dir, as tessaline-cli --batch does: SET.inp (.csv,
    .tcl), and summary.csv with one row of properties a set that was written.

    `sections` is a section file's path or a dict of set name -> Section. Returns a dict of set name ->
    None for a set written, or the exception that failed it (the other sets go on)."""
    if format not in _EXTENSIONS:
        raise InputError("unknown format '%s' (abaqus, csv or opensees)" % format)
    sets = read_sections(sections) if isinstance(sections, (str, bytes, _os.PathLike)) else dict(sections)
    _os.makedirs(out_dir, exist_ok=True)
    extension = _EXTENSIONS[format]
    line_end = "\r\n" if crlf else "\n"
    summary = ["set,parts,fibers," + ",".join(_tessaline._properties_columns())]
    outcome = {}
    for name, section in sets.items():
        problem = _file_name_problem(name, extension)
        if problem:
            outcome[name] = InputError(problem)
            continue
        try:
            section.write(_os.path.join(out_dir, name + extension), format=format, crlf=crlf, decimal=decimal)
            fibers, cells = _tessaline._properties_cells(section, decimal)
        except Error as error:
            outcome[name] = error
            continue
        outcome[name] = None
        summary.append(",".join([_tessaline._csv_cell(name), str(len(section)), str(fibers)] + cells))
    _tessaline._write_file(_os.path.join(out_dir, "summary.csv"), (line_end.join(summary) + line_end).encode())
    return outcome
