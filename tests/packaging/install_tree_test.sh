#!/usr/bin/env bash
# Installs the build into a DESTDIR and checks the installed tree: the
# programs find the engine library from their own folder (no environment
# variable), the runner analyses an installed example, the desktop program
# starts, and the desktop entry, file types, icons, manual page and help
# files are sound.  A check whose tool is missing is skipped with a message.
#   install_tree_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
skipped=()
have() { command -v "$1" >/dev/null || { skipped+=("$1"); return 1; }; }

# Neither program may depend on these.
unset LD_LIBRARY_PATH QT_PLUGIN_PATH
export HOME=$tmp/home XDG_CONFIG_HOME=$tmp/home/.config XDG_RUNTIME_DIR=$tmp/xdg
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

# analyse RUNNER EXAMPLE: the runner writes a report with a results table.
analyse() {
  local work=$tmp/work-$RANDOM
  mkdir -p "$work" && cp "$2" "$work/"
  local data=$work/$(basename "$2")
  "$1" "$data" >"$work/out.txt" 2>&1 || { cat "$work/out.txt"; fail "$1 could not analyse $2"; }
  grep -q "RESULTS -- ITERATION" "${data%.tx5d}.tx5o" || fail "$1: no results table in the report of $2"
  [ -s "${data%.tx5d}.tx5p" ] || fail "$1: no plot file for $2"
}

# From the build folder.
"$build/bin/Torvex2015" --check-engine >"$tmp/check-build.txt"
grep -qF "$build/bin/libTorvex2015_DLL.so" "$tmp/check-build.txt" || fail "the desktop program in the build folder does not find the library beside it"

# Installed tree.
DESTDIR=$tmp/root cmake --install "$build" --prefix /usr >"$tmp/install.log" 2>&1 \
  || { cat "$tmp/install.log"; fail "cmake --install"; }
usr=$tmp/root/usr
for f in bin/Torvex2015 bin/torvex-run; do [ -x "$usr/$f" ] || fail "$f not installed"; done
for page in torvex-run Torvex2015; do
  gzip -t "$usr/share/man/man1/$page.1.gz" || fail "no manual page $page.1.gz"
done
lib=$(find "$usr/lib" -name libTorvex2015_DLL.so)
[ -n "$lib" ] && [[ "$lib" == */torvex/libTorvex2015_DLL.so ]] || fail "the engine library is not in a private torvex folder: '$lib'"
[ ! -e "$usr/bin/libTorvex2015_DLL.so" ] || fail "the engine library must not lie in bin/"

