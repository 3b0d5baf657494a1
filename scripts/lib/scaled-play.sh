#!/usr/bin/env bash
# Spinmark Corvo under Wine at 150 % display scaling: a screen of 144 pixels
# per inch, the simulated game drawn at that device scale as a browser draws
# it and moving as a web game does (corvo-simgame --animate: reels that run,
# highlights and screens that fade, presses that arrive late), and the real
# program finds it, plays GAMES games (default 2) by AutoPlay pressed with a
# real click, with no mistake, and counts them as the game recorded them.
#   scripts/lib/scaled-play.sh WINDOWS_BUILD_DIR OUTPUT_DIR
# CORVO_USE_DISPLAY=:N runs on that X display (to watch) instead of a private one.
# Exits non-zero when any check fails; screenshots go to OUTPUT_DIR.
set -euo pipefail
. "$(dirname "$0")/driver-preamble.sh" scaled-play scaled "${1:-}"
OUT="$(mkdir -p "$2" && cd "$2" && pwd)"
GAMES="${CORVO_SCALED_GAMES:-2}"
GAME_TITLE="Spinmark - Play Free Online Games"

rm -rf "$OUT/program" "$OUT/shots" && mkdir -p "$OUT/program" "$OUT/shots"
cp "$CORVO_EXE" "$OUT/program/"  # a folder of its own, with no settings file
RECORD="$OUT/game-record.txt"
rm -f "$RECORD"
post_mortem_extra() {
  echo "  the game recorded: $(tr '\n' ' ' <"$RECORD" 2>/dev/null || echo nothing)"
  echo "  screenshots: $OUT/shots"
}
shot() { import -window root "$OUT/shots/$1.png"; }

session_up
say "virtual screen $DISPLAY ($WINE_SCREEN_SIZE at $WINE_LOGPIXELS pixels per inch), Wine prefix $WINEPREFIX"
# The game's window stands clear of the program's, which opens at the top left.
GAME_AT="600 20" start_game 11 "$OUT/game.log" --scale 1.5 --animate
dpi="$(probe dpi "$GAME_TITLE")" || fail "cannot read the game window's pixels per inch"
[ "$dpi" = "$WINE_LOGPIXELS" ] || fail "the game's window reports $dpi pixels per inch, not $WINE_LOGPIXELS"
start_corvo "$OUT/program/SpinmarkCorvo.exe" "$OUT/corvo.log"
wait_for 600 activity_is "Monitoring game..." || fail "the game was not found (status: $(status_line 0))"
say "found the game drawn at 150 %, moving: \"$(status_line 0)\""
shot found

start_autoplay click || fail "AutoPlay pressed five times did not start auto-play"
say "AutoPlay pressed; playing $GAMES games"
play_until_games "$GAMES"
shot playing
stop_and_compare_counters "$GAMES"
ignored="$(record ignored_clicks)"  # the record has the line only when some press was ignored
say "presses the moving game ignored: ${ignored:-0}"
echo "scaled-play: all checks passed at 150 %; screenshots in $OUT/shots"
