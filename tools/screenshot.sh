#!/usr/bin/env bash
# Makes docs/screenshot.png (or the file given): the window after Print on the pipe tab (or the tab
# given), or with "composer" the composer after Print of a filled tube with bars (docs/composer.png), as a
# virtual X display shows it.
# Usage: tools/screenshot.sh [out.png [tab 1-7 | composer]]
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh window
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc 2>/dev/null || echo 2)"
out="${1:-docs/screenshot.png}"
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" \
  build/release/ui/tessaline-screenshot "$out" "${2:-1}"
echo "wrote $out"
