#!/usr/bin/env bash
# Every test, in five stages:
#   1. the Windows programs, cross-built with MinGW-w64 (build-win);
#   2. the suite of the normal build (build), which runs the Windows
#      programs under Wine too;
#   3. the same suite built with clang under AddressSanitizer and
#      UndefinedBehaviorSanitizer (build-sanitize);
#   4. each fuzz target for FUZZ_SECONDS (60 by default) in that build. A fuzz
#      target that fails leaves its input in build-sanitize/fuzz-artifacts/: add
#      it to the target's folder in tests/fuzz/corpus/ so that it is replayed
#      from then on;
#   5. the packages, the builds without the test packages and the README's
#      commands (tests/packaging/check.sh).
# Each stage counts its tests (a test of the suites, a fuzz target, a package
# check); the last line sums them all as "N passed, N failed", and the exit
# status is 0 only when nothing failed.
set -uo pipefail
cd "$(dirname "$0")/.."
top="$(pwd)"
seconds="${FUZZ_SECONDS:-60}"
fuzz_targets=(listread field run informe)

passed=0
failed=0
summary=()
stage_number=0
stage_count=5
stage_start=$SECONDS
stage_name=""

stage() {
  stage_number=$((stage_number + 1))
  stage_name="$1"
  stage_start=$SECONDS
  stage_passed=0
  stage_failed=0
  echo
  echo "==== [$stage_number/$stage_count] $1 ===="
}

elapsed() {
  local s=$(($1))
  if [ "$s" -ge 60 ]; then echo "$((s / 60)) min $((s % 60)) s"; else echo "$s s"; fi
}

stage_end() {
  passed=$((passed + stage_passed))
  failed=$((failed + stage_failed))
  local counts="$stage_passed passed, $stage_failed failed"
  # A stage that only builds counts nothing unless its build fails.
  [ $((stage_passed + stage_failed)) -gt 0 ] || counts="built"
  local line
  line="$(printf '[%d] %-58s %-22s (%s)' "$stage_number" "$stage_name" "$counts" \
    "$(elapsed SECONDS-stage_start)")"
  summary+=("$line")
  echo "---- $line"
}

finish() {
  echo
  echo "==== Summary ($(elapsed SECONDS)) ===="
  local line
  for line in "${summary[@]}"; do echo "$line"; done
  echo "$passed passed, $failed failed"
  [ "$failed" -eq 0 ] && [ "$passed" -gt 0 ]
  exit
}

# build <dir> <cmake arguments...>: configure and build; a failure counts
# as one and ends the run, since the later stages need the build.
build() {
  local dir="$1"
  shift
  if ! cmake -S . -B "$dir" -G Ninja "$@" || ! cmake --build "$dir"; then
    echo "FAILED: the build in $dir"
    stage_failed=$((stage_failed + 1))
    stage_end
    finish
  fi
}

# suite <dir>: runs ctest and counts its tests.
suite() {
  local log="$top/$1/ctest.log"
  ctest --test-dir "$1" --output-on-failure 2>&1 | tee "$log"
  local counts
  counts="$(sed -nE 's/^[0-9]+% tests passed, ([0-9]+) tests? failed out of ([0-9]+).*/\1 \2/p' "$log" | tail -n 1)"
  if [ -z "$counts" ]; then
    echo "FAILED: ctest in $1 gave no count"
    stage_failed=$((stage_failed + 1))
    return
  fi
  local f="${counts% *}" total="${counts#* }"
  stage_failed=$((stage_failed + f))
  stage_passed=$((stage_passed + total - f))
}

# fuzz <name>: runs fuzz_<name> for $seconds, with a line of progress at
# least every 10 seconds.
fuzz() {
  local target="$1"
  local fuzzer="$top/build-sanitize/fuzz_$target"
  local work="$top/build-sanitize/fuzz-corpus/$target"
  local log="$top/build-sanitize/fuzz-$target.log"
  local corpus="$top/tests/fuzz/corpus/$target"
  echo "fuzz_$target: ${seconds} s"
  if [ ! -x "$fuzzer" ]; then
    echo "FAILED: fuzz_$target was not built"
    stage_failed=$((stage_failed + 1))
    return
  fi
  mkdir -p "$work"
  [ -d "$corpus" ] || corpus=""
  "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$top/build-sanitize/fuzz-artifacts/$target-" \
    "$work" ${corpus:+"$corpus"} >"$log" 2>&1 &
  local pid=$! start=$SECONDS last=$SECONDS
  while kill -0 "$pid" 2>/dev/null; do
    sleep 1
    if [ $((SECONDS - last)) -ge 10 ]; then
      last=$SECONDS
      local progress
      progress="$(grep -a '^#[0-9]' "$log" | tail -n 1 | tr -s '\t ' ' ' | sed 's/ L: .*//')"
      echo "  fuzz_$target: $((SECONDS - start)) s of $seconds s${progress:+  $progress}"
    fi
  done
  if wait "$pid"; then
    grep -aE '^(Done|stat::number_of_executed_units)' "$log" || true
    echo "PASS fuzz_$target"
    stage_passed=$((stage_passed + 1))
  else
    tail -n 60 "$log"
    echo "FAILED: fuzz_$target; its input is in build-sanitize/fuzz-artifacts/"
    stage_failed=$((stage_failed + 1))
  fi
}

stage "Windows programs (build-win, MinGW-w64)"
build build-win -DCMAKE_TOOLCHAIN_FILE=cmake/i686-w64-mingw32.cmake
echo "built: build-win/vigatron.exe build-win/vigatron-informe.exe"
stage_end

stage "Suite of the normal build (build, and Wine)"
build build -DVIGATRON_TESTS=ON -DVIGATRON_BENCH=ON \
  -DVIGATRON_WINDOWS_EXE="$top/build-win/vigatron.exe"
suite build
stage_end

stage "Suite under ASan and UBSan (build-sanitize)"
build build-sanitize -DCMAKE_CXX_COMPILER=clang++ -DVIGATRON_TESTS=ON \
  -DVIGATRON_SANITIZE=ON -DVIGATRON_FUZZ=ON -DVIGATRON_BENCH=OFF
suite build-sanitize
stage_end

stage "Fuzzing, ${seconds} s per target (build-sanitize)"
mkdir -p build-sanitize/fuzz-artifacts
for target in "${fuzz_targets[@]}"; do
  fuzz "$target"
done
stage_end

stage "Packages, builds and README (tests/packaging/check.sh)"
log="$top/build/packaging.log"
tests/packaging/check.sh build build-win 2>&1 | tee "$log"
counts="$(sed -nE 's/^([0-9]+) passed, ([0-9]+) failed$/\1 \2/p' "$log" | tail -n 1)"
if [ -n "$counts" ]; then
  stage_passed=$((stage_passed + ${counts% *}))
  stage_failed=$((stage_failed + ${counts#* }))
else
  echo "FAILED: tests/packaging/check.sh gave no count"
  stage_failed=$((stage_failed + 1))
fi
stage_end

finish
