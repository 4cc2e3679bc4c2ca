#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets from the examples the unit tests check.

Run it after changing a list below; the files it writes are committed beside it.
    tests/fuzz/corpus/make_seeds.py
"""

import hashlib
import math
import pathlib
import shutil
import struct
from fractions import Fraction

HERE = pathlib.Path(__file__).resolve().parent

# Field texts, as typed: the readers' own cases and the boundaries around them. Bytes that are not UTF-8
# are given as bytes.
READER_TEXTS = [
    " 12.5 ", "+3", "-3", "1e3", "1E3", "1e+3", "2.5e-3", "5", "5.", ".5", ".", "-.", "1E", "1e+", "007.50",
    "1e499", "1e0000000003", "1e-499", "123456789012345678901234567890", "-0",
    "1e400", "1e500", "-1e400", "1e-400", "1e509", "1e5090", "1e500 0", "1e5000", "1e50000",
    "", " ", "-", "+", "e5", "1,5", "1.5.5", "1 5", "$", "0x", "0x10", "nan", "inf", "0x1p3", "\t1", "1\t",
    "1e5.0", "--1", "1-", "E", "1e--5", "１", "1,000.1", "12abc", ",5", "1٫5",
    " 20", "20", "+20", "-20", "$14", "x14", "X14", "0x14", "0X14", "-$1", "$FFFFFFFF", "$ffffffff",
    "$7FFFFFFF", "$80000000", "-$80000000", "$000000001", "-2147483648", "2147483647", "2147483648",
    "-2147483649", "0", "0000000000000000000042", "20 ", "x", "20.0", "$100000000", "0x1G", "- 1", "$-1",
    "twenty", "\t20", "99999999999999999999",
    "_PickedSet2", "a" * 300, "a" * 255, "a" * 254 + "单元", "a" * 252 + "单元", "a" * 253 + "é",
    "a" * 254 + "é", "a" * 253 + "😀", b"\x80" * 300, b"\xff\xfe", "1" + "0" * 4500 + "e500",
    "0." + "0" * 4960 + "1",
]

# Doubles (and, written as extended values, unstored quotients) from the number-text tests.
NUMBER_DOUBLES = [
    "93.83039235653809", "20", "0", "-0", "0.0078125", "-0.0078125", "0.0234375", "-0.0000004",
    "-0.0000005", "-0.0000006", "0.0000015", "1e-7", "1e-300", "1.1267045", "0.9999995", "9.9999995",
    "-999999.9999995", "98765432109876.55", "123456789012.3456789", "999999999999999872", "1e17", "1e18",
    "1.5e20", "-2.5e19", "1.7976931348623157e308", "0.5", "298.451302", "10000000000", "0.0001",
    "0.000123", "0.00009999999999999999", "0.00005", "1e-5", "1.2e-5", "-5e-5", "1e-6",
    "999999999999999.4", "999999999999999.5", "1e15", "1234567890123456", "123456789012345.6",
    "-3298.672286", "1e300", "298.45130209103", "314.2", "314.15926535", "1234567890.123456",
    "-3298.67228646", "2.5", "3.5", "-2.5", "142.5", "107.5", "4294967303", "2147483648", "5e-324",
    "2.2250738585072014e-308",
]
NUMBER_EXTENDEDS = [
    "1e600", "-1e400", "1e309", "298.45130209103", "0.6666666666666666666666", "333.3333333333333333333",
    "4611686018427387905.5", "9223372036854775807.5", "-9223372036854775807.5", "8791167213972718669.5",
    "1e-4940", "1e4900",
]

# Whole Prints: the kind (a "," after it reads reals with ","), then field texts in reading order; the
# others keep the window's defaults. From the examples the section tests check.
PRINTS = {
    "pipe": ["", "219.1|8|6|1|100|-50|_PickedSet2|iSteel01|101", "10|10", "200|10|1", "200|10|2", "200|-10|2",
             "200|250", "200|150", "200|10|0", "200|10|-3", "200|10|20|1|0|0|_PickedSet2|iSteel01|0",
             "200|10|20|1|0|0|_PickedSet2|iSteel01|-5", "200|10|2|1|0|0|_PickedSet2|iSteel01|2147483647",
             "1e300|10|4|1|-1.7976931348623157e308", "1e400", "200|10|20|1|$"],
    "pipe,": ["219,1|8|6|1|100|-50", "219.1|8"],
    "box": ["", "300|150|10|6|4", "200|200|10|0", "200|200|0|10|10", "0|0|0|10|10", "200|200|10|-2|10",
            "200|200|10|10|-2", "200|200|100", "200|200|150", "200|100|10|10|10|1|5|5|Set|iSteel02|7"],
    "isection": ["", "200|10|300|20|400|8|4|6|5", "300|10|300|10|300|10|0", "0|10|0|10|0|10",
                 "300|0|300|0|300|0", "-300|10|300|10|300|10|-2|10|10", "300|10|-4.6e16|10|1|10|1|3|1"],
    "plate": ["", "200|10|10|1|0|0|90", "200|10|10|1|0|0|30", "200|10|3|1|5|7|-45", "200|10|1", "100|10|3",
              "200|200.001", "200|10|0", "0|0|0", "200|10|-2", "200|10|10|1|0|0|1e300", "200|-1"],
    "circle": ["", "200|314.2|4", "200|314.2|1", "-200|314.2|20", "200|314.15926535", "200|314.2|0",
               "200|314.2|-3", "200|314.2|20|1e308|1e308"],
    "row": ["", "20|314.2|10|0|0|90", "20|314.2|10|0|0|-30", "0.1|314.2|3|1|2", "20|314.2|2", "20|314.2|1",
            "0|314.2|10", "-20|314.2|10", "20|314.15926535", "1e308|314.2|3"],
    "pipe-layers": ["200|10|20|2", "200|10|6|3|5|7", "200|10|6|0", "200|10|6|-1", "200|10|0|2", "406.4|12.5|36|3"],
    "box-layers": ["200|200|10|10|10|4", "300|150|10|6|4|2|5|5", "200|200|10|1|1|0"],
    "isection-layers": ["300|10|300|10|300|10|10|10|10|3", "300|10|300|10|300|10|1|1|1|2|5|-5"],
    "plate-layers": ["200|20|10|4", "200|20|10|3|5|7|30", "200|20|10|0"],
    "disc": ["", "381.4|0|8|36", "200|100|1|4", "200|180|1|20", "100|0|2|1|5", "400|401", "400|-1", "0",
             "400|0|0", "400|0|8|-1", "400|0|2|8|0|0|45", "1e300|0|2|2", "400|0|8|32|1e308"],
    "rect": ["", "300|500|3|2", "300|500|3|2|0|0|90", "200|10|7|1|3|0|37", "-300", "300|0", "300|500|0",
             "300|500|2|2|0|0|1e300", "1e300|1e300|1|1"],
    "arc": ["", "200|314.2|4|0|360", "200|314.2|3|0|90", "200|314.2|5|90|-30", "200|314.2|1|0|90",
            "200|314.2|0|0|-360", "200|314.2|4|30|30", "200|314.2|7|0|720", "2e20|314.2|4|-45|45|1e308"],
    "perimeter": ["", "300|500|314.16|0|3|5", "300|500|314.2|490.9|2|2|0|0|30", "300|500|314.2|0|1",
                  "300|500|314.2|0|3|0", "0|500", "300|-500", "300|500|314.2|0|11|13|5|7|-90",
                  "1e308|1e308|314.2|0|3|3"],
    "point": ["", "314.15926535|12.5|-3", "20|0|0|_PickedSet2|iSteel01|1234", "20|0|0|" + "a" * 300,
              b"20|0|0|_PickedSet2|\xff\xfe", "1e400", "20|2147483648|-2147483649", "20|0|0||||"],
}


# Section files: the section file tests' tables, as spreadsheets save them.
SECTION_FILES = [
    "set,kind,n\nA,pipe,4\nA,circle,\nB,point,\n",
    "\ufeffset,kind,n\r\nA,pipe,4\r\nA,circle,\r\nB,point,\r\n",
    "\"set\",\"kind\",D,element\nA,pipe,\"219,1\",\"Set \"\"1\"\"\"\n",
    "set,kind,element\nA,point,\"a\r\nb\"\nB,point,\n",
    "set,kind,n,material\nA,pipe,\"\",\n",
    "set,kind\nA,pipe\n,circle\n,point\nB,pipe\n",
    "set,kind,n\nA,pipe,4\n,,\n\nB,point,\n",
    "set,kind,start,mattag\nA,point,1,7\nA,point,,\nA,point,$10,-2147483648\n",
    "set,kind,D,t\nA,pipe,1,2\nA,circle,1,2\nB,point\n",
    "set,kind,n,mattag\nA,point,,x\nB,point,,+1\nC,tube\nA,row,3\n",
    "set,kind\n,pipe\nB,point,x\n",
    "set,kind,D,A,n,start,element,mattag\n\"C,1\",circle,300,490.9,12,,,\n,pipe,\"406,4\",,36,101,\"Set \"\"1\"\"\",3\n",
    "set,kind,d,t1,theta,a,b,b1,b2,h,t2,t3,n1,n2,n3,coord1,coord2\nI,isection,,,,,,300,200,400,10,8\n"
    "P,plate,,,30,100\nB,box,,,,,150\n",
    "set,kind,element\nA,point,\"a\n",
    "set,kind,D,t,D\n",
]



def dxf(*entities, header=""):
    """A drawing of its entities alone, each a list of (code, value) pairs."""
    lines = []
    if header:
        lines += ["0", "SECTION", "2", "HEADER", "9", "$INSUNITS", "70", header, "0", "ENDSEC"]
    lines += ["0", "SECTION", "2", "ENTITIES"]
    for entity in entities:
        for code, value in entity:
            lines += [str(code), str(value)]
    lines += ["0", "ENDSEC", "0", "EOF"]
    return "\n".join(lines) + "\n"


def lwpolyline(layer, points, closed=1):
    pairs = [(0, "LWPOLYLINE"), (8, layer), (90, len(points)), (70, closed)]
    for point in points:
        pairs += [(10, point[0]), (20, point[1])] + ([(42, point[2])] if len(point) > 2 else [])
    return pairs


# Small drawings: outlines of every kind of entity, holes, bars, what is skipped, what is refused.
DXF_DRAWINGS = [
    dxf(lwpolyline("S", [(0, 0), (300, 0), (300, 20), (0, 20)]), header="4"),
    dxf(lwpolyline("S", [(0, 0), (100, 0), (100, 10), (10, 10), (10, 100), (0, 100)]),
        lwpolyline("S", [(2, 2), (5, 2), (5, 5)]),
        [(0, "CIRCLE"), (8, "Bars"), (10, 50), (20, 5), (40, 4)]),
    dxf(lwpolyline("C", [(1, 0, 1), (-1, 0, 1)]), [(0, "CIRCLE"), (8, "C"), (10, 0), (20, 0), (40, 0.25)]),
    dxf([(0, "LINE"), (8, "C"), (10, 0), (20, 0), (11, 1), (21, 0)],
        [(0, "ARC"), (8, "C"), (10, 1), (20, 0.5), (40, 0.5), (50, -90), (51, 90)],
        [(0, "LINE"), (8, "C"), (10, 0), (20, 1), (11, 1), (21, 1)],
        [(0, "ARC"), (8, "C"), (10, 0), (20, 0.5), (40, 0.5), (50, 90), (51, 270)]),
    dxf([(0, "POLYLINE"), (8, "P"), (66, 1), (70, 1)], [(0, "VERTEX"), (8, "P"), (10, 0), (20, 0)],
        [(0, "VERTEX"), (8, "P"), (10, 4), (20, 0), (42, 0.5)], [(0, "VERTEX"), (8, "P"), (10, 4), (20, 3)],
        [(0, "SEQEND"), (8, "P")]),
    dxf(lwpolyline("M", [(0, 0), (10, 0), (10, 10), (0, 10)]) + [(210, 0), (220, 0), (230, -1)],
        [(0, "TEXT"), (8, "N"), (10, 0), (20, 0), (1, "C1")], [(0, "INSERT"), (8, "N"), (2, "B")],
        [(0, "SPLINE"), (8, "Other")]),
    dxf([(0, "LINE"), (8, "S"), (10, 0), (20, 0), (11, 5), (21, 0)]),
    dxf(lwpolyline("S", [(0, 0), (10, 0), (10, 10), (5, -5), (0, 10)])),
    dxf(lwpolyline("S", [(0, 0), (4, 0), (4, 4)]), [(0, "SPLINE"), (8, "S")]),
    "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n1,5\n",
    "AutoCAD Binary DXF\r\n\x1a\x00",
]


def extended_bytes(text):
    """The x87 80-bit extended value nearest to a decimal text, ties to even, as its ten bytes."""
    x = Fraction(text)
    sign = 0x8000 if x < 0 else 0
    x = abs(x)
    if x == 0:
        return struct.pack("<QH", 0, sign)
    e = x.numerator.bit_length() - x.denominator.bit_length() - 63
    while x / Fraction(2) ** e >= 2 ** 64:
        e += 1
    while x / Fraction(2) ** e < 2 ** 63:
        e -= 1
    e = max(e, -16445)  # subnormals share the smallest exponent
    q = x / Fraction(2) ** e
    m = math.floor(q)
    if q - m > Fraction(1, 2) or (q - m == Fraction(1, 2) and m % 2 == 1):
        m += 1
    if m == 2 ** 64:
        m //= 2
        e += 1
    biased = e + 63 + 16383 if m >= 2 ** 63 else 0
    return struct.pack("<QH", m, sign | biased)


def write(folder, seeds):
    target = HERE / folder
    shutil.rmtree(target, ignore_errors=True)
    target.mkdir()
    for seed in seeds:
        (target / hashlib.sha1(seed).hexdigest()[:16]).write_bytes(seed)


def as_bytes(text):
    return text if isinstance(text, bytes) else text.encode("utf-8")


def main():
    write("fuzz_readers", [as_bytes(t) for t in READER_TEXTS])
    numbers = [struct.pack("<d", float(t)) for t in NUMBER_DOUBLES]
    numbers += [extended_bytes(t) for t in NUMBER_EXTENDEDS]
    write("fuzz_number_texts", numbers)
    prints = []
    for kind, cases in PRINTS.items():
        for case in cases:
            fields = as_bytes(case).split(b"|") if case else []
            name = kind.removesuffix("-layers")
            prints.append(b"\n".join([name.encode()] + fields))
    write("fuzz_print", prints)
    write("fuzz_section_file", [as_bytes(t) for t in SECTION_FILES])
    write("fuzz_dxf", [as_bytes(t) for t in DXF_DRAWINGS])


if __name__ == "__main__":
    main()
