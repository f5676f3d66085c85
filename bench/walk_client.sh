#!/usr/bin/env bash
# Walking, measured in the started program (bench/walk_client.cpp): pinned to one core so that the
# figures of a busy machine stay comparable; SDL's audio is the dummy driver. The walk, the rest and
# the show run headless; then the real window at rest runs under Xvfb twice: as the program
# chooses (without a GPU, as here, or with a software GL, its frames go straight into the X
# window's surface, only the rectangles that changed) and with SDL's own software renderer named
# (SDL_RENDER_DRIVER, which the program keeps: the changed rectangles go to its texture).
# Usage: bench/walk_client.sh [BUILD_DIR] [CORE]   (a release build; defaults: build, core 2)
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
core=${2:-2}
ninja -C "$build" walk_client >/dev/null
SDL_AUDIODRIVER=dummy taskset -c "$core" "$build/bench/walk_client"
screen="-screen 0 1280x1024x24"
echo "window: the program's choice"
SDL_AUDIODRIVER=dummy xvfb-run -a -s "$screen" taskset -c "$core" "$build/bench/walk_client" window
echo "window: SDL's software renderer, named"
SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 \
  xvfb-run -a -s "$screen" taskset -c "$core" "$build/bench/walk_client" window
