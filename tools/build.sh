#!/usr/bin/env bash
# Installs what is missing, builds everything in Release and runs the main job.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/deps.sh"
cmake -S "$root" -B "$root/build/release" -DCMAKE_BUILD_TYPE=Release
cmake --build "$root/build/release" -j"$(nproc)"
# The main job: render the demo phrase through the engine.
"$root/build/release/tools/render/tovek-render" "$root/tools/render/demo.score" -o "$root/build/demo.wav"
