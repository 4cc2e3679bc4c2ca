#!/usr/bin/env bash
# The Wine server of a cross build's tests: `tools/wine.sh start BUILD_DIR` makes the build's prefix
# and keeps a server running (its output on /dev/null: a server that inherits ctest's pipes keeps the
# first test from ending); `tools/wine.sh stop BUILD_DIR` ends it.
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 start|stop BUILD_DIR" >&2; exit 2; }
export WINEPREFIX="$(cd "$2" && pwd)/wine" WINEDEBUG=-all
case "$1" in
  start)
    # The first start sets the prefix up (some seconds); no Mono or Gecko: the programs need neither.
    WINEDLLOVERRIDES="mscoree,mshtml=" wine wineboot -i >/dev/null 2>&1 </dev/null
    # That server ends a few seconds after its last client, and one that starts again while clients
    # come and go drops some of them: wait for its end, then start one that stays until "stop", and its
    # services with it (started by a test, they would hold that test's output open).
    wineserver -w
    wineserver -p >/dev/null 2>&1 </dev/null
    wine wineboot >/dev/null 2>&1 </dev/null
    ;;
  stop) wineserver -k >/dev/null 2>&1 || true ;;
  *) echo "usage: $0 start|stop BUILD_DIR" >&2; exit 2 ;;
esac
