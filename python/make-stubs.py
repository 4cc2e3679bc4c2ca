"""Writes the type stubs of the module `tessaline` from its table of kinds: one function a kind.
Usage: make-stubs.py OUTPUT.pyi   (with the built package on PYTHONPATH)"""
import os
import sys

# The package's sources sit beside this script: the built package on PYTHONPATH is the one wanted.
_here = os.path.dirname(os.path.abspath(__file__))
sys.path = [p for p in sys.path if os.path.abspath(p or os.curdir) != _here]

import tessaline  # noqa: E402
from tessaline import _tessaline  # noqa: E402

HEAD = '''# The type stubs of tessaline, written from its table of kinds by python/make-stubs.py.
from os import PathLike
from typing import Dict, Iterable, List, Mapping, Optional, Tuple, Union

import numpy
import numpy.typing

Field = Union[str, int, float]
Path = Union[str, "PathLike[str]"]

class Error(Exception): ...
class PrintError(Error):
    part: int
    field: Optional[str]
class InputError(Error, ValueError): ...
class NameRefused(Error, ValueError):
    part: int
class OutputError(Error, OSError): ...
class ListingWarning(UserWarning): ...

class Section:
    def __add__(self, other: "Section") -> "Section": ...
    def __radd__(self, other: int) -> "Section": ...
    def __len__(self) -> int: ...
    @property
    def parts(self) -> List[Dict[str, object]]: ...
    def fibers(self, decimal: str = ".") -> Dict[str, numpy.typing.NDArray[numpy.generic]]: ...
    def listing(self, format: str = "abaqus", crlf: bool = False, decimal: str = ".") -> str: ...
    def properties(self, decimal: str = ".") -> Dict[str, Dict[str, object]]: ...
    def properties_table(self, decimal: str = ".") -> str: ...
    def svg(self, decimal: str = ".") -> str: ...
    def write(self, path: str, format: str = "abaqus", crlf: bool = False, decimal: str = ".",
              svg: Optional[str] = None) -> None: ...

def part(kind: str, *, mattag: Union[int, str] = 1, **fields: Field) -> Section: ...
def kinds() -> List[str]: ...
def read_sections(path: Path) -> Dict[str, Section]: ...
def write_sections(path: Path, sections: Union[Mapping[str, Section], Iterable[Tuple[str, Section]]]) -> None: ...
def batch(sections: Union[Path, Mapping[str, Section]], out_dir: Path, format: str = "abaqus",
          crlf: bool = False, decimal: str = ".") -> Dict[str, Optional[Error]]: ...
'''


def main():
    lines = [HEAD]
    for name, caption, layout, fields in _tessaline._kinds():
        parameters = ", ".join("%s: Field = %r" % (tessaline._python_name(symbol), default)
                               for symbol, _, _, default, _ in fields)
        lines.append("def %s(*, %s, mattag: Union[int, str] = 1) -> Section:\n    %r\n" %
                     (name, parameters, getattr(tessaline, name).__doc__.split("\n")[0]))
    with open(sys.argv[1], "w", encoding="utf-8") as out:
        out.write("\n".join(lines))


main()
