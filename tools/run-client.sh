#!/usr/bin/env bash
# Builds the client, writes the sample installation into ./sample, starts the local test shard
# and runs the client on the sample installation against it.
# Usage: run-client.sh [--intro]   (--intro: the intro movies play at this start, "ShowIntroAnim=on")
set -euo pipefail
intro=0
for arg in "$@"; do
  case "$arg" in
    --intro) intro=1 ;;
    *) echo "usage: $0 [--intro]" >&2; exit 2 ;;
  esac
done
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
ninja -C build kestra sampledata testshard
root=$(pwd)
./build/tools/sampledata/sampledata "$root/sample"
if [ "$intro" -eq 1 ]; then
  sed -i 's/^ShowIntroAnim=[^\r]*/ShowIntroAnim=on/' "$root/sample/ks.cfg"
fi
./build/tools/testshard/testshard 2593 &
shard=$!
trap 'kill $shard 2>/dev/null || true' EXIT
# The installation's settings store names the sample folder as the program folder ("ExePath").
store="$root/sample/kestra-settings.ini"
{ [ -f "$store" ] && grep -v '^ExePath=' "$store" || true; echo "ExePath=$root/sample/kestra"; } > "$store.new"
mv "$store.new" "$store"
cd "$root/sample"
"$root/build/kestra"
