# Shared by the tests of SorvaneBatch.exe's guards under Wine: sourced with WINE, BIN, DEMO and WORK set,
# it makes the prefix, installs SorvaneBatch.exe with EdgeSim.exe, defines the steps of the tests and
# keeps what a run without faults makes of every draft in $WORK/exchanged (and its time in $clean_took).
need_tools "$WINE" wineserver
start_batch_test

# batch ARGUMENTS...: runs SorvaneBatch.exe, its status in $status and its run time (s) in $took.
batch() {
  local begin=$SECONDS
  status=0
  timeout 240 "$WINE" "$WORK/app/SorvaneBatch.exe" --quiet --by-form --template "$template" "$@" "$tree" \
    >"$WORK/batch.out" 2>&1 || status=$?
  took=$((SECONDS - begin))
}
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
report_of() { tr -d '\r' <"$WORK/report.csv" | grep -F "$(win "Zeichnungen/$1")," || true; }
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
report=(--report "$(win report.csv)")
# Backups of a draft are below the folder of its drive: backup/Z/tmp/...
drive_folder=$(win Zeichnungen | sed 's/^\(.\):/\1/; s/\\/\//g')

# What a run without faults makes of every draft, and how long it takes.
fresh_drafts
batch "${report[@]}"
[ "$status" -eq 0 ] || fail "the clean run ended with $status: $(cat "$WORK/batch.out")"
clean_took=$took
cp -r "$WORK/Zeichnungen" "$WORK/exchanged"
for draft in "${drafts[@]}"; do
  ! same "$WORK/exchanged/$draft" "$DEMO/Zeichnungen/$draft" || fail "the clean run left $draft unchanged"
done
end_applications
