#!/usr/bin/env bash
# Spinmark Corvo under Wine against the simulated game, as a person would use
# it: found the game, found again in a new window after its window closed
# with a large window that is not the game behind it, collapse and expand, the options dialog (speed to 1,
# OK), the About box, AutoPlay pressed with a real click until three games are
# over, the counters compared with the game's own record, minimise to the
# tray and back, dialogs and menus opened and closed without leaving GDI
# objects or windows behind, and Exit from the tray menu.
#   scripts/lib/end-to-end.sh WINDOWS_BUILD_DIR OUTPUT_DIR
# CORVO_USE_DISPLAY=:N runs on that X display (to watch) instead of a private one.
# Exits non-zero when any check fails; screenshots go to OUTPUT_DIR.
set -euo pipefail
HERE="$(cd "$(dirname "$0")" && pwd)"
WIN_BUILD="$1"
OUT="$(mkdir -p "$2" && cd "$2" && pwd)"
GAMES="${CORVO_E2E_GAMES:-3}"

CORVO_EXE="$WIN_BUILD/win32/SpinmarkCorvo.exe"
GAME_EXE="$WIN_BUILD/tools/corvo-simgame/corvo-simgame.exe"
PROBE_EXE="$WIN_BUILD/tools/corvo-probe/corvo-probe.exe"
MAIN_TITLE="Spinmark Corvo 1.3 - Pogo version"

export CORVO_WINEPREFIX="${CORVO_E2E_WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/spinmark-corvo/e2e-wineprefix}"
export WINE_DISPLAY_NUM="${CORVO_E2E_DISPLAY_NUM:-97}"
. "$HERE/wine-env.sh"
. "$HERE/corvo-session.sh"
if [ -n "${CORVO_USE_DISPLAY:-}" ]; then export DISPLAY="$CORVO_USE_DISPLAY"; fi

say() { printf '  %s\n' "$*"; }
fail() { echo "end-to-end: FAIL: $*" >&2; exit 1; }
for f in "$CORVO_EXE" "$GAME_EXE" "$PROBE_EXE"; do [ -f "$f" ] || fail "missing $f"; done

rm -rf "$OUT/program" && mkdir -p "$OUT/program" "$OUT/shots"
cp "$CORVO_EXE" "$OUT/program/"  # a folder of its own, with no settings file
RECORD="$OUT/game-record.txt"
rm -f "$RECORD"

game_pid="" corvo_pid="" behind_pid=""
teardown() {
  for p in $corvo_pid $game_pid $behind_pid; do kill "$p" 2>/dev/null || true; done
  wine_env_down
}
trap teardown EXIT

shot() { import -window root "$OUT/shots/$1.png"; }
# A screenshot of one window, cut from the screen.
window_shot() {
  local r; r="$(probe rect "$1")" || return 0
  set -- $r "$2"
  import -window root -crop "$(( $3 - $1 ))x$(( $4 - $2 ))+$1+$2" +repage "$OUT/$5.png"
}
height_of() { local r; r="$(probe rect "$MAIN_TITLE")"; set -- $r; echo $(( $4 - $2 )); }
height_is() { [ "$(height_of)" -eq "$1" ]; }
# The notification area: the right end of the virtual desktop's taskbar (1280 x 1024).
tray_area() { import -window root -crop 120x20+1160+1004 +repage "$OUT/shots/$1.png"; }
differing_pixels() { compare -metric AE "$OUT/shots/$1.png" "$OUT/shots/$2.png" null: 2>&1 || true; }

wine_env_up
say "virtual screen $DISPLAY, Wine prefix $WINEPREFIX"
# A large browser-like window that shows no game, behind the game's; its record counts any press on it.
BEHIND_RECORD="$OUT/behind-record.txt"
rm -f "$BEHIND_RECORD"
"$WINE_RUN" "$GAME_EXE" --no-game --title "Notes - Editor" --at 0 0 --seed 3 --record "$(winpath "$BEHIND_RECORD")" \
  </dev/null >"$OUT/behind.log" 2>&1 &
behind_pid=$!
wait_for 300 test -s "$BEHIND_RECORD" || fail "the window behind the game did not open"
start_game 7 "$OUT/game.log"
start_corvo "$OUT/program/SpinmarkCorvo.exe" "$OUT/corvo.log"
wait_for 600 activity_is "Monitoring game..." || fail "the game was not found (status: $(status_line 0))"
say "found the game: \"$(status_line 0)\""

