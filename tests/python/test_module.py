# The module against tessaline-cli: the same parts give the same bytes, messages and files.
import math
import os
import warnings

import numpy
import pytest

import tessaline

# Sections as lists of parts (kind, fields, mattag), each given to the module and to the CLI.
SECTIONS = [
    [(kind, {}, 1)] for kind in tessaline.kinds()
] + [
    [("pipe", {"D": 400, "t": 12, "n": 36, "layers": 3, "material": "Q345"}, 1)],
    [("pipe", {"D": 406.4, "t": "12.5", "n": 36}, 1), ("circle", {"D": 300, "n": 12, "A": 490.9}, 1)],
    [("box", {"n1": 3, "n2": 2, "start": 101}, 3), ("row", {"n": 4}, 7), ("point", {"coord1": -0.1}, 2)],
    [("isection", {"coord1": "1e3", "element": "Beam-1"}, 1), ("plate", {"theta": 30}, 1)],
    [("disc", {"nr": 3, "nt": 8}, 1), ("rect", {}, 1), ("plate", {"theta": 1e-7}, 1)],
]


def cli_args(section, tags=False):
    # tessaline-cli takes --mattag with --format=opensees alone.
    args = []
    for kind, fields, tag in section:
        if args:
            args.append("+")
        args.append(kind)
        args += ["--%s=%s" % (symbol, value) for symbol, value in fields.items()]
        if tags and tag != 1:
            args.append("--mattag=%d" % tag)
    return args


def module_section(section):
    return sum(tessaline.part(kind, mattag=tag, **fields) for kind, fields, tag in section)


def cli_texts(section):
    # The CLI's text of each field: the module writes numbers as their shortest texts.
    return [(kind, {s: (repr(v) if isinstance(v, float) else str(v)) for s, v in fields.items()}, tag)
            for kind, fields, tag in section]


@pytest.mark.parametrize("section", SECTIONS, ids=lambda s: "+".join(p[0] for p in s))
@pytest.mark.parametrize("format,crlf", [("abaqus", False), ("csv", False), ("opensees", False), ("abaqus", True)])
def test_listing_equals_the_cli(cli, section, format, crlf):
    args = cli_args(cli_texts(section), format == "opensees") + ["--format=" + format] + (["--crlf"] if crlf else [])
    run = cli(args)
    assert run.status == 0, run.err
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        assert module_section(section).listing(format=format, crlf=crlf).encode() == run.out


@pytest.mark.parametrize("section", SECTIONS[-4:], ids=str)
def test_fibers_equal_the_csv(cli, section):
    run = cli(cli_args(cli_texts(section)) + ["--format=csv"])
    rows = [row.split(",") for row in run.out.decode().splitlines()[1:]]
    fibers = module_section(section).fibers()
    assert fibers["number"].dtype == numpy.int32 and fibers["area"].dtype == numpy.float64
    assert fibers["number"].tolist() == [int(row[0]) for row in rows]
    assert fibers["area"].tolist() == [float(row[1]) for row in rows]
    for column, name in ((2, "coord1"), (3, "coord2")):
        listed = numpy.array([float(row[column]) for row in rows])
        assert numpy.all(numpy.abs(fibers[name] - listed) <= 5e-7 + 1e-12 * numpy.abs(listed))
    # The part of each fiber: the counts of the parts' own listings, in order.
    counts = [len(tessaline.part(kind, **fields).fibers()["number"]) for kind, fields, _ in section]
    assert fibers["part"].tolist() == sum(([i] * n for i, n in enumerate(counts)), [])


@pytest.mark.parametrize("value,text", [
    (400, "400"), (400.0, "400"), (0.1, "0.1"), (1e22, "1e+22"), (-2.5e-7, "-2.5e-07"), (1 / 3, "0.3333333333333333"),
    ("1e3", "1e3"), (" 12,5", " 12,5"), (numpy.float32(0.5), "0.5"), (numpy.int64(36), "36"), (2**70, str(2**70)),
    (math.inf, "inf"),
])
def test_numbers_are_their_shortest_texts(value, text):
    assert tessaline.pipe(D=value).parts[0]["fields"]["D"] == text


def test_a_field_takes_numbers_and_texts_only():
    with pytest.raises(TypeError, match="field 'n' takes a number or a text, not a bool"):
        tessaline.pipe(n=True)
    with pytest.raises(TypeError, match="not list"):
        tessaline.pipe(D=[1])


