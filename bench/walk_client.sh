#!/usr/bin/env bash
# Walking, measured in the started program (bench/walk_client.cpp): pinned to one core so that the
# figures of a busy machine stay comparable; SDL's audio is the dummy driver.
# Usage: bench/walk_client.sh [BUILD_DIR] [CORE]   (a release build; defaults: build, core 2)
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
core=${2:-2}
ninja -C "$build" walk_client >/dev/null
SDL_AUDIODRIVER=dummy taskset -c "$core" "$build/bench/walk_client"
