#!/usr/bin/env bash
# Renders the graph outputs for a person to look at: printed graph pages
# (PDF, then PNG through pdftoppm) and an exported workbook as a
# spreadsheet application renders it (LibreOffice headless, then PNG).
# Installs libreoffice-calc-nogui when it is absent and can be installed;
# without it the workbook rendering is skipped with a message.
# Pictures land in build/screenshots/graph_output.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/deps.sh
if ! command -v soffice >/dev/null; then
  if [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null; then
    echo "Installing libreoffice-calc-nogui to render the workbook (large, one time)..."
    export DEBIAN_FRONTEND=noninteractive
    if ! { apt-get update -qq && apt-get install -y -qq --no-install-recommends libreoffice-calc-nogui; }; then
      echo "review_graph_outputs.sh: libreoffice-calc-nogui could not be installed; the workbook is not rendered" >&2
    fi
  else
    echo "review_graph_outputs.sh: soffice not found and cannot be installed here; the workbook is not rendered" >&2
  fi
fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$(nproc)" --target desktop_tests
(cd build && QT_QPA_PLATFORM=offscreen ./bin/desktop_tests \
  --gtest_filter='SavedGraph.PrintedPage*:ExportDialog.LoadedResults*')
echo "Pictures for review:"
ls -1 build/screenshots/graph_output/*.png
