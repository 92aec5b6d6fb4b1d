#!/usr/bin/env bash
# The demo package under Wine from a fresh prefix: demo.cmd registers EdgeSim, starts it with a demo
# draft open and starts Sorvane; when Sorvane closes, EdgeSim ends and its registration is gone.
#   demo-test.sh WINE DEMO_ZIP WORK
set -euo pipefail
WINE=$1 ZIP=$2 WORK=$3
source "$(dirname "$0")/common.sh"
need_tools "$WINE" wineserver unzip
[ -f "$ZIP" ] || fail "no demo package at $ZIP (cpack -G ZIP -D SORVANE_PACKAGE=demo)"
rm -rf "$WORK" && mkdir -p "$WORK"
trap finish EXIT
make_prefix
unzip -q "$ZIP" -d "$WORK/unpacked"
demo=$(echo "$WORK"/unpacked/*)
edgesim="$demo/EdgeSim.exe"

"$WINE" cmd /c "$(windows_path "$demo/demo.cmd")" >"$WORK/demo.out" 2>&1 &
script=$!
# EdgeSim answers through COM with the demo draft open, and Sorvane runs beside it.
waitfor 60 sh -c "'$WINE' '$edgesim' list | grep -q Deckel.dft" || fail "EdgeSim does not run: $(cat "$WORK/demo.out")"
waitfor 90 timeout 20 "$WINE" taskkill /im Sorvane_V100.exe || fail "Sorvane does not run: $(cat "$WORK/demo.out")"
waitfor 60 sh -c "! kill -0 $script" || fail "demo.cmd does not end after Sorvane: $(cat "$WORK/demo.out")"
wait "$script" || fail "demo.cmd ended with status $?: $(cat "$WORK/demo.out")"

grep -q "Zeichnungen\\\\\\*" "$demo/Kavrel_V100/Sorvane.ini" || fail "no batch folder in $(cat "$demo/Kavrel_V100/Sorvane.ini")"
grep -q "Rahmen A0" "$demo/Kavrel_V100/Sorvane.ini" || fail "no sheet-name map"
"$WINE" reg query "$settings_key" /v LastPath | grep -q 'Vorlagen\\' || fail "no template folder remembered"
! "$WINE" reg query 'HKCR\SolidEdge.Application' >/dev/null 2>&1 || fail "EdgeSim is still registered"
! "$WINE" "$edgesim" list >/dev/null 2>&1 || fail "EdgeSim still runs"
echo "demo test passed"
