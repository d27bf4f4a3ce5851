#!/usr/bin/env bash
# Runs the Release test programs of the DSP library, the engine, the render tool, the peak
# search and the test host under Debian's qemu-x86_64 with another processor model, whole:
#
#   bash tools/test_emulated.sh build/release Nehalem    # no AVX, no FMA (tools/test.sh)
#   bash tools/test_emulated.sh build/release Haswell    # AVX2 and FMA
#
# The exact-value tests must hold on every processor, and the plug-in must run where its AVX2
# kernel is not chosen. Each program is split into GoogleTest shards run side by side.
# test_host_reload is left out: LeakSanitizer does not run under a user-mode emulator.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:?usage: test_emulated.sh <build dir> <qemu cpu model>}" && pwd)
cpu=${2:?usage: test_emulated.sh <build dir> <qemu cpu model>}
jobs=$(nproc)

programs=(
  dsp/dsp_tests engine/engine_tests
  tools/render/render_tool_tests tools/render/render_output_tests tools/peak_search/peak_search_tests
  tools/test_host/test_host tools/test_host/test_host_concurrency tools/test_host/test_host_x11
)

# The programs that pin exact values switch to the C library's baseline maths by starting again,
# which would leave the emulator on a model with FMA: here they find the switch already made.
tunable=$(sed -n 's/.*kTunable = "\(.*\)";.*/\1/p' "$root/tools/baseline_math/baseline_math.hpp")
[ -n "$tunable" ] || { echo "no tunable found in tools/baseline_math/baseline_math.hpp"; exit 1; }
export GLIBC_TUNABLES=$tunable
export LSAN_OPTIONS="suppressions=$root/cmake/lsan.supp"

logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
jobs_file="$logs/jobs"
for p in "${programs[@]}"; do
  [ -x "$build/$p" ] || { echo "missing $build/$p: build first"; exit 1; }
  # The engine's tests take most of the time: one shard per core.
  shards=1; [ "$(basename "$p")" = engine_tests ] && shards=$jobs
  for ((i = 0; i < shards; i++)); do echo "$p $shards $i"; done
done >"$jobs_file"

run_shard() {  # <program> <shards> <index>; writes <log dir>/<name>.<index>.log
  local log="$LOGS/$(basename "$1").$3.log"
  GTEST_TOTAL_SHARDS=$2 GTEST_SHARD_INDEX=$3 timeout 600 qemu-x86_64 -cpu "$CPU" "$BUILD/$1" >"$log" 2>&1 \
    || echo "exit status $?" >>"$log"
}
export -f run_shard
export LOGS=$logs CPU=$cpu BUILD=$build

start=$SECONDS
xargs -P "$jobs" -L 1 bash -c 'run_shard "$@"' _ <"$jobs_file"

passed=0
failed=0
for log in "$logs"/*.log; do
  p=$(sed -nE 's/^\[  PASSED  \] ([0-9]+) tests?\..*/\1/p' "$log")
  f=$(sed -nE 's/^\[  FAILED  \] ([0-9]+) tests?, listed below:.*/\1/p' "$log")
  passed=$((passed + ${p:-0}))
  if [ -n "$f" ] || grep -q '^exit status' "$log" || [ -z "$p" ]; then
    failed=$((failed + ${f:-1}))
    echo "---- $(basename "$log" .log) under -cpu $cpu:"
    grep -E '^\[  FAILED  \]|Failure|got 0x|^exit status' "$log" || tail -20 "$log"
  fi
done
echo "qemu-x86_64 -cpu $cpu: $passed tests passed, $failed failed ($((SECONDS - start)) s)"
[ "$failed" -eq 0 ]
