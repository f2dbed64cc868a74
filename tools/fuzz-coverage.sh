#!/usr/bin/env bash
# Edge coverage of a fuzz target's corpus, per source file of the project:
#   bash tools/fuzz-coverage.sh TARGET [PATTERN]
# Runs the built target (tools/fuzz.sh builds it) once over its corpus and its
# seeds and sums libFuzzer's covered edges by file.  PATTERN (an extended
# regular expression, default "/(engine|desktop)/") picks the files listed.
# The edges include the sanitizers' error branches, which a clean run never
# takes, so the share understates the code reached.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
[ $# -ge 1 ] || { echo "usage: bash tools/fuzz-coverage.sh engine|number|project|plot|expression [PATTERN]" >&2; exit 2; }
target=$1
pattern=${2:-/(engine|desktop)/}
build=${TORVEX_FUZZ_BUILD:-$root/build-fuzz}
binary="$build/fuzz/fuzz_$target"
[ -x "$binary" ] || { echo "tools/fuzz-coverage.sh: $binary not built (run tools/fuzz.sh $target 1 first)" >&2; exit 3; }
work=${TMPDIR:-/tmp}
[ -d /dev/shm ] && [ -w /dev/shm ] && work=/dev/shm
mkdir -p "$build/corpus/$target"
TMPDIR="$work" QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 \
  "$binary" -runs=0 -print_coverage=1 -close_fd_mask=1 "$build/corpus/$target" "$root/fuzz/corpus/$target" 2>&1 |
  awk -v pattern="$pattern" '
    /^(UN)?COVERED_FUNC:/ {
      split($5, e, "/"); file = $NF; sub(/:[0-9]+$/, "", file); sub(/.*\.\.\//, "", file)
      if (file !~ pattern && ("/" file) !~ pattern) next
      covered[file] += e[1]; total[file] += e[2]
    }
    END {
      for (f in total) if (total[f] > 0) {
        printf "%6.1f%%  %5d/%-5d  %s\n", 100 * covered[f] / total[f], covered[f], total[f], f | "sort -k3"
        c += covered[f]; t += total[f]
      }
      close("sort -k3")
      if (t > 0) printf "%6.1f%%  %5d/%-5d  all listed files\n", 100 * c / t, c, t
    }'