# The game's window closes; a few passes see only the window behind; the game opens again in a new window.
kill "$game_pid"
wait "$game_pid" 2>/dev/null || true
wait_for 100 not activity_is "Monitoring game..." || fail "the program still monitors a game whose window closed"
sleep 2
rm -f "$RECORD"
start_game 8 "$OUT/game-again.log"
wait_for 600 activity_is "Monitoring game..." ||
  fail "the game opened again in a new window was not found (status: $(status_line 0); $(probe foreground | tr '\n' ' '))"
say "game window closed and opened again: found in the new window, not in the large one behind"
sleep 1
window_shot "$MAIN_TITLE" main-window-expanded

# Collapse and expand with real clicks on the button.
h0="$(height_of)"
click "$MAIN_TITLE" 1006
wait_for 50 height_is $(( h0 - 232 )) || fail "Collapse did not shrink the window by 232 pixels"
sleep 0.5
window_shot "$MAIN_TITLE" main-window-collapsed
click "$MAIN_TITLE" 1006
wait_for 50 height_is "$h0" || fail "Expand did not restore the window's height"
say "collapse and expand: window height $h0 -> $(( h0 - 232 )) -> $h0"

# The options dialog: speed 1, then OK writes the file.
open_options
sleep 0.5
window_shot "Program options" options-dialog
probe slider "Program options" 1045 1
close_options 1 OK
grep -q '^PlaySpeed:=1' "$OUT/program/Quillfern.ini" 2>/dev/null || fail "Quillfern.ini does not hold PlaySpeed 1"
say "options: speed 1, OK; Quillfern.ini holds PlaySpeed:=1"

# The About box.
probe command "$MAIN_TITLE" 32774
probe wait "About Spinmark Corvo" 20 >/dev/null || fail "the About box did not open"
sleep 1
window_shot "About Spinmark Corvo" about-box
click "About Spinmark Corvo" 1
wait_for 100 hidden "About Spinmark Corvo" || fail "the About box did not close"

# A double click on STOP, then one on AutoPlay: one toggle each. The owner-drawn
# button also reports the second press of a double click, which is no press.
# STOP is double-clicked before auto-play's first move, whose input would come
# between the two presses. Auto-play starts for it by its command as an
# accelerator key sends it, and stops at the end by the command as a menu sends it.
autoplay_toggles_once() {
  local xy; xy="$(centre_of "$MAIN_TITLE" 1003)" || fail "no AutoPlay button"
  wait_for 100 activity_is "Monitoring game..." || true
  probe command "$MAIN_TITLE" 1003 1
  wait_for 3 not probe enabled "$MAIN_TITLE" 1005 || fail "AutoPlay as an accelerator key's command did not start auto-play"
  double_click_at ${xy}
  autoplay_settles off || fail "a double click on STOP did not leave auto-play stopped"
  double_click "$MAIN_TITLE" 1003
  autoplay_settles on || fail "a double click on AutoPlay did not leave auto-play running"
  probe command "$MAIN_TITLE" 1003 0
  autoplay_settles off || fail "AutoPlay as a menu entry's command did not stop auto-play"
  say "double clicks on STOP and on AutoPlay toggled auto-play once each; so did its commands"
}
autoplay_toggles_once

# AutoPlay, pressed as a person would, until the games are over.
wait_for 100 activity_is "Monitoring game..." || true
click "$MAIN_TITLE" 1003
say "AutoPlay pressed; playing $GAMES games"
n=0 deadline=$(( $(date +%s) + 900 ))
while [ "$(record games_finished)" -lt "$GAMES" ]; do
  [ "$(date +%s)" -lt "$deadline" ] || fail "only $(record games_finished) games finished in 15 minutes"
  exited "$corvo_pid" && fail "Spinmark Corvo ended during play"
  sleep 2
  n=$(( n + 1 ))
  [ $(( n % 5 )) = 1 ] && shot "$(printf 'play-%03d' "$n")"
done
window_shot "$MAIN_TITLE" main-window-playing
click "$MAIN_TITLE" 1003
# The program counts a game when it reads its game-over screen; the watch goes on reading after STOP.
counted() { [ "$(status_line 2)" = "Games: $(record games_finished)" ]; }
wait_for 300 counted || true
shot after-play

