#!/usr/bin/env bash
# Installs what is missing, builds everything in Release and runs the main job; then builds
# the same sources for 64-bit Windows (MinGW-w64) in build/win.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/deps.sh"
cmake -S "$root" -B "$root/build/release" -DCMAKE_BUILD_TYPE=Release
cmake --build "$root/build/release" -j"$(nproc)"
# The main job: render the demo phrase through the engine.
"$root/build/release/tools/render/tovek-render" "$root/tools/render/demo.score" -o "$root/build/demo.wav"
cmake -S "$root" -B "$root/build/win" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw64.cmake"
cmake --build "$root/build/win" -j"$(nproc)"
