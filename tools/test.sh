#!/usr/bin/env bash
# Builds everything and runs every test: the optimised build with warnings as errors, then the same
# tests under AddressSanitizer + UndefinedBehaviorSanitizer, then the generated files under a plain
# configure with the default generator, then the Debian package of the first build
# checked and run as installed, then the Windows CLI under Wine (its core tests, the CLI tests and the
# cross-check against the Linux program), then a short run of each fuzz target.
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
# A plain configure with the default generator, as a user without presets builds: the files that custom
# commands write must have their folders made by the build itself, which Ninja does and Make does not.
echo "== make"
cmake -S . -B build/make >/dev/null
cmake --build build/make -j "$jobs" --target comma_locale tessaline_ring_table_source tessaline_profile_table_source tessaline-debian-changelog \
  >/dev/null
# The Debian package of the ci build, unpacked and run as installed.
echo "== package"
tools/check-package.sh build/ci
# The Windows CLI, cross-built; its CLI tests are the ci build's, run against the .exe.
echo "== windows"
cmake --preset windows -DTESSALINE_HOST_CLI_TESTS="$PWD/build/ci/tests/cli_tests" >/dev/null
cmake --build --preset windows -j "$jobs"
tools/wine.sh start build/windows
trap 'tools/wine.sh stop build/windows' EXIT
# Wine now and then drops a client under load (about one run in 6,000): a test that failed runs once more.
ctest --preset windows -j "$jobs" --repeat until-pass:2
tools/cross-check.py build/ci/cli/tessaline-cli build/windows/tests/tessaline-cli-under-wine --jobs "$jobs"
tools/wine.sh stop build/windows
trap - EXIT
(cd build/windows && cpack >/dev/null && unzip -l tessaline-cli-*-windows-x86_64.zip | grep -q tessaline-cli.exe)
# The fuzz targets one after another, a few seconds each (TESSALINE_FUZZ_SECONDS in the fuzz preset).
echo "== fuzz"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"
ctest --preset fuzz
echo "== all tests passed"
