#!/usr/bin/env bash
# The backups of SorvaneBatch.exe under Wine against EdgeSim.exe through COM: drafts edited since an
# earlier run's backups get back only the bytes the run found (a wrong save, a crash after the save),
# dated as they were, from a copy beside the older backup, which is kept; links in the backup folder lead
# nothing anywhere; a draft of a 250-character name backs up.
#   batch-backup-test.sh WINE BIN_DIR TEMPLATE_AND_DRAFTS_DIR WORK
set -euo pipefail
WINE=$1 BIN=$2 DEMO=$3 WORK=$4
source "$(dirname "$0")/common.sh"
source "$(dirname "$0")/batch-guards.sh"

backup_of() { echo "$WORK/backup/$drive_folder/$1"; }
second_copy_of() { echo "$WORK/backup/$drive_folder/${1%.dft}.2.dft"; }
# The user's work after the first run: a text of a working sheet changed, the draft dated long ago.
edit_drafts() {
  rm -rf "$WORK/edited" && mkdir -p "$WORK/edited/Baugruppe"
  local draft
  for draft in "${drafts[@]}"; do
    sed -i '0,/"text": "/s//"text": "bearbeitet /' "$WORK/Zeichnungen/$draft"
    touch -d '2020-01-02 03:04:05' "$WORK/Zeichnungen/$draft"
    cp -p "$WORK/Zeichnungen/$draft" "$WORK/edited/$draft"
  done
}
# A second run over drafts edited since a first run backed them up (its saves refused): a wrong save, and
# a crash after the first save, put back the bytes this run found, with their date, from this run's copy
# beside the older backup, which stays the original; report and journal name that copy.
for fault in corrupt-save crash; do
  fresh_drafts
  register --fail Document:Save
  batch --backup "$(win backup)" "${report[@]}"
  [ "$status" -eq 1 ] || fail "the first run with refused saves ended with $status: $(cat "$WORK/batch.out")"
  end_applications
  edit_drafts
  if [ "$fault" = crash ]; then
    register
    # With --verify each draft is read (opened and closed) before the exchange: the second close is the
    # one after the save.
    serve_with --crash Document:Close:1
  else
    register --corrupt-save
  fi
  batch --verify --backup "$(win backup)" --journal "$(win journal.txt)" "${report[@]}"
  [ "$status" -eq 1 ] || fail "the second run ($fault) ended with $status: $(cat "$WORK/batch.out")"
  put_back=0
  for draft in "${drafts[@]}"; do
    same "$(backup_of "$draft")" "$DEMO/Zeichnungen/$draft" || fail "the older backup of $draft was changed ($fault)"
    copy=$(second_copy_of "$draft")
    same "$copy" "$WORK/edited/$draft" || fail "no copy of the edited $draft beside its backup ($fault)"
    copy=$(windows_path "$copy")
    report_of "$draft" | grep -qF "backup $copy" || fail "the report does not name $copy: $(report_of "$draft")"
    grep -qF "\"backup\":\"${copy//\\/\\\\}\"" "$WORK/journal.txt" || fail "the journal does not name $copy"
    [ "$(status_of "$draft")" = failed ] || continue
    put_back=$((put_back + 1))
    report_of "$draft" | grep -qF "the backup $copy was put back" || fail "the report of $draft: $(report_of "$draft")"
    same "$WORK/Zeichnungen/$draft" "$WORK/edited/$draft" || fail "$draft is not as the second run found it ($fault)"
    [ "$(stat -c %Y "$WORK/Zeichnungen/$draft")" = "$(stat -c %Y "$WORK/edited/$draft")" ] ||
      fail "$draft was put back with another date ($fault)"
  done
  [ "$put_back" -ge 1 ] || fail "nothing was put back ($fault): $(cat "$WORK/batch.out")"
  end_applications
done

# Links made from the Linux side at a backup's place and at the old temporary name lead nothing there
# (Wine shows a link to a file as that file: the backup goes beside it); a draft of a 250-character name
# backs up and is exchanged.
fresh_drafts
register
long=$(printf 'W%.0s' {1..246}).dft
mv "$WORK/Zeichnungen/Welle.dft" "$WORK/Zeichnungen/$long"
mkdir -p "$(dirname "$(backup_of Flansch.dft)")"
echo "the administrator's file" >"$WORK/victim"
ln -s "$WORK/victim" "$(backup_of Sonderteil.dft)"
ln -s "$WORK/victim" "$(backup_of Flansch.dft).partial"
batch --backup "$(win backup)" "${report[@]}"
[ "$status" -le 1 ] || fail "the run with links ended with $status: $(cat "$WORK/batch.out")"
[ "$(cat "$WORK/victim")" = "the administrator's file" ] || fail "a backup was written through a link"
same "$(backup_of Flansch.dft)" "$DEMO/Zeichnungen/Flansch.dft" || fail "no backup of Flansch.dft"
same "$WORK/Zeichnungen/Flansch.dft" "$WORK/exchanged/Flansch.dft" || fail "Flansch.dft was not exchanged"
same "$(backup_of "$long")" "$DEMO/Zeichnungen/Welle.dft" || fail "no backup of the 250-character name"
same "$WORK/Zeichnungen/$long" "$WORK/exchanged/Welle.dft" || fail "the 250-character name was not exchanged"
if [ "$(status_of Sonderteil.dft)" = failed ]; then
  same "$WORK/Zeichnungen/Sonderteil.dft" "$DEMO/Zeichnungen/Sonderteil.dft" || fail "Sonderteil.dft was changed"
else
  same "$(second_copy_of Sonderteil.dft)" "$DEMO/Zeichnungen/Sonderteil.dft" || fail "no backup of Sonderteil.dft"
fi
echo "batch backup test passed"