# What the CLI refuses, and how: the module's exception carries its first message.
FAILURES = [
    ([("pipe", {"n": 4}, 1), ("circle", {"n": 0}, 1)], tessaline.PrintError),
    ([("pipe", {"n": "x"}, 1)], tessaline.PrintError),
    ([("pipe", {"D": 10, "t": 20}, 1)], tessaline.PrintError),
    ([("pipe", {"D": "1e400"}, 1)], tessaline.PrintError),
    ([("pipe", {"D": "400.5"}, 1)], None),
    ([("point", {}, 1), ("point", {"element": "Set\n*Evil"}, 1)], tessaline.NameRefused),
    ([("pipe", {"x": 1}, 1)], tessaline.InputError),
    ([("tube", {}, 1)], tessaline.InputError),
]


@pytest.mark.parametrize("section,error", FAILURES, ids=lambda v: str(v)[:40])
def test_failures_carry_the_cli_message(cli, section, error):
    run = cli(cli_args(section) + ["--decimal=."])
    if error is None:
        assert run.status == 0
        return
    with pytest.raises(error) as raised:
        module_section(section).listing()
    assert str(raised.value) == run.messages()[0]
    assert run.status == (2 if error is tessaline.InputError else 1)
    assert isinstance(raised.value, tessaline.Error)


def test_a_print_error_names_its_part_and_field():
    with pytest.raises(tessaline.PrintError) as raised:
        (tessaline.pipe(n=4) + tessaline.box(n1="1.5")).fibers()
    assert (raised.value.part, raised.value.field) == (1, "n1")
    with pytest.raises(tessaline.PrintError) as raised:
        tessaline.pipe(D=10, t=20).properties()
    assert (raised.value.part, raised.value.field) == (0, None)


def test_input_errors_are_value_errors_and_do_not_shadow_builtins():
    assert issubclass(tessaline.InputError, ValueError) and issubclass(tessaline.NameRefused, ValueError)
    assert tessaline.NameRefused is not NameError and not issubclass(tessaline.NameRefused, NameError)
    with pytest.raises(tessaline.InputError, match=r"^unknown format 'tcl' \(abaqus, csv or opensees\)$"):
        tessaline.pipe().listing(format="tcl")


@pytest.mark.parametrize("fields", [{"material": "A,B"}, {"element": "Träger", "material": "x" * 300}])
def test_warnings_carry_the_cli_texts(cli, fields):
    run = cli(cli_args([("pipe", fields, 1)]))
    expected = [m[len("warning: "):] for m in run.messages()]
    assert expected
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        text = tessaline.pipe(**fields).listing()
        tessaline.pipe(**fields).listing(format="csv")  # ABAQUS reads no CSV: no warnings
    assert text.encode() == run.out
    assert [str(w.message) for w in caught] == expected
    assert all(w.category is tessaline.ListingWarning for w in caught)


def test_properties_are_the_cli_table(cli):
    section = SECTIONS[-3]
    run = cli(cli_args(cli_texts(section)) + ["--properties-only"])
    composed = module_section(section)
    assert composed.properties_table().encode() == run.out
    properties = composed.properties()
    assert list(properties) == ["part 1: box", "part 2: row", "part 3: point", "whole"]
    whole = properties["whole"]
    assert whole["fibers"] == len(composed.fibers()["number"])
    assert whole["area"]["fibers"] == pytest.approx(sum(composed.fibers()["area"]), rel=1e-12)
    assert whole["I12"]["difference"] is None or isinstance(whole["I12"]["difference"], float)
    assert properties["part 3: point"]["reference"] == (-0.1, 0.0)
    # Every row of the table by its label, the further rows and the plastic moduli among them.
    table = composed.properties_table().splitlines()
    wpl1 = [line.split() for line in table if line.startswith("Wpl1 ")][-1]
    assert whole["Wpl1"]["fibers"] == pytest.approx(float(wpl1[1]), rel=1e-12)
    assert whole["Wpl1"]["exact"] == pytest.approx(float(wpl1[2]), rel=1e-12)
    assert set(whole) >= {"I1", "Wel1", "J", "Wpl1", "Wpl2"}


def test_svg_and_write_are_the_cli_files(cli, tmp_path):
    section = SECTIONS[-3]
    run = cli(cli_args(cli_texts(section), True) + ["--format=opensees", "-o", "cli.tcl", "--svg=cli.svg"], cwd=tmp_path)
    assert run.status == 0
    composed = module_section(section)
    composed.write(str(tmp_path / "module.tcl"), format="opensees", svg=str(tmp_path / "module.svg"))
    assert (tmp_path / "module.tcl").read_bytes() == (tmp_path / "cli.tcl").read_bytes()
    assert (tmp_path / "module.svg").read_bytes() == (tmp_path / "cli.svg").read_bytes()
    assert composed.svg().encode() == (tmp_path / "cli.svg").read_bytes()


