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
. "$(dirname "$0")/driver-preamble.sh" end-to-end e2e "${1:-}"
OUT="$(mkdir -p "$2" && cd "$2" && pwd)"
GAMES="${CORVO_E2E_GAMES:-3}"

rm -rf "$OUT/program" && mkdir -p "$OUT/program" "$OUT/shots"
cp "$CORVO_EXE" "$OUT/program/"  # a folder of its own, with no settings file
RECORD="$OUT/game-record.txt"
rm -f "$RECORD"

behind_pid=""
teardown_extra() { [ -z "$behind_pid" ] || kill "$behind_pid" 2>/dev/null || true; }
post_mortem_extra() {
  echo "  the game recorded: $(tr '\n' ' ' <"$RECORD" 2>/dev/null || echo nothing)"
  echo "  screenshots: $OUT/shots"
}

shot() { import -window root "$OUT/shots/$1.png"; }
# A screenshot of one window, cut from the screen.
window_shot() {
  local r; r="$(probe rect "$1")" || return 0
  set -- $r "$2"
  import -window root -crop "$(( $3 - $1 ))x$(( $4 - $2 ))+$1+$2" +repage "$OUT/$5.png"
}
# A screenshot of the part of the screen that holds the windows, with a margin around them.
windows_shot() {  # NAME TITLE...
  local name="$1" l=99999 t=99999 r=-99999 b=-99999 title rect wl wt wr wb
  shift
  for title in "$@"; do
    rect="$(probe rect "$title")" || return 0
    read -r wl wt wr wb <<<"$rect"
    l=$(( wl < l ? wl : l )) t=$(( wt < t ? wt : t )) r=$(( wr > r ? wr : r )) b=$(( wb > b ? wb : b ))
  done
  l=$(( l < 24 ? 0 : l - 24 )) t=$(( t < 24 ? 0 : t - 24 ))
  import -window root -crop "$(( r + 24 - l ))x$(( b + 24 - t ))+$l+$t" +repage "$OUT/$name.png"
}
# Beside the program, after it ran, played and saved its settings: the program and its settings file, nothing
# else (no log on a display whose profile it can use).
only_settings_beside_program() {
  local others; others="$(cd "$OUT/program" && ls -A | grep -vxF -e SpinmarkCorvo.exe -e Quillfern.ini)" || true
  [ -z "$others" ] || fail "files beside the program besides Quillfern.ini: $(echo $others)" \
    "($(head -3 "$OUT/program/corvo-debug.log" 2>/dev/null | tr '\r\n' '  '))"
}
height_of() { local r; r="$(probe rect "$MAIN_TITLE")"; set -- $r; echo $(( $4 - $2 )); }
height_is() { [ "$(height_of)" -eq "$1" ]; }
tray_area() { tray_strip "$OUT/shots/$1.png" || fail "cannot take a picture of the notification area"; }

session_up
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
wait_for 100 activity_is_not "Monitoring game..." || fail "the program still monitors a game whose window closed"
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
click "$MAIN_TITLE" "$IDC_COLLAPSE"
wait_for 50 height_is $(( h0 - CORVO_COLLAPSE_OFFSET )) ||
  fail "Collapse did not shrink the window by $CORVO_COLLAPSE_OFFSET pixels (height $h0, then $(height_of))"
sleep 0.5
window_shot "$MAIN_TITLE" main-window-collapsed
click "$MAIN_TITLE" "$IDC_COLLAPSE"
wait_for 50 height_is "$h0" || fail "Expand did not restore the window's height"
say "collapse and expand: window height $h0 -> $(( h0 - CORVO_COLLAPSE_OFFSET )) -> $h0"

# The options dialog: speed 1, then OK writes the file.
open_options
sleep 0.5
window_shot "Program options" options-dialog
probe slider "Program options" "$IDC_OPT_SLIDER" 1
close_options "$IDOK" OK
grep -q '^PlaySpeed:=1' "$OUT/program/Quillfern.ini" 2>/dev/null || fail "Quillfern.ini does not hold PlaySpeed 1"
only_settings_beside_program
say "options: speed 1, OK; Quillfern.ini holds PlaySpeed:=1 and is the only file beside the program" \
  "(display colour profile: $(probe colour-profile "$MAIN_TITLE" || echo none))"

# The About box.
probe command "$MAIN_TITLE" "$ID_ABOUT"
probe wait "About Spinmark Corvo" 20 >/dev/null || fail "the About box did not open"
sleep 1
window_shot "About Spinmark Corvo" about-box
click "About Spinmark Corvo" "$IDOK"
wait_for 100 closed "About Spinmark Corvo" || fail "the About box did not close"

