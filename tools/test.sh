#!/usr/bin/env bash
# Builds everything and runs every test: the optimised build with warnings as errors, then the same
# tests under AddressSanitizer + UndefinedBehaviorSanitizer, then the Debian package of the first build
# checked and run as installed, then a short run of each fuzz target.
# TESSALINE_JOBS limits the parallel build jobs (default: every processor).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh all

jobs=${TESSALINE_JOBS:-$(nproc 2>/dev/null || echo 2)}
tools/check-style.sh
for preset in ci asan; do
  echo "== $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done
# The Debian package of the ci build, unpacked and run as installed.
echo "== package"
tools/check-package.sh build/ci
# The fuzz targets one after another, a few seconds each (TESSALINE_FUZZ_SECONDS in the fuzz preset).
echo "== fuzz"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"
ctest --preset fuzz
echo "== all tests passed"
