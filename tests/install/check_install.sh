#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What a desktop user gets: installs the build into a temporary prefix, validates the desktop
# files and metainfo, starts the installed programs without a Database beside them (their data
# folder is made and seeded, and kept across starts and installs), then with one (which wins),
# and builds the Debian package.
# Usage: check_install.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
pid=""
cleanup() { [ -n "$pid" ] && kill "$pid" 2>/dev/null; wait 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }
prefix=$work/prefix
export XDG_DATA_HOME=$work/xdg HOME=$work/home QT_QPA_PLATFORM=offscreen
# No speech service is started: the engine is pointed at a socket that is not there.
export SPEECHD_ADDRESS=unix_socket:/nonexistent/lexmira-speech.sock
mkdir -p "$HOME"

cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/lexmira bin/lexmira-aqua bin/lexmira-convert bin/lexmira-fit lib/lexmira/lexmira-jet-reader lib/lexmira/lexmira-web-engine.so \
         share/lexmira/Database/Template.mdb share/lexmira/Database/Dictionary.mdb share/lexmira/Database/Start.ini \
         share/man/man1/lexmira-convert.1.gz share/doc/lexmira/copyright; do
  [ -f "$prefix/$f" ] || fail "the install lacks $f"
done
# The browser engine is a module the programs load from lib/lexmira, not a library they link.
! ldd "$prefix/lib/lexmira/lexmira-web-engine.so" | grep -q "not found" || fail "the browser engine's module lacks a library"
! ldd "$prefix/bin/lexmira" | grep -q "libQt6WebEngine" || fail "the program is linked with the browser engine"
# The Access reader is a helper, not a command; the installed converter finds it all the same.
[ ! -e "$prefix/bin/lexmira-jet-reader" ] || fail "the Access reader is installed as a command"
fixtures=$(cd "$(dirname "$0")/../interchange/fixtures/jet" && pwd)
"$prefix/bin/lexmira-convert" "$fixtures/words_true_patched.mdb" "$work/people.tsv" >/dev/null || fail "the installed converter cannot read an Access file"
grep -q "Angela" "$work/people.tsv" || fail "the installed converter read no words from the Access file"
gzip -dc "$prefix/share/man/man1/lexmira-convert.1.gz" | grep -q "^.TH LEXMIRA-CONVERT 1" || fail "the man page is not a man page"
grep -q "^License: GPL-3.0-or-later" "$prefix/share/doc/lexmira/copyright" || fail "the copyright file names no licence"
for pair in lexmira:io.github.lexmira.Lexmira lexmira-aqua:io.github.lexmira.LexmiraAqua; do
  exe=${pair%%:*} id=${pair#*:}
  desktop=$prefix/share/applications/$id.desktop
  metainfo=$prefix/share/metainfo/$id.metainfo.xml
  [ -f "$prefix/share/icons/hicolor/scalable/apps/$id.svg" ] || fail "no icon $id.svg"
  grep -qx "Icon=$id" "$desktop" || fail "$desktop names another icon"
  grep -qx "Exec=$exe" "$desktop" || fail "$desktop starts another program"
  grep -q "<id>$id</id>" "$metainfo" || fail "$metainfo has another id"
  grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "$metainfo launches another file"
  grep -aq "$id" "$prefix/bin/$exe" || fail "$exe does not call itself $id"
  desktop-file-validate "$desktop" || fail "desktop-file-validate $desktop"
  appstreamcli validate --no-net "$metainfo" >/dev/null || { appstreamcli validate --no-net "$metainfo"; fail "appstreamcli validate $metainfo"; }
done

# Starts a program and stops it once it has opened the dictionary in the given folder (the
# write-ahead log appears), leaving the file closed as another program would find it.
run() {
  local program=$1 folder=$2
  (cd "$HOME" && exec "$prefix/bin/$program" >"$work/run.log" 2>&1) &
  pid=$!
  for _ in $(seq 1 300); do
    [ -f "$folder/Dictionary.mdb-wal" ] && break
    kill -0 "$pid" 2>/dev/null || { cat "$work/run.log"; fail "$program ended"; }
    sleep 0.2
  done
  [ -f "$folder/Dictionary.mdb-wal" ] || { cat "$work/run.log"; fail "$program never opened $folder/Dictionary.mdb"; }
  kill "$pid"; wait "$pid" 2>/dev/null || true; pid=""
  sqlite3 "$folder/Dictionary.mdb" "PRAGMA wal_checkpoint(TRUNCATE);" >/dev/null # the last close removes the log
}
words() { sqlite3 "$1/Dictionary.mdb" "SELECT COUNT(*) FROM Words WHERE Word = 'kept';"; }

data=$XDG_DATA_HOME/Lexmira/Database
run lexmira "$data"
for f in Template.mdb Dictionary.mdb Start.ini; do
  [ -f "$data/$f" ] || fail "the first start did not put $f into $data"
done
cmp -s "$data/Start.ini" "$prefix/share/lexmira/Database/Start.ini" || fail "Start.ini was not seeded as installed"
sqlite3 "$data/Dictionary.mdb" "INSERT INTO Words (Word) VALUES ('kept');"
printf '[Colors]\r\nWordColor=255\r\n' > "$data/Start.ini"
run lexmira-aqua "$data" # the second build shares the folder
[ "$(words "$data")" = 1 ] || fail "a word added there did not survive a second start"
cmake --install "$build" --prefix "$prefix" >/dev/null
run lexmira "$data"
[ "$(words "$data")" = 1 ] || fail "a word added there did not survive a second install"
grep -q "WordColor=255" "$data/Start.ini" || fail "the user's Start.ini was replaced"

# A Database folder beside the program wins, and the user's folder is not made.
rm -rf "$XDG_DATA_HOME"
mkdir "$prefix/bin/Database"
cp "$prefix/share/lexmira/Database/"*.mdb "$prefix/bin/Database/"
run lexmira "$prefix/bin/Database"
[ ! -e "$XDG_DATA_HOME/Lexmira" ] || fail "a Database beside the program did not win"
rm -rf "$prefix/bin/Database"

# The Debian package: the files, and the dependencies the library list cannot see.
(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >/dev/null) || fail "cpack"
deb=$(ls "$work"/package/*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for d in qt6-qpa-plugins libqt6webenginecore6-bin libqt6svg6 libmdb3; do
  grep -q "$d" <<<"$depends" || fail "the package does not depend on $d ($depends)"
done
# Speech is optional: recommended, never required.
recommends=$(dpkg-deb -f "$deb" Recommends)
for d in speech-dispatcher qt6-speech-speechd-plugin speech-dispatcher-espeak-ng; do
  grep -q "$d" <<<"$recommends" || fail "the package does not recommend $d ($recommends)"
  ! grep -q "$d" <<<"$depends" || fail "the package depends on $d"
done
contents=$(dpkg-deb -c "$deb")
for f in ./usr/bin/lexmira ./usr/bin/lexmira-convert ./usr/share/applications/io.github.lexmira.Lexmira.desktop \
         ./usr/share/lexmira/Database/Dictionary.mdb ./usr/lib/lexmira/lexmira-jet-reader \
         ./usr/share/doc/lexmira/copyright ./usr/share/man/man1/lexmira-convert.1.gz; do
  grep -q " $f\$" <<<"$contents" || fail "the package lacks $f"
done
echo "install checks passed"
