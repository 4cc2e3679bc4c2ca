#!/usr/bin/env bash
# Checks what a compiler does not: every C++ file as clang-format 14 writes it, and the layers' includes
# running one way, down: core/ <- diagram/ <- sections/ <- properties/ <- composition/ <- cli/, ui/.
set -euo pipefail
cd "$(dirname "$0")/.."
status=0

mapfile -t sources < <(git ls-files '*.cpp' '*.h')
unformatted=$(clang-format-14 --dry-run "${sources[@]}" 2>&1 | grep -o '^[^:]*:[0-9]*:[0-9]*: warning' | cut -d: -f1 | sort -u || true)
if [ -n "$unformatted" ]; then
  echo "clang-format would change these files (run: clang-format -i FILE):" >&2
  printf '  %s\n' $unformatted >&2
  status=1
fi

# A layer may include itself and the layers listed after it.
declare -A below=(
  [core]=""
  [diagram]="core"
  [sections]="diagram core"
  [properties]="sections diagram core"
  [composition]="properties sections diagram core"
)
for layer in "${!below[@]}"; do
  allowed="$layer ${below[$layer]}"
  while IFS= read -r hit; do
    included=${hit#*#include \"}
    top=${included%%/*}
    case " $allowed " in *" $top "*) continue ;; esac
    [[ "$included" == */* ]] || continue  # a header of the same folder, named without one
    echo "layer $layer includes a higher or unrelated layer: $hit" >&2
    status=1
  done < <(git grep -n '#include "' -- "$layer/" || true)
  if git grep -n -E '#include <Q' -- "$layer/" >/dev/null; then
    echo "layer $layer includes Qt:" >&2
    git grep -n -E '#include <Q' -- "$layer/" >&2
    status=1
  fi
done
exit $status
