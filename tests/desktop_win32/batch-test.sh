#!/usr/bin/env bash
# SorvaneBatch.exe under Wine against a registered EdgeSim.exe that COM starts for it: a dry run that
# changes no file, the application check, then the real run (through modal dialogs that it must switch
# off) over a tree entry with a CSV report, every draft checked with EdgeSim.exe show, and the three
# shards of a list that together take every draft once.
#   batch-test.sh WINE BIN_DIR TEMPLATE_AND_DRAFTS_DIR WORK
set -euo pipefail
WINE=$1 BIN=$2 DEMO=$3 WORK=$4
source "$(dirname "$0")/common.sh"
need_tools "$WINE" wineserver
start_batch_test
cp -r "$DEMO/Zeichnungen" "$WORK/"

batch() { "$WINE" "$WORK/app/SorvaneBatch.exe" --quiet --by-form --template "$template" "$@"; }
fingerprint() { (cd "$WORK" && find Vorlagen Zeichnungen -type f -printf '%p %T@ ' -exec sha256sum {} \;); }

before=$(fingerprint)
batch --dry-run --report "$(windows_path "$WORK/plan.json")" "$tree" >"$WORK/dry.out" 2>&1 ||
  fail "the dry run failed: $(cat "$WORK/dry.out")"
[ "$(fingerprint)" = "$before" ] || fail "the dry run changed a file"
[ "$(grep -o '"status": *"planned"' "$WORK/plan.json" | wc -l)" -eq ${#drafts[@]} ] ||
  fail "the plan does not name every draft: $(cat "$WORK/plan.json")"

# The application check through COM: it passes, names a member that fails, and changes no file.
check() { "$WINE" "$WORK/app/SorvaneBatch.exe" --check-application --template "$template" >"$WORK/check.out" 2>&1; }
check || fail "the application check failed: $(cat "$WORK/check.out")"
grep -q 'paste command 57637 .*took effect' "$WORK/check.out" || fail "no paste in the check: $(cat "$WORK/check.out")"
register --fail SheetSetup:FormNumber
status=0
check || status=$?
[ "$status" -eq 1 ] && tr -d '\r' <"$WORK/check.out" | grep -q '^FAILS: SheetSetup.FormNumber$' ||
  fail "the check does not name the failing member (status $status): $(cat "$WORK/check.out")"
[ "$(fingerprint)" = "$before" ] || fail "the application check changed a file"

# A dialog at every open and save while alerts are shown: the run switches them off and finishes.
register --dialog-on Documents:Open --dialog-on Document:Save
batch --report "$(windows_path "$WORK/report.csv")" "$tree" >"$WORK/run.out" 2>&1 ||
  fail "the run failed: $(cat "$WORK/run.out")"
[ "$(tr -d '\r' <"$WORK/report.csv" | grep -c ',changed,')" -eq ${#drafts[@]} ] ||
  fail "the report does not count every draft as changed: $(cat "$WORK/report.csv")"
register
for draft in "${drafts[@]}"; do
  wine_edgesim show "$(windows_path "$WORK/Zeichnungen/$draft")" | tr -d '\r' >"$WORK/show.txt"
  grep -q '"Template" (id 7) = ".*Normal.dft"' "$WORK/show.txt" || fail "$draft is not exchanged"
done
[ "$(cd "$WORK" && sha256sum Vorlagen/Normal.dft)" = "$(cd "$DEMO" && sha256sum Vorlagen/Normal.dft)" ] ||
  fail "the run wrote the template"

for draft in "${drafts[@]}"; do windows_path "$WORK/Zeichnungen/$draft"; done >"$WORK/list.txt"
: >"$WORK/shards.txt"
for part in 1/3 2/3 3/3; do
  batch --dry-run --shard "$part" --list "$(windows_path "$WORK/list.txt")" \
    --report "$(windows_path "$WORK/shard.csv")" >"$WORK/shard.out" 2>&1 || fail "shard $part failed"
  tr -d '\r' <"$WORK/shard.csv" | tail -n +2 | cut -d, -f1 >>"$WORK/shards.txt"
done
[ "$(sort "$WORK/shards.txt" | uniq | wc -l)" -eq ${#drafts[@]} ] &&
  [ "$(wc -l <"$WORK/shards.txt")" -eq ${#drafts[@]} ] || fail "the shards do not take every draft once"
echo "batch test passed"
