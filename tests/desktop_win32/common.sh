# Shared by the Windows desktop tests: a Wine prefix of the test's own, a virtual display, waiting.
# Sourced with WINE (the wine program) and WORK (the test's folder, made fresh) set. A test that misses a
# tool exits 77, which ctest counts as skipped.

skip() {
  echo "skipped: $*"
  exit 77
}

need_tools() {
  for tool in "$@"; do
    command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed (tools/install-deps.sh windows)"
  done
}

# waitfor SECONDS COMMAND...: true once COMMAND succeeds, false when the time is up.
waitfor() {
  local seconds=$1
  shift
  local end=$((SECONDS + seconds))
  until "$@" >/dev/null 2>&1; do
    [ "$SECONDS" -lt "$end" ] || return 1
    sleep 0.5
  done
}

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

# A fresh prefix in $WORK/prefix (null display driver unless a display is up), quiet, without Mono and
# Gecko prompts.
make_prefix() {
  export WINEPREFIX="$WORK/prefix" WINEARCH=win64 WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  "$WINE" wineboot --init >/dev/null 2>&1
  if [ -z "${DISPLAY:-}" ]; then
    "$WINE" reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1
  fi
  wineserver -w
}

# A virtual display of the test's own: a number that no other server holds; -noreset, since a server that
# resets when its last client goes turns away a program that connects just then.
start_display() {
  local number
  for number in $(seq $((100 + $$ % 400)) $((150 + $$ % 400))); do
    [ -e "/tmp/.X$number-lock" ] && continue
    Xvfb ":$number" -screen 0 800x600x24 -nolisten tcp -noreset >"$WORK/xvfb.out" 2>&1 &
    DISPLAY_PID=$!
    if waitfor 10 test -e "/tmp/.X11-unix/X$number"; then
      export DISPLAY=":$number"
      return 0
    fi
    kill "$DISPLAY_PID" 2>/dev/null || true
  done
  fail "no display could be started"
}

# Ends what the test started in the prefix and on the display.
finish() {
  [ -n "${WINEPREFIX:-}" ] && wineserver -k 2>/dev/null || true
  [ -n "${DISPLAY_PID:-}" ] && kill "$DISPLAY_PID" 2>/dev/null || true
  return 0
}

# The Windows form of a path on this machine (Wine's Z: drive).
windows_path() {
  "$WINE" winepath -w "$1" 2>/dev/null | tr -d '\r'
}

settings_key='HKCU\Software\VB and VBA Program Settings\Sorvane\PathAndTemplate'

# SorvaneBatch.exe and EdgeSim.exe with their configuration folder (its folder list empty) in $WORK/app
# and the demo's template in $WORK; sets `drafts` (the demo's drafts below Zeichnungen), `template` and
# `tree` (Zeichnungen and all below) in the Windows form. Needs BIN and DEMO.
install_batch() {
  cp "$BIN/SorvaneBatch.exe" "$BIN/EdgeSim.exe" "$WORK/app/"
  cp -r "$BIN/Kavrel_V100" "$WORK/app/"
  cp -r "$DEMO/Vorlagen" "$WORK/"
  printf '[Folder]\r\n' >"$WORK/app/Kavrel_V100/Sorvane.ini"
  drafts=(Welle.dft Flansch.dft Sonderteil.dft Baugruppe/Gehaeuse.dft Baugruppe/Deckel.dft)
  template=$(windows_path "$WORK/Vorlagen/Normal.dft")
  tree="$(windows_path "$WORK/Zeichnungen")\\*"
}

# wine_edgesim ARGUMENTS...: the EdgeSim.exe that install_batch put in $WORK/app, given a minute at most.
wine_edgesim() { timeout 60 "$WINE" "$WORK/app/EdgeSim.exe" "$@"; }
# register [SERVE OPTIONS...]: what COM starts EdgeSim.exe with from now on.
register() { wine_edgesim register --all-users -- "$@" >/dev/null || fail "EdgeSim cannot be registered"; }

# A fresh $WORK for a test of SorvaneBatch.exe through COM: a prefix of its own, install_batch's programs,
# EdgeSim.exe registered (and unregistered, the prefix ended, on exit); sets `work_folder` for `win`.
start_batch_test() {
  rm -rf "$WORK" && mkdir -p "$WORK/app"
  trap 'wine_edgesim unregister --all-users >/dev/null 2>&1 || true; finish' EXIT
  make_prefix
  install_batch
  register
  work_folder=$(windows_path "$WORK")
}

# win RELATIVE: the Windows form of a path below $WORK, after start_batch_test (built here: winepath would
# print it in a locale of its own).
win() { printf '%s\\%s' "$work_folder" "${1//\//\\}"; }
