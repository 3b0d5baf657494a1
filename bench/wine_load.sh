#!/usr/bin/env bash
# The real program's load under Wine beside the simulated game: its own CPU
# time over MINUTES of monitoring, then over MINUTES of auto-play at speed 1,
# and its peak resident memory (the working set Windows would report).
#   bench/wine_load.sh WINDOWS_BUILD_DIR [MINUTES]    (default 10)
# Needs the Windows build the tests run on (scripts/test builds build/win64 on
# machines whose kernel runs no 32-bit code). Its own X display and prefix.
set -euo pipefail
HERE="$(cd "$(dirname "$0")" && pwd)"
WIN_BUILD="$(cd "$1" && pwd)"
MINUTES="${2:-10}"
OUT="$(mktemp -d)"

CORVO_EXE="$WIN_BUILD/win32/SpinmarkCorvo.exe"
GAME_EXE="$WIN_BUILD/tools/corvo-simgame/corvo-simgame.exe"
PROBE_EXE="$WIN_BUILD/tools/corvo-probe/corvo-probe.exe"
MAIN_TITLE="Spinmark Corvo 1.3 - Pogo version"

export CORVO_WINEPREFIX="${CORVO_LOAD_WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/spinmark-corvo/load-wineprefix}"
export WINE_DISPLAY_NUM="${CORVO_LOAD_DISPLAY_NUM:-95}"
. "$HERE/../scripts/lib/wine-env.sh"
. "$HERE/../scripts/lib/corvo-session.sh"

fail() { echo "wine_load: FAIL: $*" >&2; exit 1; }
for f in "$CORVO_EXE" "$GAME_EXE" "$PROBE_EXE"; do [ -f "$f" ] || fail "missing $f"; done
mkdir -p "$OUT/program"
cp "$CORVO_EXE" "$OUT/program/"
# Speed 1, and auto-play that goes on from game to game for the whole measurement.
printf '[SPEED]\r\nPlaySpeed:=1\r\n[AUTO-PLAY]\r\nAlwaysPlayAgain:=1\r\nPlayTime:=6\r\n' >"$OUT/program/Quillfern.ini"
RECORD="$OUT/game-record.txt"

game_pid="" corvo_pid=""
teardown() {
  for p in $corvo_pid $game_pid; do kill "$p" 2>/dev/null || true; done
  wine_env_down
  rm -rf "$OUT"
}
trap teardown EXIT

# User plus system time of the process, in clock ticks.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
hz="$(getconf CLK_TCK)"
# CPU time over wall time of one span, in percent of one core.
span() {
  local what="$1" seconds="$2" t0 t1 w0 w1
  t0="$(cpu_ticks "$corvo_pid")"; w0="$(date +%s.%N)"
  sleep "$seconds"
  t1="$(cpu_ticks "$corvo_pid")"; w1="$(date +%s.%N)"
  awk -v a="$t0" -v b="$t1" -v w0="$w0" -v w1="$w1" -v hz="$hz" -v what="$what" \
    'BEGIN { printf "  %-12s %6.2f %% of one core (%.1f s of CPU in %.0f s)\n", what, 100 * (b - a) / hz / (w1 - w0), (b - a) / hz, w1 - w0 }'
}

wine_env_up
start_game 11 "$OUT/game.log"
start_corvo "$OUT/program/SpinmarkCorvo.exe" "$OUT/corvo.log"
wait_for 600 activity_is "Monitoring game..." || fail "the game was not found"
sleep 5  # past start-up

echo "Spinmark Corvo under Wine, $MINUTES minutes each"
span monitoring $(( MINUTES * 60 ))
xy="$(probe rect "$MAIN_TITLE" 1003)" || fail "no AutoPlay button"
set -- $xy
xdotool mousemove $(( ($1 + $3) / 2 )) $(( ($2 + $4) / 2 )) click 1
sleep 5
finished_before="$(record games_finished)"
span auto-play $(( MINUTES * 60 ))
echo "  games finished meanwhile: $(( $(record games_finished) - finished_before ))"
awk '/VmHWM|VmRSS/ { printf "  %-12s %6.1f MB\n", ($1 == "VmHWM:" ? "peak memory" : "memory now"), $2 / 1024 }' \
  "/proc/$corvo_pid/status"
