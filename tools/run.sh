#!/usr/bin/env bash
# Builds the release and opens the window. Needs a display; without one, tessaline-cli does the same work.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh window
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc 2>/dev/null || echo 2)"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "tools/run.sh: there is no display (neither DISPLAY nor WAYLAND_DISPLAY is set), so the window cannot open." >&2
  echo "  Run it on a desktop, or under a virtual display: xvfb-run -a tools/run.sh" >&2
  echo "  Without a window: build/release/cli/tessaline-cli --help" >&2
  exit 1
fi
exec build/release/ui/tessaline "$@"
