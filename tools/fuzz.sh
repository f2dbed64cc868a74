#!/usr/bin/env bash
# Runs one libFuzzer target for a while on its corpus:
#   bash tools/fuzz.sh TARGET SECONDS [libFuzzer options ...]
# TARGET is engine, number, project, plot or expression (see docs/fuzzing.md).
# Builds the instrumented targets in build-fuzz first (clang, AddressSanitizer,
# UndefinedBehaviorSanitizer).  New inputs that add coverage go to
# build-fuzz/corpus/TARGET; the committed seeds in fuzz/corpus/TARGET are read
# only.  A finding (crash, sanitizer report, broken promise, leak, runaway
# memory, hang) is written to build-fuzz/findings/ and makes the exit status
# non-zero.  Extra options pass on to libFuzzer, for example -runs=1000000.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

usage() { echo "usage: bash tools/fuzz.sh engine|number|project|plot|expression SECONDS [libFuzzer options]" >&2; exit 2; }
[ $# -ge 2 ] || usage
target=$1
seconds=$2
shift 2
case "$target" in engine|number|project|plot|expression) ;; *) usage ;; esac
[[ "$seconds" =~ ^[0-9]+$ ]] || usage

cxx=${TORVEX_FUZZ_CXX:-}
if [ -z "$cxx" ]; then
  for c in clang++-14 clang++; do command -v "$c" >/dev/null && { cxx=$c; break; }; done
fi
if [ -z "$cxx" ]; then
  echo "tools/fuzz.sh: clang++ not found (tools/deps.sh installs clang-14 and libfuzzer-14-dev)" >&2
  exit 3
fi

build=${TORVEX_FUZZ_BUILD:-$root/build-fuzz}
if [ ! -f "$build/CMakeCache.txt" ]; then
  launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER="$cxx" "${launcher[@]}" \
    -DTORVEX_BUILD_FUZZ=ON -DTORVEX_BUILD_TESTS=OFF -DTORVEX_BUILD_BENCH=OFF >/dev/null
fi
# TORVEX_FUZZ_NO_BUILD=1: the caller has built the targets (parallel runs).
if [ -z "${TORVEX_FUZZ_NO_BUILD:-}" ]; then
  cmake --build "$build" -j "${TORVEX_FUZZ_JOBS:-$(nproc)}" --target "fuzz_$target" >/dev/null
fi

# Largest input and memory limit per target.
case "$target" in
  engine)     options=(-max_len=8192 -close_fd_mask=3) ;;  # the engine writes diagnostics to stderr
  number)     options=(-max_len=128) ;;
  project)    options=(-max_len=8192) ;;
  plot)       options=(-max_len=32768 -malloc_limit_mb=256) ;;
  expression) options=(-max_len=256) ;;
esac
dict="$root/fuzz/dict/$target.dict"
[ -f "$dict" ] && options+=("-dict=$dict")

corpus="$build/corpus/$target"
findings="$build/findings"
mkdir -p "$corpus" "$findings"
# The targets write their files in a private folder: in memory where there is one.
work=${TMPDIR:-/tmp}
[ -d /dev/shm ] && [ -w /dev/shm ] && work=/dev/shm
scratch=$(mktemp -d "$work/torvex-fuzz.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
export TMPDIR="$scratch"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=0}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/fuzz/lsan.supp}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export QT_QPA_PLATFORM=offscreen

echo "fuzz_$target for ${seconds} s on $corpus + fuzz/corpus/$target"
start=$(date +%s)
status=0
"$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$findings/$target-" "${options[@]}" "$@" "$corpus" "$root/fuzz/corpus/$target" \
  >"$findings/$target.log" 2>&1 || status=$?
end=$(date +%s)
grep -aE "^(#[0-9]+ +DONE|stat::number_of_executed_units|stat::peak_rss_mb)" "$findings/$target.log" || true
echo "fuzz_$target: $((end - start)) s, exit status $status (log: $findings/$target.log)"
if [ $status -ne 0 ]; then
  grep -aE "ERROR|finding|SUMMARY|Test unit written|runtime error" "$findings/$target.log" | head -20 >&2 || true
fi
exit $status
