#!/usr/bin/env bash
# SorvaneBatch.exe under Wine with --pictures and an HTML report, through COM against the registered
# EdgeSim.exe, on the demo drafts (one of them and the pictures folders named with non-ASCII letters): the
# dry run's page and the run's page link one PNG per background sheet before and one per replaced sheet
# after, relative to the page and URL-escaped; the run makes of every draft exactly what a run without
# pictures makes (the exchange's clipboard works after the pictures), and each replaced sheet looks as the
# plan showed it. Pictures on another drive than the page are linked by a file URL.
#   batch-pictures-test.sh WINE BIN_DIR TEMPLATE_AND_DRAFTS_DIR WORK
set -euo pipefail
WINE=$1 BIN=$2 DEMO=$3 WORK=$4
here=$(dirname "$0")
source "$here/common.sh"
need_tools "$WINE" wineserver python3
export LC_ALL=C.UTF-8
start_batch_test
batch() {
  timeout 240 "$WINE" "$WORK/app/SorvaneBatch.exe" --quiet --by-form --template "$template" "$@" "$(win Zeichnungen)\\*" \
    >"$WORK/batch.out" 2>&1 || fail "SorvaneBatch $*: $(cat "$WORK/batch.out")"
}

# The demo's drafts with their number of background sheets, Welle.dft under a name of other letters.
fresh_drafts() {
  rm -rf "$WORK/Zeichnungen"
  cp -r "$DEMO/Zeichnungen" "$WORK/"
  mv "$WORK/Zeichnungen/Welle.dft" "$WORK/Zeichnungen/Wellé Größe Ω.dft"
}
declare -A sheets=(["Wellé Größe Ω.dft"]=1 [Flansch.dft]=2 [Sonderteil.dft]=2 [Baugruppe/Gehaeuse.dft]=2
  [Baugruppe/Deckel.dft]=2)
for draft in "${!sheets[@]}"; do printf '%s\n%s\n' "$(win "Zeichnungen/$draft")" "${sheets[$draft]}"; done |
  python3 -c 'import json, sys; l = sys.stdin.read().split("\n"); print(json.dumps({l[i]: int(l[i + 1]) for i in range(0, len(l) - 1, 2)}))' \
    >"$WORK/drafts.json"
mkdir -p "$WORK/Berichte é" "$WORK/Bilder Ä Ω"
# check_page PAGE FOLDER PREFIX [PLAN PLAN_FOLDER]
check_page() {
  python3 "$here/picture-page-check.py" "$WORK/$1" "$WORK/$2" "$3" "$WORK/drafts.json" \
    ${4:+"$WORK/$4"} ${5:+"$WORK/$5"} || fail "the page $1 and its pictures in $2 are wrong"
}

fresh_drafts
fingerprint() { (cd "$WORK" && find Vorlagen Zeichnungen -type f -exec sha256sum {} + | sort); }
before=$(fingerprint)
batch --dry-run --pictures "$(win "Bilder Ä Ω/Plan")" --report "$(win "Berichte é/plan.html")"
[ "$(fingerprint)" = "$before" ] || fail "the dry run changed a file"
check_page "Berichte é/plan.html" "Bilder Ä Ω/Plan" "../Bilder%20%C3%84%20%CE%A9/Plan/"

# What a run without pictures makes of every draft; the run with pictures must make the same.
batch
cp -r "$WORK/Zeichnungen" "$WORK/ohne-Bilder"
fresh_drafts
batch --pictures "$(win "Bilder Ä Ω/Lauf")" --report "$(win "Berichte é/run.html")"
for draft in "${!sheets[@]}"; do
  cmp -s "$WORK/Zeichnungen/$draft" "$WORK/ohne-Bilder/$draft" ||
    fail "$draft is not what a run without pictures makes of it"
done
check_page "Berichte é/run.html" "Bilder Ä Ω/Lauf" "../Bilder%20%C3%84%20%CE%A9/Lauf/" \
  "Berichte é/plan.html" "Bilder Ä Ω/Plan"

# Pictures on drive C: of the prefix, the page on Z:: no relative link exists, the page links a file URL.
fresh_drafts
export DRIVE_C="$WINEPREFIX/drive_c"
pictures_c="$DRIVE_C/Bilder ß"
batch --dry-run --pictures 'C:\Bilder ß' --report "$(win "Berichte é/plan-c.html")"
check_page "Berichte é/plan-c.html" "${pictures_c#"$WORK/"}" "file:///C:/Bilder%20%C3%9F/"
echo "batch pictures test passed"
