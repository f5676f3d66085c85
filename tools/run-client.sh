#!/usr/bin/env bash
# Builds the client, writes the sample installation into ./sample, starts the local test shard
# with its usage and messenger services, puts the translation server's stand-in into the program
# folder and runs the client on the sample installation against them.
# The settings and filter lists the player changed in the options window are kept from one run to
# the next, and so are the client files the shard keeps for the player (a character's options and
# macros); "--fresh" starts both anew.
# Usage: run-client.sh [--intro] [--igr] [--fresh] [SHARD ARGUMENTS...]
#   --intro  the intro movies play at this start ("ShowIntroAnim=on")
#   --igr    the shard confirms a gaming-room session at each login, so this machine plays a gaming
#            room from then on: the usage service gets its reports, and the login screen after a
#            Log Out starts empty. Without it the machine stays a home machine throughout the run.
#   --fresh  the sample's own "ks.cfg", "ignore.lst" and "ksbscene.lst" replace the player's, and
#            the shard forgets the client files it kept ("sample/shard-files")
#   other arguments go to the shard: "bash tools/run-client.sh --show" plays its light and effect show.
set -euo pipefail
intro=0
igr=0
fresh=0
shard_args=()
for arg in "$@"; do
  case "$arg" in
    --intro) intro=1 ;;
    --igr) igr=1 ;;
    --fresh) fresh=1 ;;
    *) shard_args+=("$arg") ;;
  esac
done
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
ninja -C build kestra sampledata testshard translationserver
root=$(pwd)
shard_port=2593
usage_port=2595
messenger_port=5300
# The files the client writes when the player applies the options window.
player_files=(ks.cfg ignore.lst ksbscene.lst)
kept=$(mktemp -d)
trap 'rm -rf "$kept"' EXIT
if [ "$fresh" -eq 0 ]; then
  for f in "${player_files[@]}"; do
    if [ -f "$root/sample/$f" ]; then cp -p "$root/sample/$f" "$kept/"; fi
  done
else
  rm -rf "$root/sample/shard-files"
fi
./build/tools/sampledata/sampledata "$root/sample"
for f in "${player_files[@]}"; do
  if [ -f "$kept/$f" ]; then cp -p "$kept/$f" "$root/sample/$f"; fi
done
rm -rf "$kept"
# The intro plays only at a start asked for with --intro.
if [ "$intro" -eq 1 ]; then
  sed -i 's/^ShowIntroAnim=[^\r]*/ShowIntroAnim=on/' "$root/sample/ks.cfg"
else
  sed -i 's/^ShowIntroAnim=[^\r]*/ShowIntroAnim=off/' "$root/sample/ks.cfg"
fi
# The client starts the translation server from its program folder under the server's own name.
cp build/tools/translationserver/translationserver "$root/sample/RevaVizo.exe"
if [ "$igr" -eq 0 ]; then
  shard_args+=(--no-igr-session)
fi
./build/tools/testshard/testshard "$shard_port" --settings=tools/testshard/testshard.ini \
  --usage="$usage_port" --messenger="$messenger_port" --files="$root/sample/shard-files" "${shard_args[@]}" <&0 &
shard=$!  # it reads the words typed on this terminal
trap 'kill $shard 2>/dev/null || true' EXIT
# The installation's settings store names the sample folder as the program folder ("ExePath") and
# the shard's services. The gaming-room id an earlier run's confirmation left there ("noid") goes,
# so every run starts as a home machine with the account name filled in.
store="$root/sample/kestra-settings.ini"
{
  [ -f "$store" ] && grep -v -e '^ExePath=' -e '^MessengerServer=' -e '^IgrUsageService=' -e '^noid=' "$store" || true
  echo "ExePath=$root/sample/kestra"
  echo "MessengerServer=127.0.0.1,$messenger_port"
  echo "IgrUsageService=127.0.0.1,$usage_port"
} > "$store.new"
mv "$store.new" "$store"
cd "$root/sample"
"$root/build/kestra"
