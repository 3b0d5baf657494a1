#!/usr/bin/env bash
# The real program's load under Wine beside the simulated game: its own CPU
# time over MINUTES of monitoring, then over MINUTES of auto-play at speed 1,
# and its peak resident memory (the working set Windows would report).
#   bench/wine_load.sh WINDOWS_BUILD_DIR [MINUTES]    (default 10)
# Needs the Windows build the tests run on (scripts/test builds build/win64 on
# machines whose kernel runs no 32-bit code). Its own X display and prefix.
# Fails rather than print a figure that means nothing: when auto-play never
# starts, when the program ends or stops answering in a span (an ended program
# uses no CPU), when no game finishes during auto-play, and when the peak
# memory cannot be read.
set -euo pipefail
. "$(dirname "$0")/../scripts/lib/driver-preamble.sh" wine_load load "${1:-}"
MINUTES="${2:-10}"
OUT="$(mktemp -d)"
RECORD="$OUT/game-record.txt"
teardown_extra() { rm -rf "$OUT"; }
post_mortem_extra() { echo "  the game recorded: $(tr '\n' ' ' <"$RECORD" 2>/dev/null || echo nothing)"; }

mkdir -p "$OUT/program"
cp "$CORVO_EXE" "$OUT/program/"
# Speed 1, and auto-play that goes on from game to game for the whole measurement.
printf '[SPEED]\r\nPlaySpeed:=1\r\n[AUTO-PLAY]\r\nAlwaysPlayAgain:=1\r\nPlayTime:=6\r\n' >"$OUT/program/Quillfern.ini"

# User plus system time of the process, in clock ticks.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
hz="$(getconf CLK_TCK)"
# The program still runs and answers; a span it did not live through measured nothing.
still_there() {  # WHEN
  ! exited "$corvo_pid" || fail "the program ended $1"
  status_texts >/dev/null || fail "the program stopped answering $1"
}
# CPU time over wall time of one span, in percent of one core.
span() {
  local what="$1" seconds="$2" t0 t1 w0 w1
  still_there "before $what"
  t0="$(cpu_ticks "$corvo_pid")"; w0="$(date +%s.%N)"
  sleep "$seconds"
  still_there "during $what"
  t1="$(cpu_ticks "$corvo_pid")"; w1="$(date +%s.%N)"
  awk -v a="$t0" -v b="$t1" -v w0="$w0" -v w1="$w1" -v hz="$hz" -v what="$what" \
    'BEGIN { printf "  %-12s %6.2f %% of one core (%.1f s of CPU in %.0f s)\n", what, 100 * (b - a) / hz / (w1 - w0), (b - a) / hz, w1 - w0 }'
}
# The process's peak resident set in KB (VmHWM), or a failure when its line is not there.
peak_memory_kb() {  # PID
  local kb
  kb="$(sed -n 's/^VmHWM:[[:space:]]*\([0-9][0-9]*\) kB$/\1/p' "/proc/$1/status" 2>/dev/null)" || return 1
  [ -n "$kb" ] && echo "$kb"
}
# The games finished by the game's record, or a failure when it holds no such count.
games_finished() { local n; n="$(record games_finished)"; [[ "$n" =~ ^[0-9]+$ ]] && echo "$n"; }

session_up
start_game 11 "$OUT/game.log"
start_corvo "$OUT/program/SpinmarkCorvo.exe" "$OUT/corvo.log"
wait_for 600 activity_is "Monitoring game..." || fail "the game was not found"
sleep 5  # past start-up

echo "Spinmark Corvo under Wine, $MINUTES minutes each"
span monitoring $(( MINUTES * 60 ))
start_autoplay click || fail "AutoPlay pressed five times did not start auto-play"
sleep 5
finished_before="$(games_finished)" || fail "the game's record holds no count of games finished"
span auto-play $(( MINUTES * 60 ))
autoplay_on || fail "auto-play had stopped by the end of its span"
finished_after="$(games_finished)" || fail "the game's record holds no count of games finished"
played=$(( finished_after - finished_before ))
echo "  games finished meanwhile: $played"
[ "$played" -gt 0 ] || fail "no game finished in $MINUTES minutes of auto-play"
peak="$(peak_memory_kb "$corvo_pid")" || fail "no peak memory (VmHWM) in /proc/$corvo_pid/status"
awk -v kb="$peak" 'BEGIN { printf "  %-12s %6.1f MB\n", "peak memory", kb / 1024 }'
