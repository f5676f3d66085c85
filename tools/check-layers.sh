#!/usr/bin/env bash
# Refuses an include that reaches up a tier. The tiers, each using only itself and those below:
#   1 platform/   2 core/   3 world/ render/ net/ media/ gump/ windows/ screens/ social/   4 app/
# The tests, benchmarks and tools stand above all four and are not checked. Prints each offending
# file with the include and exits 1; prints nothing and exits 0 on a clean tree.
# Usage: check-layers.sh [ROOT]   (ROOT defaults to the source tree this script belongs to)
set -euo pipefail
root=${1:-"$(dirname "$0")/.."}
cd "$root"

tier_of() {
  case "$1" in
    platform) echo 1 ;;
    core) echo 2 ;;
    world|render|net|media|gump|windows|screens|social) echo 3 ;;
    app) echo 4 ;;
    tests|bench|tools) echo 5 ;;
    *) echo 0 ;;
  esac
}

status=0
for dir in platform core world render net media gump windows screens social app; do
  [ -d "$dir" ] || continue
  own=$(tier_of "$dir")
  while IFS= read -r -d '' file; do
    while IFS= read -r line; do
      target=${line#*\"}
      target=${target%%\"*}
      top=${target%%/*}
      [ "$top" != "$target" ] || continue
      t=$(tier_of "$top")
      if [ "$t" -gt "$own" ]; then
        echo "$file: includes \"$target\", which is above $dir/"
        status=1
      fi
    done < <(grep -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" || true)
  done < <(find "$dir" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.c' \) -print0 | sort -z)
done
exit $status
