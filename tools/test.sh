#!/usr/bin/env bash
# Builds and runs every test: a Release build, then its test programs of the DSP library, the
# engine, the render tool, the peak search and the test host again under qemu-x86_64 as a
# processor without AVX and FMA (tools/test_emulated.sh), then the Release build's tests under
# AddressSanitizer and UndefinedBehaviorSanitizer, then the concurrency tests under
# ThreadSanitizer, then a short, reproducible run of each fuzz harness (clang's libFuzzer), then
# the Windows build (cross-compiled with MinGW-w64) with its tests under wine.
# TOVEK_WARNINGS_AS_ERRORS=ON makes warnings in the project's own code errors (CI sets it).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/deps.sh"
jobs=$(nproc)

passed=0
failed=0
summary=$(mktemp)
trap 'rm -f "$summary"' EXIT

run_suite() {  # <build dir> <ctest args...> -- <cmake args...> [-- <build targets...>]
  local dir=$1; shift
  local ctest_args=() cmake_args=()
  while (($#)) && [ "$1" != "--" ]; do ctest_args+=("$1"); shift; done
  shift
  while (($#)) && [ "$1" != "--" ]; do cmake_args+=("$1"); shift; done
  (($#)) && shift
  local build=(cmake --build "$dir" -j"$jobs")
  (($#)) && build+=(--target "$@")
  cmake -S "$root" -B "$dir" -DTOVEK_WARNINGS_AS_ERRORS="${TOVEK_WARNINGS_AS_ERRORS:-OFF}" "${cmake_args[@]}" >/dev/null
  "${build[@]}"
  local status=0
  ctest --test-dir "$dir" --output-on-failure -j"$jobs" "${ctest_args[@]}" | tee "$summary" || status=$?
  local line total bad
  line=$(grep -E 'tests passed, [0-9]+ tests? failed out of [0-9]+' "$summary" || true)
  if [ -n "$line" ]; then
    total=$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$line")
    bad=$(sed -E 's/.*passed, ([0-9]+) tests? failed.*/\1/' <<<"$line")
    passed=$((passed + total - bad))
    failed=$((failed + bad))
  fi
  return "$status"
}

echo "== Release"
run_suite "$root/build/release" -- -DCMAKE_BUILD_TYPE=Release
echo "== Release test programs under qemu-x86_64 -cpu Nehalem (no AVX, no FMA)"
status=0
bash "$root/tools/test_emulated.sh" "$root/build/release" Nehalem | tee "$summary" || status=$?
line=$(grep -E '^qemu-x86_64 .*: [0-9]+ tests passed, [0-9]+ failed' "$summary" || true)
if [ -n "$line" ]; then
  passed=$((passed + $(sed -E 's/.*: ([0-9]+) tests passed.*/\1/' <<<"$line")))
  failed=$((failed + $(sed -E 's/.*passed, ([0-9]+) failed.*/\1/' <<<"$line")))
fi
((status == 0))
echo "== AddressSanitizer + UndefinedBehaviorSanitizer"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  run_suite "$root/build/asan" -- -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOVEK_SANITIZE=address,undefined
echo "== ThreadSanitizer (concurrency tests)"
run_suite "$root/build/tsan" -L tsan --no-tests=ignore -- -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOVEK_SANITIZE=thread

echo "== Fuzz harnesses (libFuzzer under AddressSanitizer + UndefinedBehaviorSanitizer)"
UBSAN_OPTIONS=print_stacktrace=1 \
  run_suite "$root/build/fuzz" -L fuzz -- -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOVEK_SANITIZE=address,undefined \
  -DTOVEK_FUZZ=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -- fuzz_harnesses

echo "== Windows (MinGW-w64 cross build, tests under wine)"
start=$SECONDS
win="$root/build/win"
export WINEPREFIX="$win/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$WINEPREFIX"
# One persistent wine server for the whole run: without it every test process pays
# seconds of start-up. Its output is detached so that it cannot hold our pipes open. A server
# left running for this prefix (a run by hand) is stopped first: a second one would not start.
wineserver -k >/dev/null 2>&1 || true
wineserver -p >/dev/null 2>&1 </dev/null || { echo "wineserver did not start for $WINEPREFIX"; exit 1; }
trap 'wineserver -k >/dev/null 2>&1 || true; rm -f "$summary"' EXIT
wine wineboot >"$win/wineboot.log" 2>&1 || { cat "$win/wineboot.log"; exit 1; }
run_suite "$win" -- -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw64.cmake"
wineserver -k >/dev/null 2>&1 || true
echo "Windows stage: $((SECONDS - start)) s"

echo "total: $passed passed, $failed failed"
