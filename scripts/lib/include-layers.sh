#!/usr/bin/env bash
# The source folders include one another in one direction only: no folder
# includes one that, directly or through others, includes it. Fails naming the
# loop (tsort's report) and the includes that make it.
set -euo pipefail
cd "$(dirname "$0")/../.."
folders=(platform vision settings engine game gamesim app ui sim simrun win32)
is_folder() { local f; for f in "${folders[@]}"; do [ "$f" = "$1" ] && return 0; done; return 1; }

edges=""
for d in "${folders[@]}"; do
  [ -d "$d" ] || { echo "include-layers: no folder $d" >&2; exit 1; }
  for used in $(grep -rhoE '^#include "[a-z0-9_]+/' "$d" --include='*.h' --include='*.cpp' --include='*.rc' |
                sed -E 's/^#include "([a-z0-9_]+)\//\1/' | sort -u); do
    [ "$used" != "$d" ] && is_folder "$used" && edges+="$used $d"$'\n'
  done
done
[ -n "$edges" ] || { echo "include-layers: found no includes between folders" >&2; exit 1; }
if ! order="$(printf '%s' "$edges" | tsort 2>&1)"; then
  echo "include-layers: the folders include one another in a loop:" >&2
  printf '%s\n' "$order" | grep -v '^[a-z0-9_]*$' >&2 || true
  exit 1
fi
echo "include-layers: $(printf '%s' "$edges" | wc -l) folder dependencies, one way: $(echo $order)"