games="$(status_line 2)" hiscore="$(status_line 3)" tokens="$(status_line 4)"
finished="$(record games_finished)" best="$(record best_score)" won="$(record tokens)" mistakes="$(record mistakes)"
printf '\n  %-22s %s\n' "Spinmark Corvo shows" "the game recorded"
printf '  %-22s games finished %s\n' "$games" "$finished"
printf '  %-22s best score %s\n' "$hiscore" "$best"
printf '  %-22s tokens won %s\n' "$tokens" "$won"
printf '  %-22s mistakes %s\n\n' "" "$mistakes"
[ "$games" = "Games: $finished" ] || fail "the games counter disagrees with the game"
[ "$hiscore" = "HiScore: $best" ] || fail "the high score disagrees with the game"
[ "$tokens" = "Tokens: $won" ] || fail "the token count disagrees with the game"
[ "$mistakes" = 0 ] || fail "the game recorded $mistakes mistakes"
[ "$finished" -ge "$GAMES" ] || fail "fewer than $GAMES games"
behind_clicks="$(sed -n 's/^clicks=//p' "$BEHIND_RECORD" | head -1)"
[ "$behind_clicks" = 0 ] || fail "the window behind the game was pressed on ${behind_clicks:-?} times"

# Minimise to the tray and back.
options_ok "check 1263"
grep -q '^MinimizeToTray:=1' "$OUT/program/Quillfern.ini" || fail "Quillfern.ini does not hold MinimizeToTray 1"
tray_area tray-before
probe minimise "$MAIN_TITLE"
wait_for 50 hidden "$MAIN_TITLE" || fail "minimising did not hide the window"
sleep 0.5
shot minimised-to-tray
tray_area tray-with-icon
probe tray "$MAIN_TITLE" dblclick
wait_for 50 probe visible "$MAIN_TITLE" || fail "double-clicking the tray icon did not restore the window"
say "minimise to tray: hidden, then restored by a double-click on the icon"

# Dialogs and menus, opened and closed again and again, leave no GDI objects or windows behind.
menu_closed() { ! probe menu-rect >/dev/null; }
ui_round() {
  open_options
  close_options 2 Cancel
  probe command "$MAIN_TITLE" 32774
  probe wait "About Spinmark Corvo" 20 >/dev/null || fail "the About box did not open"
  click "About Spinmark Corvo" 1
  wait_for 100 hidden "About Spinmark Corvo" || fail "the About box did not close"
  probe tray "$MAIN_TITLE" rclick
  wait_for 50 probe menu-rect >/dev/null || fail "the tray menu did not open"
  xdotool key Escape
  wait_for 50 menu_closed || fail "Escape did not close the tray menu"
}
ui_round  # the first opening of each may make what later ones keep using
counts="$(resources)" || fail "cannot read the program's object counts: \"$(probe resources "$MAIN_TITLE" || true)\""
set -- $counts
gdi_before="$2" user_before="$4"
for _ in $(seq 10); do ui_round; done
counts="$(resources)" || fail "cannot read the program's object counts: \"$(probe resources "$MAIN_TITLE" || true)\""
set -- $counts
[ "$2" -le "$gdi_before" ] || fail "dialogs and menus left GDI objects behind: $gdi_before, then $2"
[ "$4" -le "$user_before" ] || fail "dialogs and menus left windows behind: $user_before, then $4"
say "options, About and tray menu opened and closed 10 times: GDI objects $gdi_before -> $2, windows $user_before -> $4"

# Exit from the tray menu ends the process.
probe minimise "$MAIN_TITLE"
wait_for 50 hidden "$MAIN_TITLE" || fail "minimising did not hide the window"
probe tray "$MAIN_TITLE" rclick
menu="$(for _ in $(seq 50); do probe menu-rect && break; sleep 0.1; done)"
[ -n "$menu" ] || fail "the tray menu did not open"
shot tray-menu
set -- $menu
xdotool mousemove $(( ($1 + $3) / 2 )) $(( $4 - 8 )) click 1  # Exit, the last entry
wait_for 100 exited "$corvo_pid" || fail "Exit from the tray menu did not end the program"
wait "$corvo_pid" 2>/dev/null || true
corvo_pid=""
sleep 1
tray_area tray-after
if [ -z "${CORVO_USE_DISPLAY:-}" ]; then
  [ "$(differing_pixels tray-before tray-with-icon)" != 0 ] || fail "no tray icon appeared in the notification area"
  [ "$(differing_pixels tray-before tray-after)" = 0 ] || fail "the tray icon is still there after Exit"
  say "tray menu Exit: the program ended and its icon left the notification area"
else
  say "tray menu Exit: the program ended"
fi
echo "end-to-end: all checks passed; screenshots in $OUT"
