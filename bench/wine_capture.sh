#!/usr/bin/env bash
# The CPU one screen copy costs under Wine: the program's way (bands of rows
# into a 32-bit surface) beside one BitBlt of the whole rectangle into a
# 24-bit section, on an otherwise idle virtual screen.
#   bench/wine_capture.sh WINDOWS_BUILD_DIR [WIDTH HEIGHT [COPIES]]
set -euo pipefail
HERE="$(cd "$(dirname "$0")" && pwd)"
WIN_BUILD="$(cd "$1" && pwd)"
shift
EXE="$WIN_BUILD/tools/corvo-capture-cost/corvo-capture-cost.exe"
[ -f "$EXE" ] || { echo "wine_capture: missing $EXE" >&2; exit 1; }
export CORVO_WINEPREFIX="${CORVO_LOAD_WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/spinmark-corvo/load-wineprefix}"
export WINE_DISPLAY_NUM="${CORVO_LOAD_DISPLAY_NUM:-95}"
. "$HERE/../scripts/lib/wine-env.sh"
trap wine_env_down EXIT
wine_env_up
"$WINE_RUN" "$EXE" "$@" </dev/null | tr -d '\r'
