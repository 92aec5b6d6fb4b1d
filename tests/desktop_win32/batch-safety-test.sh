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
source "$(dirname "$0")/batch-guards.sh"
seed=${SEED:-$RANDOM}
RANDOM=$seed
echo "seed $seed (SEED=$seed repeats this run)"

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
"$WINE" cmd /c attrib +r "$(win "Zeichnungen/$readonly_draft")" >/dev/null 2>&1
[ -z "$(find "$WORK/Zeichnungen/$readonly_draft" -perm /222)" ] || fail "attrib +r did not make $readonly_draft read-only"
# Calls that a run makes at least four times (four drafts are saved): the crash comes at one of the first
# four of one of them.
calls=(Document:Save Document:Close Sheet:115 Sheet:106 TextBox:8228)
crash="${calls[RANDOM % ${#calls[@]}]}:$((RANDOM % 4))"
serve_with --crash "$crash"
journal=(--journal "$(win journal.txt)" --backup "$(win backup)")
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
"$WINE" cmd /c attrib -r "$(win "Zeichnungen/$readonly_draft")" >/dev/null 2>&1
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
batch --verify --backup "$(win backup)" "${report[@]}"
[ "$status" -eq 1 ] || fail "wrong saves ended the run with $status: $(cat "$WORK/batch.out")"
[ "$(originals_or_exchanged "wrong saves" | wc -w)" -eq ${#drafts[@]} ] || fail "a wrong save was kept"
for draft in "${drafts[@]}"; do
  report_of "$draft" | grep -q 'check after the save:.*was put back' ||
    fail "the report of $draft: $(report_of "$draft")"
done
echo "batch safety test passed"
