#!/usr/bin/env bash
# One copy of Spinmark Corvo at a time, under Wine: a second start, from the
# same folder or another, shows no window of its own, ends, and brings the
# running copy to the front: from behind another window, from the tray, and
# with its options dialog open (the dialog comes to the front). Once the first
# copy has ended, a new start runs.
#   scripts/lib/single-instance.sh WINDOWS_BUILD_DIR OUTPUT_DIR
set -euo pipefail
. "$(dirname "$0")/driver-preamble.sh" single-instance e2e "${1:-}"
OUT="$(mkdir -p "$2" && cd "$2" && pwd)"
RECORD=/dev/null

rm -rf "$OUT/program" "$OUT/elsewhere" && mkdir -p "$OUT/program" "$OUT/elsewhere" "$OUT/shots"
cp "$CORVO_EXE" "$OUT/program/"
cp "$CORVO_EXE" "$OUT/elsewhere/"
# Not always on top, so another window can lie over it; minimising hides it to the tray.
printf '[GENERAL]\r\nMinimizeToTray:=1\r\nAlwaysOnTop:=0\r\n' >"$OUT/program/Quillfern.ini"

other_pid=""
teardown_extra() { [ -z "$other_pid" ] || kill "$other_pid" 2>/dev/null || true; }
post_mortem_extra() { echo "  screenshots: $OUT/shots"; }
shot() { import -window root "$OUT/shots/$1.png"; }

front_is() { [ "$(probe foreground | sed -n 's/^front //p')" = "$1" ]; }
copies() { probe count "$MAIN_TITLE"; }
# Clicks the other window where the program's window is not, so that it comes to the front.
OTHER="Notes - Editor"
other_to_front() {
  local o m x y
  o="$(probe rect "$OTHER")" && m="$(probe rect "$MAIN_TITLE")" || fail "no window to click"
  set -- $o $m
  for x in $(( $1 + 40 )) $(( $3 - 40 )); do
    for y in $(( $2 + 60 )) $(( $4 - 40 )); do
      if [ "$x" -lt "$5" ] || [ "$x" -ge "$7" ] || [ "$y" -lt "$6" ] || [ "$y" -ge "$8" ]; then
        xdotool mousemove "$x" "$y" click 1
        wait_for 50 front_is "$OTHER" || fail "the other window did not come to the front: $(probe foreground | tr '\n' ' ')"
        return 0
      fi
    done
  done
  fail "the program's window covers the other window's corners"
}

# Starts EXE as a second copy: it must end by itself, with exit code 0, within 20 s, and
# leave one main window. Sets took_ms to how long it ran.
second_start() {  # EXE NAME
  local pid rc=0 started
  started="$(date +%s%N)"
  "$WINE_RUN" "$1" </dev/null >"$OUT/$2.log" 2>&1 &
  pid=$!
  wait_for 200 exited "$pid" || { kill "$pid" 2>/dev/null || true; fail "$2: the second copy did not end"; }
  took_ms=$(( ($(date +%s%N) - started) / 1000000 ))
  wait "$pid" || rc=$?
  [ "$rc" = 0 ] || fail "$2: the second copy exited with $rc"
  [ "$(copies)" = 1 ] || fail "$2: $(copies) main windows, not one"
}

session_up
"$WINE_RUN" "$GAME_EXE" --no-game --title "$OTHER" --at 0 0 --seed 1 </dev/null >"$OUT/other.log" 2>&1 &
other_pid=$!
probe wait "$OTHER" 60 >/dev/null || fail "the other window did not open"
start_corvo "$OUT/program/SpinmarkCorvo.exe" "$OUT/corvo.log"
sleep 1

# Behind another window; started again from its own folder, then from another.
for place in program elsewhere; do
  other_to_front
  second_start "$OUT/$place/SpinmarkCorvo.exe" "second-from-$place"
  wait_for 50 front_is "$MAIN_TITLE" || fail "second start from $place: in front is $(probe foreground | head -1)"
  exited "$corvo_pid" && fail "the first copy ended"
  say "second start from the $place folder: ended by itself after $took_ms ms; one main window, the first copy's, in front"
done
shot after-second-start

# Hidden in the tray.
tray_strip "$OUT/shots/tray-before.png" || fail "cannot take a picture of the notification area"
probe minimise "$MAIN_TITLE"
wait_for 50 hidden "$MAIN_TITLE" || fail "minimising did not hide the window to the tray"
sleep 0.5
tray_strip "$OUT/shots/tray-with-icon.png" || fail "cannot take a picture of the notification area"
icon_colours="$(tray_icon_colours "$OUT/shots/tray-before.png")" || fail "cannot read the program's icon or the notification area"
second_start "$OUT/program/SpinmarkCorvo.exe" second-from-tray
wait_for 50 is visible "$MAIN_TITLE" || fail "a second start did not bring the window back from the tray"
wait_for 50 front_is "$MAIN_TITLE" || fail "back from the tray, but in front is $(probe foreground | head -1)"
sleep 0.5
tray_strip "$OUT/shots/tray-after.png" || fail "cannot take a picture of the notification area"
icon_left="$(pixels_in_colours "$OUT/shots/tray-after.png" "$icon_colours")" || fail "cannot read the notification area"
[ "$icon_left" = 0 ] || fail "the tray icon stayed after the window came back: $icon_left of its pixels"
say "second start while hidden in the tray: ended after $took_ms ms; the window came back in front and its tray icon went"

# With the options dialog open, the dialog is what comes to the front.
open_options
other_to_front
second_start "$OUT/program/SpinmarkCorvo.exe" second-with-options
wait_for 50 front_is "Program options" || fail "with options open, in front is $(probe foreground | head -1)"
shot options-in-front
close_options "$IDCANCEL" Cancel
say "second start with the options dialog open: ended after $took_ms ms; the dialog came to the front"

# After the first copy ends, a start runs.
probe command "$MAIN_TITLE" "$ID_APP_EXIT"
wait_for 100 exited "$corvo_pid" || fail "Exit did not end the program"
wait "$corvo_pid" || fail "the first copy exited with $?"
corvo_pid=""
start_corvo "$OUT/program/SpinmarkCorvo.exe" "$OUT/corvo-again.log"
[ "$(copies)" = 1 ] || fail "after the first copy ended: $(copies) main windows"
probe command "$MAIN_TITLE" "$ID_APP_EXIT"
wait_for 100 exited "$corvo_pid" || fail "Exit did not end the new copy"
corvo_pid=""
say "started after the first copy ended: it ran, with its own window"
echo "single-instance: all checks passed; screenshots in $OUT/shots"
