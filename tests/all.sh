#!/usr/bin/env bash
# Every test: the Windows program cross-built with MinGW-w64; the suite of
# the normal build, which runs that vigatron.exe under Wine too; the same
# suite built with clang under AddressSanitizer and UndefinedBehaviorSanitizer;
# then each fuzz target for FUZZ_SECONDS (60 by default) in that build. A fuzz target that fails
# leaves its input in build-sanitize/fuzz-artifacts/: add it to the target's
# folder in tests/fuzz/corpus/ so that it is replayed from then on.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-60}"

cmake -S . -B build-win -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/i686-w64-mingw32.cmake
cmake --build build-win

cmake -S . -B build -G Ninja -DVIGATRON_WINDOWS_EXE="$(pwd)/build-win/vigatron.exe"
cmake --build build
ctest --test-dir build --output-on-failure

cmake -S . -B build-sanitize -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
  -DVIGATRON_SANITIZE=ON -DVIGATRON_FUZZ=ON -DVIGATRON_BENCH=OFF
cmake --build build-sanitize
ctest --test-dir build-sanitize --output-on-failure

top="$(pwd)"
mkdir -p build-sanitize/fuzz-artifacts
passed=0
for target in listread field run; do
  work="$top/build-sanitize/fuzz-corpus/$target"
  mkdir -p "$work"
  echo "fuzz_$target: ${seconds}s"
  log="$top/build-sanitize/fuzz-$target.log"
  if ! "$top/build-sanitize/fuzz_$target" -max_total_time="$seconds" -timeout=10 \
      -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$top/build-sanitize/fuzz-artifacts/$target-" \
      "$work" "$top/tests/fuzz/corpus/$target" >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "fuzz_$target failed; its input is in build-sanitize/fuzz-artifacts/"
    echo "fuzz: $passed passed, 1 failed"
    exit 1
  fi
  grep -E '^(Done|stat::number_of_executed_units)' "$log" || true
  passed=$((passed + 1))
done
echo "fuzz: $passed passed, 0 failed"