examples=("$usr"/share/torvex/examples/*.tx5d)
[ -e "${examples[0]}" ] || fail "no examples in share/torvex/examples"
analyse "$usr/bin/torvex-run" "$usr/share/torvex/examples/sand_cantilever.tx5d"

# The installed desktop program binds the installed library ...
"$usr/bin/Torvex2015" --check-engine >"$tmp/check.txt" 2>&1 || { cat "$tmp/check.txt"; fail "installed Torvex2015 --check-engine"; }
grep -qF "$lib" "$tmp/check.txt" || fail "installed Torvex2015 uses $(cat "$tmp/check.txt"), not $lib"
# ... and starts on an example (still running after two seconds: no crash).
cp "${examples[0]}" "$tmp/start.tx5d"
set +e
QT_QPA_PLATFORM=offscreen timeout 2 "$usr/bin/Torvex2015" "$tmp/start.tx5d" >"$tmp/start.log" 2>&1
rc=$?
set -e
[ $rc -eq 124 ] || { cat "$tmp/start.log"; fail "installed Torvex2015 ended with status $rc at start"; }

# Desktop entry and file types.
desktop=$usr/share/applications/torvex.desktop
[ -f "$desktop" ] || fail "no desktop entry"
grep -qx "MimeType=application/x-torvex-project;" "$desktop" || fail "the desktop entry does not claim project files"
if have desktop-file-validate; then desktop-file-validate "$desktop" || fail "desktop-file-validate"; fi
mime=$usr/share/mime/packages/torvex.xml
if have xmllint; then xmllint --noout "$mime" || fail "xmllint on the MIME package"; fi
if have update-mime-database; then
  mkdir -p "$tmp/mime/packages" && cp "$mime" "$tmp/mime/packages/"
  update-mime-database "$tmp/mime" 2>"$tmp/mime.log" || { cat "$tmp/mime.log"; fail "update-mime-database"; }
  ! grep -qi "warning\|error" "$tmp/mime.log" || { cat "$tmp/mime.log"; fail "update-mime-database complains"; }
  for glob in '*.tx5d' '*.tx4d' '*.txd'; do
    grep -qF "application/x-torvex-project:$glob" "$tmp/mime/globs2" || fail "no project type for $glob"
  done
  grep -qF "application/x-torvex-plot-data:*.tx5p" "$tmp/mime/globs2" || fail "no plot-data type"
  grep -qF "application/x-torvex-report:*.tx5o" "$tmp/mime/globs2" || fail "no report type"
fi

# Icons: the drawing and its PNG sizes.
[ -f "$usr/share/icons/hicolor/scalable/apps/torvex.svg" ] || fail "no scalable icon"
if have xmllint; then xmllint --noout "$usr/share/icons/hicolor/scalable/apps/torvex.svg" || fail "the icon is not well-formed"; fi
for size in 16 32 48 256; do
  png=$usr/share/icons/hicolor/${size}x${size}/apps/torvex.png
  [ -f "$png" ] || fail "no ${size}px icon"
  if have file; then file "$png" | grep -q "PNG image data, $size x $size" || fail "$png: $(file -b "$png")"; fi
done

# Manual page.
man=$usr/share/man/man1/torvex-run.1.gz
gzip -t "$man" || fail "torvex-run.1.gz is not a gzip file"
zcat "$man" >"$tmp/man.txt"
grep -q '^\.TH TORVEX-RUN 1' "$tmp/man.txt" || fail "torvex-run.1 has no title line"

# Help files: both manuals have pages; the HTML guide holds the guide's first heading.
help=$usr/share/torvex/help
for pdf in torvex-users-manual.pdf torvex-technical-manual.pdf; do
  [ -s "$help/$pdf" ] || fail "no $pdf"
  if have pdfinfo; then
    pages=$(pdfinfo "$help/$pdf" | awk '/^Pages:/ {print $2}')
    [ "${pages:-0}" -ge 3 ] || fail "$pdf has ${pages:-no} pages"
  fi
done
# Each manual holds its notes to the end: the closing words of the last
# plain paragraph appear in the text (the contents page alone lists every
# heading, so headings prove nothing).
if have pdftotext; then
  docs=$(dirname "$0")/../../docs
  for pair in "torvex-users-manual.pdf:user-guide.md" "torvex-technical-manual.pdf:technical-manual.md"; do
    pdf=${pair%%:*} notes=$docs/${pair#*:}
    pdftotext "$help/$pdf" - | tr -s '[:space:]' ' ' >"$tmp/manual.txt"
    last=$(grep -E '^[A-Za-z]' "$notes" | tail -1 | tr -d '*_`' | awk '{for (i = NF > 3 ? NF - 2 : 1; i <= NF; i++) printf "%s%s", $i, (i < NF ? " " : "")}')
    grep -qF -- "$last" "$tmp/manual.txt" || fail "$pdf ends before the notes' last words \"$last\""
  done
fi
# The contents page's numbers: each heading stands on the page it gives.
if have pdftotext; then
  for pdf in torvex-users-manual.pdf torvex-technical-manual.pdf; do
    pdftotext -layout -f 2 -l 2 "$help/$pdf" - | sed -n '2,$p' | grep -E '^ *[^ ].* [0-9]+$' | grep -v '—' >"$tmp/toc.txt"
    [ -s "$tmp/toc.txt" ] || fail "$pdf has no contents page"
    while read -r line; do
      page=${line##* } heading=$(sed -E 's/ +[0-9]+$//; s/^ +//' <<<"$line")
      pdftotext -f "$page" -l "$page" "$help/$pdf" "$tmp/page.txt"
      grep -qxF "$heading" "$tmp/page.txt" || fail "$pdf: \"$heading\" is not on page $page"
    done <"$tmp/toc.txt"
  done
fi
grep -q "<html" "$help/torvex-user-guide.html" && grep -q "href=\"#section-1\"" "$help/torvex-user-guide.html" \
  || fail "the HTML user guide is not HTML with its contents"

if [ ${#skipped[@]} -gt 0 ]; then
  echo "install tree checked; SKIPPED the checks that need: ${skipped[*]} (run tools/deps.sh)"
else
  echo "install tree checked"
fi