# A double click on STOP, then one on AutoPlay: one toggle each. The owner-drawn
# button also reports the second press of a double click, which is no press.
# STOP is double-clicked before auto-play's first move, whose input would come
# between the two presses. Auto-play starts for it by its command as an
# accelerator key sends it, and stops at the end by the command as a menu sends it.
autoplay_toggles_once() {
  local xy; xy="$(centre_of "$MAIN_TITLE" "$IDC_AUTOPLAY")" || fail "no AutoPlay button"
  start_autoplay command || fail "AutoPlay as an accelerator key's command did not start auto-play in five tries"
  double_click_at ${xy}
  autoplay_settles off || fail "a double click on STOP did not leave auto-play stopped"
  double_click "$MAIN_TITLE" "$IDC_AUTOPLAY"
  autoplay_settles on || fail "a double click on AutoPlay did not leave auto-play running"
  probe command "$MAIN_TITLE" "$IDC_AUTOPLAY" 0
  autoplay_settles off || fail "AutoPlay as a menu entry's command did not stop auto-play"
  say "double clicks on STOP and on AutoPlay toggled auto-play once each; so did its commands"
}
autoplay_toggles_once

# AutoPlay, pressed as a person would, until the games are over.
start_autoplay click || fail "AutoPlay pressed five times did not start auto-play"
say "AutoPlay pressed; playing $GAMES games"
play_until_games "$GAMES"
window_shot "$MAIN_TITLE" main-window-playing
stop_and_compare_counters "$GAMES"
behind_clicks="$(sed -n 's/^clicks=//p' "$BEHIND_RECORD" | head -1)"
[ "$behind_clicks" = 0 ] || fail "the window behind the game was pressed on ${behind_clicks:-?} times"

# Minimise to the tray and back.
options_ok "check $IDC_OPT_TRAY"
grep -q '^MinimizeToTray:=1' "$OUT/program/Quillfern.ini" || fail "Quillfern.ini does not hold MinimizeToTray 1"
tray_area tray-before
probe minimise "$MAIN_TITLE"
wait_for 50 hidden "$MAIN_TITLE" || fail "minimising did not hide the window"
sleep 0.5
shot minimised-to-tray
tray_area tray-with-icon
# The icon's own colours: those of its picture that the notification area did not show before.
icon_colours="$(tray_icon_colours "$OUT/shots/tray-before.png")" || fail "cannot read the program's icon or the notification area"
icon_seen="$(pixels_in_colours "$OUT/shots/tray-with-icon.png" "$icon_colours")" || fail "cannot read the notification area"
[ "$icon_seen" -ge "$TRAY_ICON_LEAST" ] ||
  fail "no tray icon in the notification area: $icon_seen of its pixels, at least $TRAY_ICON_LEAST wanted"
probe tray "$MAIN_TITLE" dblclick
wait_for 50 is visible "$MAIN_TITLE" || fail "double-clicking the tray icon did not restore the window"
say "minimise to tray: hidden, then restored by a double-click on the icon"

# Dialogs and menus, opened and closed again and again, leave no GDI objects or windows behind.
ui_round() {
  open_options
  close_options "$IDCANCEL" Cancel
  probe command "$MAIN_TITLE" "$ID_ABOUT"
  probe wait "About Spinmark Corvo" 20 >/dev/null || fail "the About box did not open"
  click "About Spinmark Corvo" "$IDOK"
  wait_for 100 closed "About Spinmark Corvo" || fail "the About box did not close"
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

# Options opened from the main window in the middle of the screen: centred on it.
read -r sw sh <<<"$(xwininfo -root | awk '/^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 } END { print w, h }')"
rect="$(probe rect "$MAIN_TITLE")" || fail "no main window"
set -- $rect
probe move "$MAIN_TITLE" $(( (sw - $3 + $1) / 2 )) $(( (sh - $4 + $2) / 2 )) || fail "cannot move the main window"
sleep 0.5
open_options
sleep 0.5
m="$(probe rect "$MAIN_TITLE")" && d="$(probe rect "Program options")" || fail "no main window or options dialog"
set -- $m $d
dx=$(( ($5 + $7) - ($1 + $3) )) dy=$(( ($6 + $8) - ($2 + $4) ))
(( dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1 )) || fail "options at $d, not centred on the main window at $m"
windows_shot options-centred "$MAIN_TITLE" "Program options"
close_options "$IDCANCEL" Cancel
say "options opened from the main window at $m: centred on it, at $d"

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
icon_left="$(pixels_in_colours "$OUT/shots/tray-after.png" "$icon_colours")" || fail "cannot read the notification area"
[ "$icon_left" = 0 ] || fail "the tray icon is still there after Exit: $icon_left of its pixels"
say "tray menu Exit: the program ended; its icon ($icon_seen pixels of its own colours) left the notification area"
only_settings_beside_program
echo "end-to-end: all checks passed; screenshots in $OUT"
