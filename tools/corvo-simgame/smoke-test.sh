#!/usr/bin/env bash
# Smoke check of corvo-simgame under Wine: start it on a private X screen and
# Wine prefix, click PLAY as a person would, and check that the record file
# says a game started; then close it with Alt+F4 and check it ended cleanly.
#   tools/corvo-simgame/smoke-test.sh [corvo-simgame.exe] [screenshot.png]
# SIMGAME_DISPLAY_NUM (default 95) and SIMGAME_WINEPREFIX pick the screen and
# prefix; both are this check's own, so it can run beside the Wine tests.
# SIMGAME_SCALE (default 1; up to 1.5 the button is on the 1280 x 1024 screen)
# is the display scaling the game draws at. The prefix's screen gets
# SIMGAME_LOGPIXELS pixels per inch (default 96); when it is given, the game's
# window must report it to GetDpiForWindow, as asked with corvo-probe (beside
# the game in the build).
set -euo pipefail
HERE="$(cd "$(dirname "$0")" && pwd)"
ROOT="$(cd "$HERE/../.." && pwd)"
EXE="${1:-/tmp/simgame-win64/tools/corvo-simgame/corvo-simgame.exe}"
SHOT="${2:-/tmp/simgame-smoke.png}"
SCALE="${SIMGAME_SCALE:-1}"
LOGPIXELS="${SIMGAME_LOGPIXELS:-}"
SCREEN_DPI="${LOGPIXELS:-96}"
PROBE="$(dirname "$EXE")/../corvo-probe/corvo-probe.exe"
TITLE="Spinmark - Play Free Online Games"
AT_X=20 AT_Y=20
# The left end of PLAY is the start screen's anchor, page (386, 440); the
# page area begins at (2, 100) CSS pixels in the window, and CSS pixels are
# SCALE screen pixels (edges rounded, page points floored).
PLAY_X=$(awk -v a=$AT_X -v s="$SCALE" 'BEGIN { printf "%d", a + int(2 * s + 0.5) + int(420 * s) }')
PLAY_Y=$(awk -v a=$AT_Y -v s="$SCALE" 'BEGIN { printf "%d", a + int(100 * s + 0.5) + int(440 * s) }')

fail() { echo "simgame smoke: FAIL: $*" >&2; exit 1; }
for tool in Xvfb xdotool import wineserver; do
  command -v "$tool" >/dev/null || fail "$tool is not installed"
done
[ -f "$EXE" ] || fail "no $EXE (build the target corvo-simgame first)"
[ -z "$LOGPIXELS" ] || [ -f "$PROBE" ] || fail "no $PROBE (build the target corvo-probe first)"

export CORVO_WINEPREFIX="${SIMGAME_WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/spinmark-corvo/simgame-wineprefix}"
export WINE_DISPLAY_NUM="${SIMGAME_DISPLAY_NUM:-95}"
export WINE_LOGPIXELS="$SCREEN_DPI"  # wine-env.sh sets the prefix's screen up for it
unset CORVO_USE_DISPLAY
. "$ROOT/scripts/lib/wine-env.sh"

WORK="$(mktemp -d /tmp/simgame-smoke.XXXXXX)"
RECORD="$WORK/record.txt"
host_pid=""
teardown() {
  [ -n "$host_pid" ] && kill "$host_pid" 2>/dev/null || true
  wine_env_down
  rm -rf "$WORK"
}
trap teardown EXIT

# Polls for up to $1 tenths of a second until the command succeeds.
wait_for() { local n="$1"; shift; for _ in $(seq "$n"); do "$@" && return 0; sleep 0.1; done; return 1; }
has() { grep -qx "$1" "$RECORD" 2>/dev/null; }
# Gone or a zombie: it has exited, and `wait` collects its status.
host_exited() { local s; s="$(ps -o stat= -p "$host_pid" 2>/dev/null || true)"; [ -z "$s" ] || [ "${s#Z}" != "$s" ]; }

wine_env_up
"$WINE_RUN" "$EXE" --seed 1 --at "$AT_X" "$AT_Y" --scale "$SCALE" --record "Z:${RECORD//\//\\}" </dev/null >"$WORK/host.log" 2>&1 &
host_pid=$!
wait_for 300 has "games_started=0" || { cat "$WORK/host.log" >&2; fail "no fresh record from the host"; }
sleep 1  # the first paint
if [ -n "$LOGPIXELS" ]; then
  dpi="$("$WINE_RUN" "$PROBE" dpi "$TITLE" </dev/null 2>/dev/null | tr -d '\r')" || fail "corvo-probe could not read the window's DPI"
  [ "$dpi" = "$LOGPIXELS" ] || fail "the game's window reports $dpi pixels per inch, not $LOGPIXELS"
fi

xdotool mousemove "$PLAY_X" "$PLAY_Y" click 1
wait_for 100 has "games_started=1" || { cat "$RECORD" >&2; fail "PLAY did not start a game"; }
has "clicks=1" || { cat "$RECORD" >&2; fail "the record does not count the one click"; }
sleep 0.5  # the card is painted
DISPLAY=":$WINE_DISPLAY_NUM" import -window root "$SHOT"

xdotool key alt+F4
rc=0
wait_for 100 host_exited || fail "Alt+F4 did not close the host"
wait "$host_pid" || rc=$?
host_pid=""
[ "$rc" = 0 ] || fail "the host exited with $rc"
has "games_started=1" || fail "the record written on exit lost the game"
echo "simgame smoke: ok at scale $SCALE${LOGPIXELS:+, $LOGPIXELS DPI} (record: $(tr '\n' ' ' <"$RECORD" | cut -c1-120)...; screenshot $SHOT)"
