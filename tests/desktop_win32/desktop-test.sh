#!/usr/bin/env bash
# Sorvane_V100.exe on a virtual display under Wine with a registered EdgeSim.exe: Batch clicked and
# confirmed, the end of the run waited for in the log, every changed draft checked with EdgeSim.exe show;
# then Start on the draft active in EdgeSim, checked the same way. Screenshots stay in ARTIFACTS.
#   desktop-test.sh WINE BIN_DIR TEMPLATE_AND_DRAFTS_DIR ARTIFACTS WORK
set -euo pipefail
WINE=$1 BIN=$2 DEMO=$3 ARTIFACTS=$4 WORK=$5
source "$(dirname "$0")/common.sh"
need_tools "$WINE" wineserver Xvfb xdotool import
rm -rf "$WORK" && mkdir -p "$WORK/app" "$ARTIFACTS"
trap 'wine_edgesim unregister --all-users >/dev/null 2>&1 || true; finish' EXIT
start_display
make_prefix

cp "$BIN/Sorvane_V100.exe" "$BIN/EdgeSim.exe" "$WORK/app/"
cp -r "$BIN/Kavrel_V100" "$WORK/app/"
cp -r "$DEMO/Vorlagen" "$DEMO/Zeichnungen" "$WORK/"
mkdir -p "$WORK/Interaktiv" && cp "$DEMO/Zeichnungen/Welle.dft" "$WORK/Interaktiv/"
printf '[Folder]\r\n%s\\*\r\n' "$(windows_path "$WORK/Zeichnungen")" >"$WORK/app/Kavrel_V100/Sorvane.ini"
"$WINE" reg add "$settings_key" /v LastPath /d "$(windows_path "$WORK/Vorlagen")\\" /f >/dev/null
"$WINE" reg add "$settings_key" /v ExchangeBy /d 1 /f >/dev/null
template_bytes=$(sha256sum <"$WORK/Vorlagen/Normal.dft")

wine_edgesim() { "$WINE" "$WORK/app/EdgeSim.exe" "$@"; }
wine_edgesim register --all-users >/dev/null || fail "EdgeSim cannot be registered"
# Open: a draft of the batch folder, and the draft of the interactive run, which stays active.
wine_edgesim serve --open "$(windows_path "$WORK/Zeichnungen/Baugruppe/Deckel.dft")" \
  --open "$(windows_path "$WORK/Interaktiv/Welle.dft")" >"$WORK/edgesim.out" 2>&1 &
waitfor 60 wine_edgesim list || fail "EdgeSim does not answer: $(cat "$WORK/edgesim.out")"

"$WINE" "$WORK/app/Sorvane_V100.exe" >"$WORK/sorvane.out" 2>&1 &
window() { xdotool search --onlyvisible --name "$1" | head -1; }
waitfor 60 sh -c "xdotool search --onlyvisible --name '^Sorvane  ' | grep -q ." || fail "no Sorvane window"
main=$(window '^Sorvane  ')
click() {  # at a point of the window's client area, in pixels
  xdotool mousemove --sync --window "$main" "$1" "$2" click 1
}
log=""
run_ends() {  # the log holds the end line of run number $1
  log=$(find "$WINEPREFIX/drive_c/users" -name Sorvane.log 2>/dev/null | head -1)
  [ -n "$log" ] && [ "$(grep -c "Ende des Laufs" "$log")" -ge "$1" ]
}
confirm_box() {
  waitfor 30 sh -c "xdotool search --onlyvisible --name '^Sorvane\$' | grep -q ." || {
    import -display "$DISPLAY" -window root "$ARTIFACTS/desktop-win32-no-confirmation.png" || true
    fail "no confirmation box"
  }
  window '^Sorvane$'
}
expect_exchanged() {  # the draft records the template, as an exchanged draft does
  wine_edgesim show "$(windows_path "$1")" | tr -d '\r' >"$WORK/show.txt"
  grep -q '"Template" (id 7) = ".*Normal.dft"' "$WORK/show.txt" || fail "$1 is not exchanged: $(cat "$WORK/show.txt")"
}

# Batch (cmdAuto), confirmed with OK, the default button of its box.
click 48 336
box=$(confirm_box)
xdotool windowfocus --sync "$box" key Return
waitfor 120 run_ends 1 || fail "the batch run does not end: $(cat "$log" 2>/dev/null)"
sleep 1
import -display "$DISPLAY" -window root "$ARTIFACTS/desktop-win32-batch-run.png"
for draft in Welle.dft Flansch.dft Sonderteil.dft Baugruppe/Gehaeuse.dft Baugruppe/Deckel.dft; do
  expect_exchanged "$WORK/Zeichnungen/$draft"
done

# Start (cmdStart) on the draft active in EdgeSim; its box's default is Cancel, so OK is pressed.
click 364 336
box=$(confirm_box)
xdotool windowfocus --sync "$box" key shift+Tab space
waitfor 120 run_ends 2 || fail "the interactive run does not end: $(cat "$log")"
sleep 1
import -display "$DISPLAY" -window root "$ARTIFACTS/desktop-win32-start-run.png"
wine_edgesim save >/dev/null  # the interactive run leaves the draft changed and unsaved
expect_exchanged "$WORK/Interaktiv/Welle.dft"

[ "$(sha256sum <"$WORK/Vorlagen/Normal.dft")" = "$template_bytes" ] || fail "the run wrote the template"
click 140 336  # cmdCancel
waitfor 30 sh -c "! '$WINE' taskkill /im Sorvane_V100.exe" || fail "Sorvane does not close"
wine_edgesim quit >/dev/null 2>&1 || true
echo "desktop test passed"
