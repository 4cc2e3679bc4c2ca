#!/usr/bin/env bash
# Installs the Debian 12 packages the build needs, or, when not root, prints the apt-get line and stops.
# Usage: tools/install-deps.sh [core|window|fuzz|package|windows|all]   (default: all)
set -euo pipefail

core=(cmake ninja-build g++ libgtest-dev libgmock-dev libbenchmark-dev libboost-dev libeigen3-dev python3 python3-ezdxf mawk time clang-format-14 git help2man
      pybind11-dev python3-dev python3-numpy python3-pytest
      locales util-linux)
window=(qt6-base-dev qt6-svg-dev libgl-dev libxkbcommon-dev
        fonts-crosextra-carlito fonts-wqy-microhei fonts-dejavu-core
        xvfb xauth xdg-utils poppler-utils)
fuzz=(clang libclang-rt-14-dev)
# Building the .deb (cpack finds the libraries' packages with dpkg-shlibdeps and file) and checking it.
package=(dpkg-dev file lintian appstream desktop-file-utils man-db)
# The Windows CLI: the cross compiler, GoogleTest's sources to build for it, Wine to run it, and the
# locale sources the cross-check makes its "," locale from.
windows=(g++-mingw-w64-x86-64-posix googletest wine wine64 locales unzip)

case "${1:-all}" in
  core)   wanted=("${core[@]}") ;;
  window) wanted=("${core[@]}" "${window[@]}") ;;
  fuzz)   wanted=("${core[@]}" "${fuzz[@]}") ;;
  package) wanted=("${core[@]}" "${window[@]}" "${package[@]}") ;;
  windows) wanted=("${core[@]}" "${windows[@]}") ;;
  all)    wanted=("${core[@]}" "${window[@]}" "${fuzz[@]}" "${package[@]}" "${windows[@]}") ;;
  *) echo "usage: $0 [core|window|fuzz|package|windows|all]" >&2; exit 2 ;;
esac

missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

line="apt-get install -y --no-install-recommends ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
  echo "Missing Debian packages. Install them with:" >&2
  echo "  sudo apt-get update && sudo $line" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
$line
