#!/usr/bin/env bash
# Every text the code passes through tr() has its English and Turkish translation: the
# catalogues brought up to date in a copy must hold nothing unfinished.
set -euo pipefail
source_dir=$1 lupdate=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cp "$source_dir"/resources/translations/lexmira_en.ts "$source_dir"/resources/translations/lexmira_tr.ts "$tmp"/
"$lupdate" -silent -no-obsolete -locations none "$source_dir/src" -ts "$tmp"/lexmira_en.ts "$tmp"/lexmira_tr.ts
if grep -B2 'type="unfinished"' "$tmp"/*.ts; then
  echo "Texts without a translation: run scripts/update-translations and translate them." >&2
  exit 1
fi
