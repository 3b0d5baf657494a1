#!/usr/bin/env bash
# Spinmark Corvo under Wine at 150 % display scaling: a screen of 144 pixels
# per inch, the simulated game drawn at that device scale as a browser draws
# it and moving as a web game does (corvo-simgame --animate: reels that run,
# highlights and screens that fade, presses that arrive late), and the real
# program finds it, plays GAMES games (default 2) by AutoPlay pressed with a
# real click, with no mistake, and counts them as the game recorded them.
# The display is a wide-gamut one: its colour profile (display P3, or
# CORVO_SCALED_COLOUR_PROFILE) is registered for the monitor in the prefix,
# the game converts its window into it as a browser does, and the program must
# read the profile the system names.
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

PROFILE="${CORVO_SCALED_COLOUR_PROFILE:-$(cd "$(dirname "$0")/../.." && pwd)/tests/game/colour_profiles/display-p3-d65.icc}"
[ -f "$PROFILE" ] || fail "no colour profile $PROFILE"

session_up
say "virtual screen $DISPLAY ($WINE_SCREEN_SIZE at $WINE_LOGPIXELS pixels per inch), Wine prefix $WINEPREFIX"
# The monitor's profile, as colour management names it: a file in the system's colour folder and its name in
# the registry, where GetICMProfileW looks.
colour_dir="$WINEPREFIX/drive_c/windows/system32/spool/drivers/color"
mkdir -p "$colour_dir"
cp "$PROFILE" "$colour_dir/CorvoDisplay.icc"
"$WINE_RUN" reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\ICM\mntr' /v CorvoDisplay.icc /t REG_SZ \
  /d CorvoDisplay.icc /f >/dev/null 2>&1 || fail "cannot register the display's colour profile"
# The game's window stands clear of the program's, which opens at the top left.
GAME_AT="600 20" start_game 11 "$OUT/game.log" --scale 1.5 --animate --colour-profile "$(winpath "$PROFILE")"
dpi="$(probe dpi "$GAME_TITLE")" || fail "cannot read the game window's pixels per inch"
[ "$dpi" = "$WINE_LOGPIXELS" ] || fail "the game's window reports $dpi pixels per inch, not $WINE_LOGPIXELS"
named="$(probe colour-profile "$GAME_TITLE")" || fail "the system names no colour profile for the game's monitor"
case "$named" in *CorvoDisplay.icc*) ;; *) fail "the system names $named for the game's monitor, not CorvoDisplay.icc" ;; esac
say "the monitor's colour profile: $named"
start_corvo "$OUT/program/SpinmarkCorvo.exe" "$OUT/corvo.log"
wait_for 600 activity_is "Monitoring game..." || fail "the game was not found (status: $(status_line 0))"
say "found the game drawn at 150 %, moving, in the display's colours: \"$(status_line 0)\""
shot found

start_autoplay click || fail "AutoPlay pressed five times did not start auto-play"
say "AutoPlay pressed; playing $GAMES games"
play_until_games "$GAMES"
shot playing
stop_and_compare_counters "$GAMES"
ignored="$(record ignored_clicks)"  # the record has the line only when some press was ignored
say "presses the moving game ignored: ${ignored:-0}"
echo "scaled-play: all checks passed at 150 % in the display's colours; screenshots in $OUT/shots"
