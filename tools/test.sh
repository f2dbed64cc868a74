#!/usr/bin/env bash
# Builds TORVEX twice — optimised, and Debug with AddressSanitizer and
# UndefinedBehaviorSanitizer — and runs every test in both, then runs every
# fuzz target briefly.  Fails when any test fails or fuzzing finds a fault.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/deps.sh
jobs=$(nproc)
# A compiler cache, when the machine has one, makes a rebuild of unchanged
# sources nearly free; without one everything is compiled as usual.
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi

run_tests() {  # build folder
  # A private X server for the tests that need a real GL context; widget
  # tests run offscreen either way.
  (cd "$1" && xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j "$jobs" --timeout 600)
}

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" >/dev/null
cmake --build build -j "$jobs"
run_tests build
# The Debian package: built, installed, used and removed (as root in CI only).
bash tools/package-test.sh build

cmake -S . -B build-debug -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTORVEX_BUILD_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build build-debug -j "$jobs"
UBSAN_OPTIONS=print_stacktrace=1 run_tests build-debug

# Fuzz smoke runs: every reader's libFuzzer target for a minute on its seed
# corpus (AddressSanitizer and UndefinedBehaviorSanitizer), two at a time.
# Any finding fails the run.  Long runs: tools/fuzz.sh TARGET SECONDS.
fuzz_cxx=""
for c in clang++-14 clang++; do command -v "$c" >/dev/null && { fuzz_cxx=$c; break; }; done
if [ -n "$fuzz_cxx" ] && echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }' |
    "$fuzz_cxx" -x c++ -fsanitize=fuzzer,address - -o /tmp/torvex-fuzz-probe.$$ 2>/dev/null; then
  rm -f /tmp/torvex-fuzz-probe.$$
  cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER="$fuzz_cxx" \
    -DTORVEX_BUILD_FUZZ=ON -DTORVEX_BUILD_TESTS=OFF -DTORVEX_BUILD_BENCH=OFF >/dev/null
  cmake --build build-fuzz -j "$jobs" --target fuzz_all
  seconds=${TORVEX_FUZZ_SMOKE_SECONDS:-60}
  failed=()
  for pair in "engine number" "project expression" "plot"; do
    pids=()
    for target in $pair; do
      TORVEX_FUZZ_NO_BUILD=1 bash tools/fuzz.sh "$target" "$seconds" & pids+=("$!:$target")
    done
    for entry in "${pids[@]}"; do wait "${entry%%:*}" || failed+=("${entry#*:}"); done
  done
  if [ ${#failed[@]} -gt 0 ]; then
    echo "Fuzzing found faults in: ${failed[*]} (inputs in build-fuzz/findings/)" >&2
    exit 1
  fi
  echo "Fuzz smoke runs passed."
else
  echo "Fuzz smoke runs skipped: no clang++ with libFuzzer (tools/deps.sh installs clang-14 and libfuzzer-14-dev)."
fi
echo "All tests passed (Release and sanitizer builds)."
