#!/usr/bin/env bash
# Walking, measured in the started program (bench/walk_client.cpp): pinned to one core so that the
# figures of a busy machine stay comparable; SDL's audio is the dummy driver. The walk, the rest and
# the show run headless; then the real window at rest runs under Xvfb twice: with SDL's default
# renderer (OpenGL, which under Xvfb is Mesa's software rasterizer) and with SDL's own software
# renderer drawing into the X window.
# Usage: bench/walk_client.sh [BUILD_DIR] [CORE]   (a release build; defaults: build, core 2)
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
core=${2:-2}
ninja -C "$build" walk_client >/dev/null
SDL_AUDIODRIVER=dummy taskset -c "$core" "$build/bench/walk_client"
screen="-screen 0 1280x1024x24"
echo "window: SDL's default renderer"
SDL_AUDIODRIVER=dummy xvfb-run -a -s "$screen" taskset -c "$core" "$build/bench/walk_client" window
echo "window: SDL's software renderer"
SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 \
  xvfb-run -a -s "$screen" taskset -c "$core" "$build/bench/walk_client" window
