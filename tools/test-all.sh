#!/usr/bin/env bash
# Builds the release and the sanitizer flavours, runs the whole test suite in both (under a virtual
# X display, with SDL's dummy audio driver), and runs every fuzz target briefly on its seeds.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
bash tools/check-layers.sh

jobs=$(nproc)
export SDL_AUDIODRIVER=dummy

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
ninja -C build -j"$jobs"

CC=clang CXX=clang++ cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DKESTRA_SANITIZE=ON -DKESTRA_FUZZ=ON -DKESTRA_BENCH=OFF
ninja -C build-asan -j"$jobs"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --test-dir build -j"$jobs" --output-on-failure --timeout 300
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --test-dir build-asan -j"$jobs" --output-on-failure --timeout 600

# Fuzz targets: a fixed number of runs on each target's seed corpus.
shopt -s nullglob
for target in build-asan/tests/fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  name=$(basename "$target")
  corpus="tests/fuzz/corpus/$name"
  work=$(mktemp -d)
  [ -d "$corpus" ] && cp -r "$corpus"/. "$work"/ 2>/dev/null || true
  echo "fuzz: $name"
  "$target" -runs=20000 -max_len=4096 -rss_limit_mb=2048 "$work" >/dev/null 2>"$work.err" || {
    tail -50 "$work.err"; echo "fuzz target $name failed"; exit 1; }
  rm -rf "$work" "$work.err"
done
# The login road's end-to-end test keeps a screenshot of every screen it passes for CI to keep.
echo "screenshots of the login road: build/artifacts/login-road/"
echo "frames of the server-described windows against the test shard: build/server-window-frames/"
echo "all tests passed"
