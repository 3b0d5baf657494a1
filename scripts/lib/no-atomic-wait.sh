#!/usr/bin/env bash
# Fails when a Windows image of the given build folders holds C++20 atomic
# wait/notify, a semaphore, a latch or a barrier. MinGW's runtime has no
# platform wait for them: its fallback signals without taking the lock its
# waiters sleep under, so a wake-up can be lost and a thread sleeps for good.
#   no-atomic-wait.sh BUILD_DIR...
set -euo pipefail
pattern='__waiter_pool|__atomic_semaphore|__platform_semaphore|counting_semaphore|std::latch|std::barrier'
checked=0 status=0
for dir in "$@"; do
  while IFS= read -r -d '' image; do
    case "$(file -b "$image")" in
      *PE32+*) nm=x86_64-w64-mingw32-nm ;;
      *PE32*) nm=i686-w64-mingw32-nm ;;
      *) continue ;;
    esac
    symbols="$("$nm" -C "$image")" || { echo "cannot read the symbols of $image"; status=1; continue; }
    [ -n "$symbols" ] || { echo "$image has no symbol table to check"; status=1; continue; }
    if found="$(grep -E "$pattern" <<<"$symbols")"; then
      echo "$image uses atomic wait, a semaphore, a latch or a barrier:"
      sed 's/^/    /' <<<"$found" | head -5
      status=1
    fi
    checked=$((checked + 1))
  done < <(find "$dir" -name '*.exe' -type f -print0)
done
[ "$checked" -gt 0 ] || { echo "no Windows image found in $*"; exit 1; }
[ "$status" = 0 ] && echo "$checked Windows images checked: no atomic wait, semaphore, latch or barrier"
exit "$status"
