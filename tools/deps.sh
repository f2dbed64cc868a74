#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need; does nothing
# when they are all present.  Run as root (or with sudo available).
# The fuzzing toolchain (clang and libFuzzer) is optional: when it cannot be
# installed the fuzz smoke runs of tools/test.sh are skipped with a message.
set -euo pipefail

PACKAGES=(build-essential cmake ninja-build pkg-config libgtest-dev libbenchmark-dev
  qt6-base-dev qt6-base-dev-tools qt6-charts-dev libqt6opengl6-dev libgl1-mesa-dev
  libglu1-mesa-dev libgl1-mesa-dri libxlsxwriter-dev libminizip-dev xvfb xauth
  fontconfig fonts-dejavu-core fonts-liberation qt6-svg-dev
  dpkg-dev file desktop-file-utils shared-mime-info libxml2-utils poppler-utils xdotool)
FUZZ_PACKAGES=(clang-14 libfuzzer-14-dev)

missing_of() {  # package names; prints those not installed
  local p
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then echo "$p"; fi
  done
}
mapfile -t missing < <(missing_of "${PACKAGES[@]}")
mapfile -t missing_fuzz < <(missing_of "${FUZZ_PACKAGES[@]}")
[ ${#missing[@]} -eq 0 ] && [ ${#missing_fuzz[@]} -eq 0 ] && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null; then SUDO="sudo"; else
    if [ ${#missing[@]} -gt 0 ]; then
      echo "tools/deps.sh: missing packages ${missing[*]}; run as root to install them" >&2
      exit 1
    fi
    echo "tools/deps.sh: ${missing_fuzz[*]} not installed (needs root); fuzzing is unavailable" >&2
    exit 0
  fi
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
if [ ${#missing_fuzz[@]} -gt 0 ]; then
  echo "Installing: ${missing_fuzz[*]}"
  $SUDO apt-get install -y -qq --no-install-recommends "${missing_fuzz[@]}" ||
    echo "tools/deps.sh: could not install ${missing_fuzz[*]}; fuzzing is unavailable" >&2
fi
