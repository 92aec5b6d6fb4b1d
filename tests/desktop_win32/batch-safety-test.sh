#!/usr/bin/env bash
# The guards of SorvaneBatch.exe under Wine against EdgeSim.exe through COM, with the faults that EdgeSim
# is started with (by the test, or by COM from its registration): a hang ended by the time limit and a
# crash at a random call, each followed by a new application for the drafts left; three losses in a row;
# the check after the save catching a wrong save and putting the backup back; a journal's reruns; and a
# read-only draft. Every draft ends byte-identical to its original or as a run without faults leaves it.
#   batch-safety-test.sh WINE BIN_DIR TEMPLATE_AND_DRAFTS_DIR WORK
set -euo pipefail
WINE=$1 BIN=$2 DEMO=$3 WORK=$4
source "$(dirname "$0")/common.sh"
need_tools "$WINE" wineserver
rm -rf "$WORK" && mkdir -p "$WORK/app"
trap 'wine_edgesim unregister --all-users >/dev/null 2>&1 || true; finish' EXIT
make_prefix

install_batch
seed=${SEED:-$RANDOM}
RANDOM=$seed
echo "seed $seed (SEED=$seed repeats this run)"

wine_edgesim() { timeout 60 "$WINE" "$WORK/app/EdgeSim.exe" "$@"; }
# batch ARGUMENTS...: runs SorvaneBatch.exe, its status in $status and its run time (s) in $took.
batch() {
  local begin=$SECONDS
  status=0
  timeout 240 "$WINE" "$WORK/app/SorvaneBatch.exe" --quiet --by-form --template "$template" "$@" "$tree" \
    >"$WORK/batch.out" 2>&1 || status=$?
  took=$((SECONDS - begin))
}
# register [SERVE OPTIONS...]: what COM starts EdgeSim.exe with from now on.
register() { wine_edgesim register --all-users -- "$@" >/dev/null || fail "EdgeSim cannot be registered"; }
# serve_with FAULTS...: an EdgeSim.exe started by the test, which the next batch finds running.
serve_with() {
  "$WINE" "$WORK/app/EdgeSim.exe" serve "$@" >/dev/null 2>&1 &
  served=$!
  waitfor 30 wine_edgesim list || fail "EdgeSim.exe serve $* did not come up"
}
# Nothing of an earlier case left running: EdgeSim's class object and the running object table forget a
# server only with the wineserver.
end_applications() {
  wine_edgesim quit >/dev/null 2>&1 || true
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
}
gone() { ! kill -0 "$1" 2>/dev/null; }
fresh_drafts() {
  rm -rf "$WORK/Zeichnungen" "$WORK/backup" "$WORK/journal.txt"
  cp -r "$DEMO/Zeichnungen" "$WORK/"
}
windows() { windows_path "$WORK/$1"; }
report_of() { tr -d '\r' <"$WORK/report.csv" | grep -F "$(windows "Zeichnungen/$1")," || true; }
status_of() { report_of "$1" | awk -F, '{ print $2 }'; }
same() { cmp -s "$1" "$2"; }
# Each draft is its original or the clean run's result, never anything in between; prints the names of
# those that are their original.
originals_or_exchanged() {
  local draft
  for draft in "${drafts[@]}"; do
    if same "$WORK/Zeichnungen/$draft" "$DEMO/Zeichnungen/$draft"; then
      echo "$draft"
    elif ! same "$WORK/Zeichnungen/$draft" "$WORK/exchanged/$draft"; then
      fail "$draft is neither its original nor fully exchanged ($1)"
    fi
  done
}
report=(--report "$(windows report.csv)")

# What a run without faults makes of every draft, and how long it takes.
register
fresh_drafts
batch "${report[@]}"
[ "$status" -eq 0 ] || fail "the clean run ended with $status: $(cat "$WORK/batch.out")"
clean_took=$took
cp -r "$WORK/Zeichnungen" "$WORK/exchanged"
for draft in "${drafts[@]}"; do
  ! same "$WORK/exchanged/$draft" "$DEMO/Zeichnungen/$draft" || fail "the clean run left $draft unchanged"
done
end_applications

# A hang at the second save: ended within the time limit plus 10 s, the draft failed with its file as it
# was, a new application (started for the lost class) takes the rest.
fresh_drafts
serve_with --hang Document:Save:1
# A draft takes one or two seconds under Wine, more on a loaded machine; the limit leaves room for that.
timeout=10
batch --timeout $timeout "${report[@]}"
[ "$status" -eq 1 ] || fail "a hang ended the run with $status: $(cat "$WORK/batch.out")"
waitfor 10 gone "$served" || fail "the hung EdgeSim.exe still runs"
[ "$took" -le $((clean_took + timeout + 10)) ] || fail "the hang took $took s (a clean run $clean_took s)"
left=$(originals_or_exchanged "hang")
[ "$(echo "$left" | wc -w)" -eq 1 ] || fail "not one draft failed at the hang: $left"
report_of "$left" | grep -q "did not answer within $timeout s and was ended; the file is unchanged" ||
  fail "the report of $left: $(report_of "$left")"
