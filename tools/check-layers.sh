#!/usr/bin/env bash
# Refuses an include that reaches up. The tiers, each using only itself and those below:
#   platform/   core/   the game   app/
# and inside the game, the floors, each its own library using only itself and the floors below it
# (bottom to top):
#   world/ render/ media/ net/ gump/ scene/ windows/ social/ screens/ handlers/
# The tests, benchmarks and tools stand above everything and are not checked. Prints each offending
# file with the include and exits 1; prints nothing and exits 0 on a clean tree.
# Usage: check-layers.sh [ROOT]   (ROOT defaults to the source tree this script belongs to)
set -euo pipefail
root=${1:-"$(dirname "$0")/.."}
cd "$root"

floors=(platform core world render media net gump scene windows social screens handlers app)

level_of() {
  local i
  for i in "${!floors[@]}"; do
    if [ "${floors[$i]}" = "$1" ]; then
      echo $((i + 1))
      return
    fi
  done
  case "$1" in
    tests|bench|tools) echo 99 ;;
    *) echo 0 ;;
  esac
}

status=0
for dir in "${floors[@]}"; do
  [ -d "$dir" ] || continue
  own=$(level_of "$dir")
  while IFS= read -r -d '' file; do
    while IFS= read -r line; do
      target=${line#*\"}
      target=${target%%\"*}
      top=${target%%/*}
      [ "$top" != "$target" ] || continue
      t=$(level_of "$top")
      if [ "$t" -gt "$own" ]; then
        echo "$file: includes \"$target\", which is above $dir/"
        status=1
      fi
    done < <(grep -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" || true)
  done < <(find "$dir" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.c' \) -print0 | sort -z)
done
exit $status
