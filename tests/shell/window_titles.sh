#!/usr/bin/env bash
# Under a real X server (Xvfb) the title the window manager sees is the window's caption
# exactly: Qt appends the application's display name when one is set.
# Usage: window_titles.sh BIN_DIR PROGRAM
set -euo pipefail
bin=$1
program=$2
work=$(mktemp -d)
pid=""
cleanup() { [ -n "$pid" ] && kill "$pid" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
mkdir "$work/Database"
cp "$bin/$program" "$work/"
cp "$bin/Database/Dictionary.mdb" "$bin/Database/Template.mdb" "$work/Database/"
cd "$work"
# No speech service is started for this check: the engine is pointed at a socket that is not there.
SPEECHD_ADDRESS=unix_socket:/nonexistent/lexmira-speech.sock QT_QPA_PLATFORM=xcb "./$program" >"$work/out.log" 2>&1 &
pid=$!
titles=""
for _ in $(seq 1 200); do
  titles=$(xwininfo -root -tree 2>/dev/null | grep -o '"[^"]*"' || true)
  grep -q 'Lexmira 1.0' <<<"$titles" && break
  kill -0 "$pid" 2>/dev/null || { cat "$work/out.log"; echo "the program ended"; exit 1; }
  sleep 0.2
done
echo "titles: $titles"
if grep -qx '"Lexmira 1.0"' <<<"$titles" && ! grep -q 'Lexmira 1.0 .' <<<"$titles"; then
  echo "1 passed, 0 failed"
  exit 0
fi
echo "the main window's title is not exactly \"Lexmira 1.0\""
echo "0 passed, 1 failed"
exit 1
