#!/usr/bin/env bash
# Checks that the Windows executables of a build are PE32+ x86-64 programs that need no DLL beyond
# Windows' own: tools/check-windows-executables.sh BUILD_DIR
set -euo pipefail
bin="${1:?usage: $0 BUILD_DIR}/bin"
# DLLs that every Windows has (the system's and the C runtime that ships with it).
system_dlls='^(kernel32|user32|gdi32|advapi32|shell32|ole32|oleaut32|comctl32|comdlg32|mpr|msvcrt|ws2_32|rpcrt4|shlwapi|uxtheme|version|bcrypt|ucrtbase|api-ms-win-[a-z0-9-]+)\.dll$'
status=0
checked=0
for exe in "$bin"/EdgeSim.exe "$bin"/Sorvane_V*.exe "$bin"/SorvaneBatch.exe; do
  [ -f "$exe" ] || continue
  checked=$((checked + 1))
  if ! file -b "$exe" | grep -q '^PE32+ executable.*x86-64'; then
    echo "$exe: not a PE32+ x86-64 executable: $(file -b "$exe")" >&2
    status=1
  fi
  while read -r dll; do
    if ! echo "$dll" | tr 'A-Z' 'a-z' | grep -Eq "$system_dlls"; then
      echo "$exe: needs $dll, which Windows does not have" >&2
      status=1
    fi
  done < <(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p')
done
[ "$checked" -gt 0 ] || { echo "no EdgeSim.exe or Sorvane_V*.exe in $bin" >&2; exit 1; }
exit $status
