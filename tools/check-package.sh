#!/usr/bin/env bash
# Makes the Debian package from a build folder and checks it as a user's machine would see it: lintian,
# the desktop entry, the metainfo, the man pages, and the programs unpacked into a temporary root.
# Usage: tools/check-package.sh [BUILD_FOLDER]   (default: build/ci, built)
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh package
build=$(realpath "${1:-build/ci}")
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
app_id=$(sed -n 's/^TESSALINE_APP_ID:STRING=//p' "$build/CMakeCache.txt")
help_name="Tessaline帮助文档 Tessaline Help Document.pdf"
fail() { echo "check-package: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB >"$build/cpack.log" 2>&1) || { cat "$build/cpack.log" >&2; fail "cpack failed"; }
deb=$build/tessaline_${version}_amd64.deb
[ -f "$deb" ] || fail "cpack made no $deb"
echo "-- $(basename "$deb"): $(dpkg-deb -f "$deb" Depends)"
status=0
tags=$(lintian --fail-on error "$deb" 2>&1) || status=$?
grep -v '^running with root privileges' <<<"$tags" || true
[ "$status" -eq 0 ] || fail "lintian finds errors"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root"
usr=$root/usr

desktop-file-validate "$usr/share/applications/$app_id.desktop"
appstreamcli validate --no-net "$usr/share/metainfo/$app_id.metainfo.xml" >/dev/null ||
  appstreamcli validate --no-net "$usr/share/metainfo/$app_id.metainfo.xml"
for page in tessaline tessaline-cli; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$usr/share/man/man1/$page.1.gz" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man -l $page.1.gz warns: $warnings"
done
# Every usage line of tessaline-cli --help is in the page's synopsis, none under its description.
synopsis=$(zcat "$usr/share/man/man1/tessaline-cli.1.gz" | sed -n '/^\.SH SYNOPSIS/,/^\.SH /p')
grep -q -- '--help | KIND --help | --version' <<<"$synopsis" || fail "tessaline-cli(1): the --help line is not in SYNOPSIS"
grep -q -- '--batch=FILE' <<<"$synopsis" || fail "tessaline-cli(1): the --batch line is not in SYNOPSIS"
grep -q -- '--dxf=FILE' <<<"$synopsis" || fail "tessaline-cli(1): the --dxf line is not in SYNOPSIS"
grep -q -- 'profile --name=NAME' <<<"$synopsis" || fail "tessaline-cli(1): the profile line is not in SYNOPSIS"
# The package's description names every kind the table has.
description=$(dpkg-deb -f "$deb" Description)
for kind in $("$build/cli/tessaline-cli" --help | sed -n 's/^KIND is one of: //p'); do
  case $kind in
    isection) word=I-section ;; circle) word="circle of bars" ;; row) word="row of bars" ;;
    point) word="single bar" ;; rect) word=rectangle ;; ibeam) word="rolled I and H" ;;
    rhs) word="rectangular hollow" ;; angle) word=angles ;; channel) word=channels ;;
    bars) word="bars at listed points" ;; *) word=$kind ;;
  esac
  grep -q -- "$word" <<<"$description" || fail "the package's description lacks the kind $kind ($word)"
done

cli=$usr/bin/tessaline-cli
[ "$("$cli" --version)" = "tessaline-cli $version" ] || fail "installed tessaline-cli --version: $("$cli" --version)"
cmp <("$cli" box --n1=3 --n2=2 --format=csv) <("$build/cli/tessaline-cli" box --n1=3 --n2=2 --format=csv) ||
  fail "the installed tessaline-cli prints another listing than the build's"
# The Python module and the wrapper as installed, from another folder, against the installed program.
if [ -d "$usr/lib/python3/dist-packages/tessaline" ]; then
  listing=$(cd / && PATH=$usr/bin:$PATH PYTHONPATH=$usr/lib/python3/dist-packages PYTHONDONTWRITEBYTECODE=1 /usr/bin/python3 -c '
import tessaline, tessaline_cli
s = tessaline.box(n1=3, n2=2)
assert len(s.fibers()["number"]) == 10
assert tessaline_cli.listing(tessaline_cli.Part("box", n1=3, n2=2), format="csv") == s.listing(format="csv")
print(s.listing(format="csv"), end="")') || fail "the installed Python module or wrapper fails"
  cmp <(printf '%s\n' "$listing") <("$build/cli/tessaline-cli" box --n1=3 --n2=2 --format=csv) ||
    fail "the installed Python module prints another listing than the build's CLI"
fi
PATH=$usr/bin:$PATH python3 tools/check-completion.py "$usr/share/bash-completion/completions/tessaline-cli"

export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$root/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
[ "$("$usr/bin/tessaline" --version)" = "tessaline $version" ] || fail "installed tessaline --version"
# The window keeps running until it is closed: still up after two seconds is a start.
status=0
(cd / && timeout 2 "$usr/bin/tessaline" 2>"$root/window.err") || status=$?
[ "$status" -eq 124 ] || fail "the installed window ended with status $status: $(cat "$root/window.err")"
cp "$build/packaging/tessaline-help-lookup" "$usr/bin/"
found=$(cd / && "$usr/bin/tessaline-help-lookup")
[ "$found" = "$usr/share/doc/tessaline/$help_name" ] || fail "the window would open '$found' as its help document"
echo "-- the package checks out"
