#!/usr/bin/env bash
# Makes docs/screenshot.png (or the file given): the window after Print on the pipe tab, as a virtual
# X display shows it; with tessaline-screenshot's options, one of the dialogs a Print brings; or with
# "composer" the composer after Print of a filled tube with bars (docs/composer.png).
# TESSALINE_JOBS limits the parallel build jobs (default: every processor).
# Usage: tools/screenshot.sh [out.png [tab 1-7 | composer] [Control=text ...] [--message | --progress | --properties]]
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh window
cmake --preset release >/dev/null
cmake --build --preset release -j "${TESSALINE_JOBS:-$(nproc 2>/dev/null || echo 2)}"
out="${1:-docs/screenshot.png}"
shift $(( $# > 0 ? 1 : 0 ))
[ $# -gt 0 ] || set -- 1
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" \
  build/release/ui/tessaline-screenshot "$out" "$@"
echo "wrote $out"
