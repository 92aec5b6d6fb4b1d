#!/usr/bin/env bash
# tools/install-deps.sh against a package manager that is busy: every apt-get call waits for its lock
# instead of failing at once. dpkg-query, apt-get and sudo are stand-ins that record their calls.
set -euo pipefail
script="$1"
fake=$(mktemp -d)
trap 'rm -rf "$fake"' EXIT
cat > "$fake/dpkg-query" <<'END'
#!/bin/sh
exit 1
END
cat > "$fake/apt-get" <<'END'
#!/bin/sh
echo "$*" >> "$CALLS"
END
cat > "$fake/sudo" <<'END'
#!/bin/sh
exec "$@"
END
chmod +x "$fake"/*
export CALLS="$fake/calls"
PATH="$fake:$PATH" bash "$script" > /dev/null
[ "$(wc -l < "$CALLS")" -eq 2 ] || { echo "expected update and install, got:"; cat "$CALLS"; exit 1; }
while read -r line; do
  case "$line" in
    *"-o DPkg::Lock::Timeout="[1-9]*) ;;
    *) echo "apt-get without a lock timeout: $line"; exit 1 ;;
  esac
done < "$CALLS"
echo "every apt-get call waits for the lock"