def test_a_failed_write_leaves_the_file(cli, tmp_path):
    target = tmp_path / "column.inp"
    target.write_bytes(b"before\n")
    with pytest.raises(tessaline.PrintError):
        (tessaline.pipe() + tessaline.circle(n=0)).write(str(target))
    assert target.read_bytes() == b"before\n"
    assert sorted(os.listdir(tmp_path)) == ["column.inp"]
    missing = str(tmp_path / "no" / "column.inp")
    run = cli(["pipe", "-o", missing])
    with pytest.raises(tessaline.OutputError) as raised:
        tessaline.pipe().write(missing)
    assert str(raised.value) == run.messages()[0] and isinstance(raised.value, OSError)


STUDY = ("set,kind,D,t,n,A,start\r\n"
         "C1,pipe,406.4,12.5,36,,\r\n"
         ",circle,300,,12,490.9,\r\n"
         "C2,pipe,219.1,8,,,101\r\n")


def test_section_files_read_write_and_batch_as_the_cli(cli, tmp_path):
    study = tmp_path / "study.csv"
    study.write_text(STUDY)
    sets = tessaline.read_sections(str(study))
    assert list(sets) == ["C1", "C2"] and len(sets["C1"]) == 2
    assert sets["C2"].parts[0]["start_given"]
    assert cli(["--batch=" + str(study), "--out-dir=" + str(tmp_path / "cli")]).status == 0
    outcome = tessaline.batch(str(study), str(tmp_path / "module"))
    assert outcome == {"C1": None, "C2": None}
    for name in ("C1.inp", "C2.inp", "summary.csv"):
        assert (tmp_path / "module" / name).read_bytes() == (tmp_path / "cli" / name).read_bytes(), name
    assert sets["C1"].listing().encode() == (tmp_path / "cli" / "C1.inp").read_bytes()
    written = tmp_path / "again.csv"
    tessaline.write_sections(str(written), sets)
    assert tessaline.read_sections(str(written)) == sets


def test_section_file_errors_are_the_batch_messages(cli, tmp_path):
    study = tmp_path / "bad.csv"
    study.write_text("set,kind,D,t\nA,circle,300,4\n")
    run = cli(["--batch=" + str(study), "--out-dir=" + str(tmp_path / "out")])
    with pytest.raises(tessaline.InputError) as raised:
        tessaline.read_sections(str(study))
    assert str(raised.value) == run.messages()[0] and raised.value.row == 2


def test_a_batch_keeps_set_names_inside_its_folder(tmp_path):
    outcome = tessaline.batch({"../escape": tessaline.pipe(), "ok": tessaline.pipe()}, str(tmp_path / "out"))
    assert isinstance(outcome["../escape"], tessaline.InputError) and outcome["ok"] is None
    assert sorted(os.listdir(tmp_path)) == ["out"]
    assert sorted(os.listdir(tmp_path / "out")) == ["ok.inp", "summary.csv"]


def test_a_field_named_as_a_python_word_takes_an_underscore(cli):
    # The arc's "from": a keyword of Python, so its keyword is from_; part() takes the symbol itself too.
    run = cli(["arc", "--n=4", "--from=30", "--to=120"])
    assert run.status == 0, run.err
    assert tessaline.arc(n=4, from_=30, to=120).listing().encode() == run.out
    assert tessaline.part("arc", n=4, **{"from": 30, "to": 120}).listing().encode() == run.out
    assert "from_" in __import__("inspect").signature(tessaline.arc).parameters


def test_help_and_stubs_come_from_the_table():
    import inspect
    for kind in tessaline.kinds():
        function = getattr(tessaline, kind)
        for symbol, parameter in inspect.signature(function).parameters.items():
            if symbol != "mattag":
                assert "  %-9s " % symbol in function.__doc__ and "default %r" % parameter.default in function.__doc__
    assert list(inspect.signature(tessaline.pipe).parameters)[:3] == ["D", "t", "n"]
    stubs = os.path.join(os.path.dirname(tessaline.__file__), "__init__.pyi")
    text = open(stubs, encoding="utf-8").read()
    for kind in tessaline.kinds():
        assert "\ndef %s(*, " % kind in text
    compile(text, stubs, "exec")
