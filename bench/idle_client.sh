#!/usr/bin/env bash
# Idle client: runs the client on a fresh sample installation with nothing to do, once on the
# headless backend and once in the real SDL window under Xvfb, and prints for each the CPU time it
# used over 10 s at rest (after start-up has settled) as a share of one core; the goal is under 5%
# for both. The whole run, start-up included, is printed beside it.
# Usage: bench/idle_client.sh [BUILD_DIR]   (a release build; BUILD_DIR defaults to build)
set -euo pipefail
script=$(cd "$(dirname "$0")" && pwd)/$(basename "$0")
settle_s=3   # start-up: the data files, the sound font, the window and its renderer
window_s=10  # the measured time at rest
run_ms=$(((settle_s + window_s + 2) * 1000))

# measure LABEL FOLDER COMMAND...: starts the client in FOLDER, reads its CPU time (all threads)
# after the settling time and again window_s later, then waits for it to close itself.
measure() {
  local label=$1 folder=$2
  shift 2
  cpu_ticks() { sed 's/^.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'; }
  cd "$folder"
  /usr/bin/time -f "%U %S %e" -o "$folder/time.txt" "$@" >/dev/null 2>&1 &
  local timer=$!
  local pid=""
  for _ in $(seq 100); do
    pid=$(pgrep -P "$timer" -x kestra || true)
    [ -n "$pid" ] && break
    sleep 0.05
  done
  [ -n "$pid" ] || { echo "$label: the client did not start"; return 1; }
  sleep "$settle_s"
  local c0 t0 c1 t1
  c0=$(cpu_ticks "$pid")
  t0=$(date +%s.%N)
  sleep "$window_s"
  c1=$(cpu_ticks "$pid")
  t1=$(date +%s.%N)
  # A client that has not closed itself 60 s after its due time is stopped; the run then fails.
  for _ in $(seq 600); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill "$pid" 2>/dev/null || true
  local status=0
  wait "$timer" || status=$?
  if [ "$status" -ne 0 ]; then
    echo "$label: the client ended with an error; see $folder/KSReport0.log"
    return 1
  fi
  local user sys wall
  read -r user sys wall <"$folder/time.txt"
  awk -v l="$label" -v c0="$c0" -v c1="$c1" -v t0="$t0" -v t1="$t1" -v hz="$(getconf CLK_TCK)" \
    -v u="$user" -v s="$sys" -v w="$wall" 'BEGIN {
      rest = (c1 - c0) / hz
      printf "%s: at rest cpu %.2f s over %.2f s = %.2f%% of one core (whole run with start-up: %.2f s over %.2f s = %.2f%%)\n",
        l, rest, t1 - t0, 100 * rest / (t1 - t0), u + s, w, 100 * (u + s) / w }'
}
# Inside Xvfb the script runs again to measure there.
if [ "${1:-}" = "--measure" ]; then
  shift
  measure "$@"
  exit
fi

build=$(cd "${1:-build}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for kind in headless real; do
  "$build/tools/sampledata/sampledata" "$work/$kind" >/dev/null
done

KESTRA_PLATFORM=headless KESTRA_HEADLESS_RUN_MS=$run_ms KESTRA_LOCK_DIR="$work/headless" \
  measure headless "$work/headless" "$build/kestra"

# The real window ends the way a player ends it: its close button is pressed after run_ms.
env -u KESTRA_PLATFORM SDL_AUDIODRIVER=dummy KESTRA_CLOSE_AFTER_MS=$run_ms KESTRA_LOCK_DIR="$work/real" \
  xvfb-run -a -s "-screen 0 1280x1024x24" \
  bash "$script" --measure "real (SDL under Xvfb)" "$work/real" "$build/kestra"
