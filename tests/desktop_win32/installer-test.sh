#!/usr/bin/env bash
# The installer under Wine in a fresh prefix: /S installs into the user's programs folder with a
# Start-menu entry, the installed program starts (and closes, saving its settings), and the uninstaller
# removes everything it installed but the user's Sorvane.ini.
#   installer-test.sh WINE INSTALLER WORK
set -euo pipefail
WINE=$1 INSTALLER=$2 WORK=$3
source "$(dirname "$0")/common.sh"
need_tools "$WINE" wineserver
[ -f "$INSTALLER" ] || fail "no installer at $INSTALLER (cpack -G NSIS)"
rm -rf "$WORK" && mkdir -p "$WORK"
trap finish EXIT
make_prefix

"$WINE" "$INSTALLER" /S || fail "the installer failed"
wineserver -w
user="$WINEPREFIX/drive_c/users/$(id -un)"
installed="$user/AppData/Local/Programs/Sorvane"
menu="$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Sorvane"
expected="Kavrel_V100/NLS/de_DE.txt Kavrel_V100/NLS/en_US.txt Kavrel_V100/Properties.txt Kavrel_V100/Sorvane.ini SorvaneBatch.exe Sorvane_V100.exe Uninstall.exe"
[ "$(cd "$installed" && find . -type f | sed 's|^\./||' | sort | tr '\n' ' ')" = "$expected " ] ||
  fail "installed: $(cd "$installed" && find . -type f)"
[ -f "$menu/Sorvane.lnk" ] || fail "no Start-menu entry"
"$WINE" reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Sorvane' >/dev/null ||
  fail "no entry among the installed programs"

# The installed program starts; asked to close (as the title bar's close does), it saves its settings.
"$WINE" "$installed/Sorvane_V100.exe" >"$WORK/sorvane.out" 2>&1 &
program=$!
waitfor 90 timeout 20 "$WINE" taskkill /im Sorvane_V100.exe || fail "the installed program does not run"
# A close that arrives while the program is still loading its window can be lost: ask again, bounded.
closed() { ! kill -0 "$program" 2>/dev/null; }
for attempt in 1 2 3 4; do
  waitfor 20 closed && break
  timeout 20 "$WINE" taskkill /im Sorvane_V100.exe >/dev/null 2>&1 || true
done
closed || fail "the installed program does not close"
wait "$program" || fail "the installed program ended with status $?"
"$WINE" reg query "$settings_key" /v NormalTemplate | grep -q "Normal.dft" || fail "no settings saved"

echo "; changed by the user" >>"$installed/Kavrel_V100/Sorvane.ini"
"$WINE" "$installed/Uninstall.exe" /S
wineserver -w  # the uninstaller runs on from a copy of itself
[ "$(cd "$installed" && find . | sort | tr '\n' ' ')" = ". ./Kavrel_V100 ./Kavrel_V100/Sorvane.ini " ] ||
  fail "left after uninstalling: $(cd "$installed" && find .)"
grep -q "changed by the user" "$installed/Kavrel_V100/Sorvane.ini" || fail "Sorvane.ini was replaced"
[ ! -e "$menu" ] || fail "the Start-menu entry is left"
! "$WINE" reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Sorvane' >/dev/null 2>&1 ||
  fail "the entry among the installed programs is left"
echo "installer test passed"
