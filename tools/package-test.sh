#!/usr/bin/env bash
# Builds the Debian package from a Release build folder, installs it with
# apt-get, analyses an installed example with the installed programs and
# removes the package again.  It changes the machine, so it runs only as root
# in CI (CI=true); elsewhere it says so and does nothing.
#   tools/package-test.sh [BUILD_DIR]      (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}

if [ "$(id -u)" -ne 0 ] || [ "${CI:-}" != "true" ]; then
  echo "package test SKIPPED: it installs and removes the torvex package, so it runs only as root with CI=true"
  exit 0
fi
if dpkg-query -W -f='${Status}' torvex 2>/dev/null | grep -q "install ok installed"; then
  echo "package test: a torvex package is already installed; not touching it" >&2
  exit 1
fi

rm -f "$build"/torvex_*.deb
(cd "$build" && cpack -G DEB >cpack.log 2>&1) || { cat "$build/cpack.log"; exit 1; }
deb=$(ls "$build"/torvex_*.deb)
echo "package: $deb"
dpkg-deb -f "$deb" Package Version Architecture Maintainer Depends Section
# Every library the programs and the engine need comes from a package the
# .deb depends on.
depends=$(dpkg-deb -f "$deb" Depends)
depend_names=$(tr ',|' '\n\n' <<<"$depends" | sed 's/^ *//; s/[ :].*//')
for soname in $(readelf -d "$build/bin/Torvex2015" "$build/bin/torvex-run" "$build/bin/libTorvex2015_DLL.so" \
                | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | sort -u); do
  # awk reads to the end: leaving early would cut ldconfig's pipe, which pipefail takes for a failure.
  path=$(ldconfig -p | awk -v s="$soname" '$1 == s && !found {found = $NF} END {print found}')
  owner=$(dpkg -S "$path" 2>/dev/null || dpkg -S "$(realpath "$path")" 2>/dev/null || true)
  owner=${owner%%:*}
  if [ -z "$owner" ] || ! grep -qxF "$owner" <<<"$depend_names"; then
    echo "the package does not depend on ${owner:-the owner of $soname} ($soname): $depends" >&2
    exit 1
  fi
done

tmp=$(mktemp -d)
cleanup() {
  dpkg-query -W torvex >/dev/null 2>&1 && DEBIAN_FRONTEND=noninteractive dpkg -P torvex >/dev/null 2>&1 || true
  rm -rf "$tmp"
}
trap cleanup EXIT
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$(realpath "$deb")" >"$tmp/apt.log" 2>&1 \
  || { cat "$tmp/apt.log"; exit 1; }

export HOME=$tmp/home
mkdir -p "$HOME"
cp /usr/share/torvex/examples/sand_cantilever.tx5d "$tmp/"
env -u LD_LIBRARY_PATH torvex-run "$tmp/sand_cantilever.tx5d"
grep -q "RESULTS -- ITERATION" "$tmp/sand_cantilever.tx5o"
env -u LD_LIBRARY_PATH Torvex2015 --check-engine
man -w torvex-run >/dev/null 2>&1 || [ -f /usr/share/man/man1/torvex-run.1.gz ]

files=$(dpkg -L torvex | grep -v '^/\.$')
DEBIAN_FRONTEND=noninteractive dpkg -r torvex >/dev/null
left=()
while read -r f; do
  # folders other packages share stay; the package's own files must go
  if [ -d "$f" ]; then
    case "$f" in */torvex | */torvex/*) left+=("$f") ;; esac
  elif [ -e "$f" ]; then
    left+=("$f")
  fi
done <<<"$files"
if [ ${#left[@]} -gt 0 ]; then
  echo "dpkg -r left behind: ${left[*]}" >&2
  exit 1
fi
echo "package test passed: built, installed, analysed an example, removed cleanly"
