"""Checks that Python files hold no syntax newer than Python 2.7's, for a file that must also run on
ABAQUS's Python 2.7 where Debian ships no 2.7 to try it with. The file must compile with this Python
(3.x); then its tree and its tokens are searched for what 2.7's grammar lacks.
Usage: check_py27_syntax.py FILE... ('-' reads standard input). Exit status 1 names each finding."""
import ast
import io
import sys
import tokenize

# Nodes of Python 3 alone.
NEWER = {
    "JoinedStr": "an f-string", "Nonlocal": "nonlocal", "AsyncFunctionDef": "async def", "AsyncFor": "async for",
    "AsyncWith": "async with", "Await": "await", "YieldFrom": "yield from", "NamedExpr": "an assignment expression",
    "AnnAssign": "an annotated assignment", "Match": "match", "TryStar": "except*", "MatMult": "the @ operator",
}


def decorator_ok(node):
    # 2.7: a dotted name, called or not.
    if isinstance(node, ast.Call):
        node = node.func
    while isinstance(node, ast.Attribute):
        node = node.value
    return isinstance(node, ast.Name)


def findings(source, name):
    tree = ast.parse(source, name)
    for node in ast.walk(tree):
        line = getattr(node, "lineno", 0)
        kind = type(node).__name__
        if kind in NEWER:
            yield line, NEWER[kind]
        if isinstance(node, ast.Constant) and node.value is Ellipsis:
            yield line, "'...' outside a subscript"
        if isinstance(node, (ast.FunctionDef, ast.Lambda)):
            arguments = node.args
            if arguments.kwonlyargs or arguments.posonlyargs:
                yield line, "keyword-only or positional-only parameters"
            every = arguments.args + arguments.kwonlyargs + [a for a in (arguments.vararg, arguments.kwarg) if a]
            if any(a.annotation is not None for a in every) or getattr(node, "returns", None) is not None:
                yield line, "an annotation"
            for decorator in getattr(node, "decorator_list", []):
                if not decorator_ok(decorator):
                    yield line, "a decorator that is no dotted name"
        if isinstance(node, ast.ClassDef) and any(k.arg is not None for k in node.keywords):
            yield line, "a keyword in a class's bases"
        if isinstance(node, ast.Raise) and node.cause is not None:
            yield line, "raise ... from"
        if isinstance(node, ast.Dict) and None in node.keys:
            yield line, "** in a dict display"
        if isinstance(node, (ast.List, ast.Tuple, ast.Set)) and any(isinstance(e, ast.Starred) for e in node.elts):
            yield line, "* in a display or an assignment target"
        if isinstance(node, ast.Call):
            starred = [i for i, a in enumerate(node.args) if isinstance(a, ast.Starred)]
            if len(starred) > 1 or (starred and starred[0] != len(node.args) - 1):
                yield line, "* more than once in a call, or before a positional argument"
            double = [i for i, k in enumerate(node.keywords) if k.arg is None]
            if len(double) > 1 or (double and double[0] != len(node.keywords) - 1):
                yield line, "** more than once in a call, or before a keyword"
        if isinstance(node, ast.Name) and not node.id.isascii():
            yield line, "a name outside ASCII"
    for token in tokenize.generate_tokens(io.StringIO(source).readline):
        if token.type == tokenize.NUMBER and "_" in token.string:
            yield token.start[0], "a number with '_'"
        if token.type == tokenize.STRING and token.string[:2].lower() == "rb":
            yield token.start[0], "the prefix 'rb'"


def main(paths):
    status = 0
    for path in paths:
        source = sys.stdin.read() if path == "-" else io.open(path, encoding="utf-8").read()
        try:
            compile(source, path, "exec")
            found = sorted(set(findings(source, path)))
        except SyntaxError as error:
            found = [(error.lineno or 0, "no Python 3 either: %s" % error.msg)]
        for line, what in found:
            print("%s:%d: %s, which Python 2.7 does not read" % (path, line, what))
            status = 1
    return status


sys.exit(main(sys.argv[1:]))
