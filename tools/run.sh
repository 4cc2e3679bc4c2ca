#!/usr/bin/env bash
# Builds the release and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh window
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc 2>/dev/null || echo 2)"
exec build/release/cli/tessaline-cli pipe "$@"
