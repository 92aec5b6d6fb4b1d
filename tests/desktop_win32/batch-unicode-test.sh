#!/usr/bin/env bash
# SorvaneBatch.exe under Wine through COM on paths with umlauts and ß, an accent, Greek and CJK letters in
# every place that takes a path: the drafts (a tree entry, a draft named by itself, list files in UTF-16
# and in UTF-8 with a byte-order mark), --template, --config, --report, --journal, --backup and
# --pictures. The dry run and the run name every draft exactly as it is spelt, and the run exchanges each
# one once, also where a folder link reaches it a second time.
#   batch-unicode-test.sh WINE BIN_DIR TEMPLATE_AND_DRAFTS_DIR WORK
set -euo pipefail
WINE=$1 BIN=$2 DEMO=$3 WORK=$4
source "$(dirname "$0")/common.sh"
need_tools "$WINE" wineserver iconv
# The arguments pass from here to Wine in the locale's encoding: UTF-8.
export LC_ALL=C.UTF-8
start_batch_test

tree="Umlaute äöüß"
declare -A from=(
  ["$tree/Größe.dft"]=Welle.dft
  ["$tree/Gehäuse/Maß.dft"]=Baugruppe/Gehaeuse.dft
  ["$tree/Café é.dft"]=Flansch.dft
  ["$tree/Ωμέγα/Σχέδιο.dft"]=Sonderteil.dft
  ["$tree/図面/漢字.dft"]=Baugruppe/Deckel.dft
)
for draft in "${!from[@]}"; do
  mkdir -p "$WORK/$(dirname "$draft")"
  cp "$DEMO/Zeichnungen/${from[$draft]}" "$WORK/$draft"
done
mkdir -p "$WORK/Vorlagen-Ä" "$WORK/Berichte é"
cp "$DEMO/Vorlagen/Normal.dft" "$WORK/Vorlagen-Ä/Übernorm.dft"
cp -r "$WORK/app/Kavrel_V100" "$WORK/Konfig-ß"
printf '%s\r\n%s\r\n' "$(win "$tree/Größe.dft")" "$(win "$tree/図面/漢字.dft")" |
  iconv -f UTF-8 -t UTF-16 >"$WORK/Liste-16.txt"  # iconv's UTF-16 begins with its byte-order mark
printf '\xEF\xBB\xBF%s\r\n' "$(win "$tree/Ωμέγα/Σχέδιο.dft")" >"$WORK/Liste-8.txt"

batch() {
  "$WINE" "$WORK/app/SorvaneBatch.exe" --quiet --by-form --template "$(win "Vorlagen-Ä/Übernorm.dft")" \
    --config "$(win "Konfig-ß")" "$@" >"$WORK/batch.out" 2>&1 || fail "SorvaneBatch $*: $(cat "$WORK/batch.out")"
}
# rows REPORT.csv: the path and status of each row, as "PATH,STATUS".
rows() { tr -d '\r' <"$WORK/$1" | tail -n +2 | cut -d, -f1,2 | sort; }
# expect REPORT.csv STATUS DRAFT...: the report has exactly these drafts, each with the status.
expect() {
  local report=$1 status=$2 draft
  shift 2
  local want=""
  for draft in "$@"; do want+="$(win "$draft"),$status"$'\n'; done
  [ "$(rows "$report")" = "$(printf '%s' "$want" | sort)" ] ||
    fail "$report names $(rows "$report"), not $(printf '%s' "$want" | sort)"
}

before=$(cd "$WORK" && find "$tree" -type f -exec sha256sum {} + | sort)
batch --dry-run --report "$(win "Berichte é/Plan-Ω.csv")" "$(win "$tree")\\*"
expect "Berichte é/Plan-Ω.csv" planned "${!from[@]}"
batch --dry-run --report "$(win "Berichte é/Plan-Ω.json")" "$(win "$tree/Gehäuse/Maß.dft")" \
  --list "$(win Liste-16.txt)" --pictures "$(win "Bilder-ä")"
grep -qF "\"$(win "$tree/Gehäuse/Maß.dft" | sed 's/\\/\\\\/g')\"" "$WORK/Berichte é/Plan-Ω.json" ||
  fail "the JSON plan does not name Maß.dft exactly: $(cat "$WORK/Berichte é/Plan-Ω.json")"
[ "$(grep -c '"status": "planned"' "$WORK/Berichte é/Plan-Ω.json")" -eq 3 ] ||
  fail "the JSON plan does not hold the draft named and the two of the UTF-16 list"
! grep -q picture_problems "$WORK/Berichte é/Plan-Ω.json" ||
  fail "pictures that could not be made: $(cat "$WORK/Berichte é/Plan-Ω.json")"
pictures=$(find "$WORK/Bilder-ä" -name '*.png' | wc -l)
[ "$pictures" -ge 3 ] || fail "$pictures pictures of the three drafts' background sheets in Bilder-ä"
for picture in "$WORK/Bilder-ä"/*.png; do
  [ "$(head -c 4 "$picture" | od -An -tx1 | tr -d ' ')" = 89504e47 ] || fail "$picture is no PNG"
done
batch --dry-run --report "$(win "Berichte é/Liste-漢.csv")" --list "$(win Liste-8.txt)"
expect "Berichte é/Liste-漢.csv" planned "$tree/Ωμέγα/Σχέδιο.dft"
[ "$(cd "$WORK" && find "$tree" -type f -exec sha256sum {} + | sort)" = "$before" ] ||
  fail "a dry run changed a draft"

# A folder link back to the tree's root (made here: Wine makes none): its drafts are the root's, taken
# once by their own paths, which the walk reaches first; the report names the link's paths as passed over.
ln -s "$WORK/$tree" "$WORK/$tree/Gehäuse/zurück"
batch --backup "$(win "Sicherung-ö")" --journal "$(win "Journal-ü.txt")" --verify \
  --report "$(win "Berichte é/Lauf-漢.csv")" "$(win "$tree")\\*"
tr -d '\r' <"$WORK/Berichte é/Lauf-漢.csv" | grep -v ',skipped,' >"$WORK/Lauf.csv"
expect Lauf.csv changed "${!from[@]}"
for draft in "Größe.dft" "Café é.dft"; do
  grep -qxF "$(win "$tree/Gehäuse/zurück/$draft"),skipped,0,0,0,0,0,0,the same file as $(win "$tree/$draft"),0.000" \
    <(tr -d '\r' <"$WORK/Berichte é/Lauf-漢.csv") || fail "the report does not pass over $draft through the link"
done
[ "$(grep -c ',skipped,' "$WORK/Berichte é/Lauf-漢.csv")" -eq 2 ] || fail "more than the link's two paths skipped"
drive_folder=$(printf '%s' "$work_folder" | sed 's/^\(.\):/\1/; s/\\/\//g')
for draft in "${!from[@]}"; do
  cmp -s "$WORK/Sicherung-ö/$drive_folder/$draft" "$DEMO/Zeichnungen/${from[$draft]}" ||
    fail "no backup of $draft holds its original"
  grep -qF "\"$(win "$draft" | sed 's/\\/\\\\/g')\"" "$WORK/Journal-ü.txt" || fail "the journal misses $draft"
  wine_edgesim show "$(win "$draft")" | tr -d '\r' | grep -q '"Template" (id 7) = ".*Übernorm.dft"' ||
    fail "$draft is not exchanged with Übernorm.dft"
done
echo "batch unicode test passed"
