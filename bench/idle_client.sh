#!/usr/bin/env bash
# Idle client: runs a headless client on a fresh sample installation with nothing to do for 10 s
# and prints its CPU time as a share of the wall time (the goal is under 5%).
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/tools/sampledata/sampledata" "$work/sample" >/dev/null
cd "$work/sample"
KESTRA_PLATFORM=headless KESTRA_HEADLESS_RUN_MS=10000 KESTRA_LOCK_DIR="$work" \
  /usr/bin/time -f "%U %S %e" -o "$work/time.txt" "$build/kestra" >/dev/null 2>&1 || {
  echo "the client ended with an error; see $work/sample/KSReport0.log"; exit 1; }
read -r user sys wall < "$work/time.txt"
awk -v u="$user" -v s="$sys" -v w="$wall" \
  'BEGIN { printf "idle client: cpu %.2f s over %.2f s wall = %.2f%%\n", u + s, w, 100 * (u + s) / w }'