[ "$(tr -d '\r' <"$WORK/report.csv" | grep -c ',changed,')" -eq 4 ] || fail "the rest was not exchanged"
end_applications

# A crash at a random call, with backups and a journal, and a read-only draft; the rerun of the failed
# drafts finishes them, a second rerun takes nothing.
fresh_drafts
readonly_draft=Sonderteil.dft
"$WINE" cmd /c attrib +r "$(windows "Zeichnungen/$readonly_draft")" >/dev/null 2>&1
[ -z "$(find "$WORK/Zeichnungen/$readonly_draft" -perm /222)" ] || fail "attrib +r did not make $readonly_draft read-only"
# Calls that a run makes at least four times (four drafts are saved): the crash comes at one of the first
# four of one of them.
calls=(Document:Save Document:Close Sheet:115 Sheet:106 TextBox:8228)
crash="${calls[RANDOM % ${#calls[@]}]}:$((RANDOM % 4))"
serve_with --crash "$crash"
journal=(--journal "$(windows journal.txt)" --backup "$(windows backup)")
batch "${journal[@]}" "${report[@]}"
[ "$status" -le 1 ] || fail "a crash at $crash ended the run with $status: $(cat "$WORK/batch.out")"
waitfor 10 gone "$served" || fail "EdgeSim.exe did not crash at $crash"
left=$(originals_or_exchanged "crash at $crash")
echo "$left" | grep -qx "$readonly_draft" || fail "the read-only draft was written"
[ "$(status_of "$readonly_draft")" != changed ] || fail "the read-only draft is reported changed"
for draft in $left; do
  [ "$draft" = "$readonly_draft" ] || [ "$(status_of "$draft")" = failed ] ||
    fail "$draft is unchanged but not failed after a crash at $crash: $(report_of "$draft")"
done
# Backups are the originals, below the drive of their path.
drive_folder=$(windows Zeichnungen | sed 's/^\(.\):/\1/; s/\\/\//g')
for draft in "${drafts[@]}"; do
  [ "$(status_of "$draft")" = changed ] || continue
  same "$WORK/backup/$drive_folder/$draft" "$DEMO/Zeichnungen/$draft" ||
    fail "no backup of $draft equal to its original in backup/$drive_folder"
done
end_applications

batch "${journal[@]}" --retry-failed "${report[@]}"
[ "$status" -le 1 ] || fail "the rerun of the failed drafts ended with $status: $(cat "$WORK/batch.out")"
[ "$(originals_or_exchanged rerun)" = "$readonly_draft" ] || fail "the rerun left drafts undone"
before=$(cd "$WORK" && find Zeichnungen -type f -printf '%p %T@\n' | sort)
end_applications
batch "${journal[@]}" "${report[@]}"
[ "$(cd "$WORK" && find Zeichnungen -type f -printf '%p %T@\n' | sort)" = "$before" ] ||
  fail "the second rerun wrote a draft"
[ "$(tr -d '\r' <"$WORK/report.csv" | grep -c ',changed,')" -eq 0 ] || fail "the second rerun changed drafts"
"$WINE" cmd /c attrib -r "$(windows "Zeichnungen/$readonly_draft")" >/dev/null 2>&1
end_applications

# Every application COM starts crashes at its first save: three restarts in a row without a draft done.
fresh_drafts
register --crash Document:Save
batch "${report[@]}"
[ "$status" -eq 3 ] || fail "three losses in a row ended the run with $status: $(cat "$WORK/batch.out")"
grep -q '3 times in a row' "$WORK/batch.out" || fail "no word of the losses: $(cat "$WORK/batch.out")"
[ "$(originals_or_exchanged "three losses" | wc -w)" -eq ${#drafts[@]} ] || fail "a draft was written"
end_applications

# Every save writes a wrong sheet: the check after the save finds it and puts the backup back.
fresh_drafts
register --corrupt-save
batch --verify --backup "$(windows backup)" "${report[@]}"
[ "$status" -eq 1 ] || fail "wrong saves ended the run with $status: $(cat "$WORK/batch.out")"
[ "$(originals_or_exchanged "wrong saves" | wc -w)" -eq ${#drafts[@]} ] || fail "a wrong save was kept"
for draft in "${drafts[@]}"; do
  report_of "$draft" | grep -q 'check after the save:.*was put back' ||
    fail "the report of $draft: $(report_of "$draft")"
done
echo "batch safety test passed"
