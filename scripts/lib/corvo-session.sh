# Sourced by driver-preamble.sh for the scripts that drive the real program
# under Wine beside the simulated game. Expects WINE_RUN (from wine-env.sh),
# PROBE_EXE, MAIN_TITLE and the ids (from window-ids.sh), RECORD (the game's
# record file) and a fail function.

# A command that fails outside any check ends the script under set -e; name it
# instead of ending without a word (fail is the script's own).
set -E
trap '_rc=$?; fail "\"$BASH_COMMAND\" failed with $_rc, called from $(_call_sites)"' ERR
_call_sites() {  # file:line of each call on the way to the failing command, innermost first
  local i sites=""
  for ((i = 1; i < ${#FUNCNAME[@]} - 1; i++)); do sites+="${BASH_SOURCE[i + 1]##*/}:${BASH_LINENO[i]} "; done
  echo "${sites% }"
}

probe() { local -; set -o pipefail; "$WINE_RUN" "$PROBE_EXE" "$@" </dev/null 2>/dev/null | tr -d '\r'; }
# The probe's answer to a yes/no question (visible TITLE, enabled TITLE [ID]): "yes", "no", or what
# came instead: "missing" (no such window or control) or "failed N" (Wine or the probe failed). A
# negation accepts only "no": it must not pass on a window that is not there or on a Wine that failed.
answer() {
  local out rc=0
  out="$(probe "$@")" || rc=$?
  case "$rc $out" in
    "0 yes") echo yes ;;
    "1 no") echo no ;;
    4\ *) echo missing ;;
    *) echo "failed $rc" ;;
  esac
}
is() { [ "$(answer "$@")" = yes ]; }      # is visible TITLE | is enabled TITLE [ID]
is_not() { [ "$(answer "$@")" = no ]; }   # there, and the answer is no
hidden() { is_not visible "$1"; }         # there and hidden
closed() { case "$(answer visible "$1")" in no | missing) return 0 ;; *) return 1 ;; esac; }  # destroyed or hidden
# Shown, but takes no input (under a modal dialog); and shown taking input.
takes_no_input() { is visible "$1" && is_not enabled "$1"; }
takes_input() { is visible "$1" && is enabled "$1"; }
# Polls for up to $1 tenths of a second until the command succeeds.
wait_for() { local n="$1"; shift; for _ in $(seq "$n"); do "$@" && return 0; sleep 0.1; done; return 1; }
record() { sed -n "s/^$1=//p" "$RECORD" 2>/dev/null | head -1; }
# A condition for wait_for must read the record itself: an argument would be read once, when it is called.
finished_at_least() { [ "$(record games_finished)" -ge "$1" ] 2>/dev/null; }
# The five status texts, one a line. No answer fails, and the probe's message says why: a check
# that cannot read its figure must not pass on an empty one.
status_texts() { local -; set -o pipefail; "$WINE_RUN" "$PROBE_EXE" status "$MAIN_TITLE" </dev/null | tr -d '\r'; }
status_line() { local -; set -o pipefail; status_texts | sed -n "$(( $1 + 1 ))p"; }
activity_is() { [ "$(status_line 0)" = "$1" ]; }
# The activity text was read and says something else.
activity_is_not() { local t; t="$(status_line 0)" || return 1; [ "$t" != "$1" ]; }
# Auto-play is on while Play Hint is greyed, off while it takes input; the activity text may say it is
# searching meanwhile.
autoplay_on() { is visible "$MAIN_TITLE" && is_not enabled "$MAIN_TITLE" "$IDC_PLAYHINT"; }
autoplay_off() { is visible "$MAIN_TITLE" && is enabled "$MAIN_TITLE" "$IDC_PLAYHINT"; }
autoplay_is() { if [ "$1" = on ]; then autoplay_on; else autoplay_off; fi; }  # on|off
# Auto-play reaches the state within 5 s and keeps it for 1.5 s more.
autoplay_settles() {  # on|off
  wait_for 50 autoplay_is "$1" || return 1
  for _ in $(seq 15); do autoplay_is "$1" || return 1; sleep 0.1; done
}
# AutoPlay is refused in the moment the game area is being found again: press it (a real click, or
# its command as an accelerator key sends it) until auto-play starts, five times at most.
start_autoplay() {  # click|command
  for _ in 1 2 3 4 5; do
    wait_for 100 activity_is "Monitoring game..." || true
    case "$1" in
      click) click "$MAIN_TITLE" "$IDC_AUTOPLAY" ;;
      command) probe command "$MAIN_TITLE" "$IDC_AUTOPLAY" 1 ;;
    esac
    wait_for 30 autoplay_on && return 0
  done
  return 1
}
centre_of() {  # TITLE [ID] -> "x y"
  local r; r="$(probe rect "$@")" || return 1
  set -- $r; echo "$(( ($1 + $3) / 2 )) $(( ($2 + $4) / 2 ))"
}
click() { local xy; xy="$(centre_of "$@")" || fail "no window or control $*"; xdotool mousemove ${xy} click 1; }
# A person's double click: two presses 80 ms apart, at a point or at a control's centre.
double_click_at() { xdotool mousemove "$1" "$2" click --repeat 2 --delay 80 1; }  # X Y
double_click() { local xy; xy="$(centre_of "$@")" || fail "no window or control $*"; double_click_at ${xy}; }
exited() { local s; s="$(ps -o stat= -p "$1" 2>/dev/null || true)"; [ -z "$s" ] || [ "${s#Z}" != "$s" ]; }
winpath() { echo "Z:${1//\//\\}"; }
# What the program showed and which windows a press would have reached, for a
# failure's post-mortem.
post_mortem() {
  echo "  shown: $({ status_texts 2>/dev/null || echo "(no answer)"; } | tr '\n' '|'); $(probe foreground | tr '\n' ' ')"
  echo "  options dialog at: $(probe rect 'Program options' || echo none)"
}
# No popup menu is open (the probe found none, rather than failed).
menu_closed() { local rc=0; probe menu-rect >/dev/null || rc=$?; [ "$rc" = 4 ]; }
# The notification area: the right end of the taskbar along the bottom of the screen as it is now,
# 120 x 20 pixels, saved to FILE.
tray_strip() {  # FILE
  local -; set -o pipefail
  local size; size="$(xwininfo -root | awk '/^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 } END { print w, h }')" || return 1
  set -- $size "$1"
  [[ "$#" = 3 && "$1" =~ ^[0-9]+$ && "$2" =~ ^[0-9]+$ ]] || return 1
  import -window root -crop "120x20+$(( $1 - 120 ))+$(( $2 - 20 ))" +repage "$3"
}
# A strip holds the tray icon when at least this many of its pixels have the icon's own colours: a
# quarter of a 16 x 16 icon.
TRAY_ICON_LEAST=64
# The program's icon (IDI_APP in the resource script): its opaque colours that no grey has (so not
# the taskbar's) and that the picture BEFORE, taken without the icon, does not show: one "R,G,B" a line.
tray_icon_colours() {  # BEFORE
  local -; set -o pipefail
  local ico colours
  ico="$(sed -n 's/^IDI_APP ICON "\(.*\)"\r*$/\1/p' "$REPO/win32/app/corvo.rc")" || return 1
  [ -n "$ico" ] && [ -f "$REPO/res/ui/$ico" ] || return 1
  # The notification area shows the picture drawn for the small icon size (16 px here), not the others.
  local frame; frame="$(identify -format '%p %w\n' "$REPO/res/ui/$ico" | awk '$2 == 16 { print $1; exit }')"
  [ -n "$frame" ] || return 1
  colours="$(/usr/bin/convert "$REPO/res/ui/$ico[$frame]" -depth 8 txt:- | awk -F'[()]' '/^[0-9]/ {
      n = split($2, c, ","); if (n != 4 || c[4] != 255) next
      hi = c[1]; lo = c[1]; for (i = 2; i <= 3; i++) { if (c[i] > hi) hi = c[i]; if (c[i] < lo) lo = c[i] }
      if (hi - lo >= 48) print c[1] "," c[2] "," c[3] }' | sort -u)" || return 1
  local before; before="$(_pixel_colours "$1" | sort -u)" || return 1
  colours="$(comm -23 <(echo "$colours") <(echo "$before"))"
  [ -n "$colours" ] && echo "$colours"
}
_pixel_colours() { /usr/bin/convert "$1" -depth 8 -alpha off txt:- | awk -F'[()]' '/^[0-9]/ { print $2 }'; }  # PICTURE
# How many pixels of PICTURE have one of COLOURS (lines of "R,G,B"); a failure when it cannot be read.
pixels_in_colours() {  # PICTURE COLOURS
  local -; set -o pipefail
  _pixel_colours "$1" | awk 'NR == FNR { want[$0]; next } $0 in want { n++ } END { print n + 0 }' <(echo "$2") -
}

# "gdi N user N memory KB peak KB" of the program, or a failure unless every figure was read.
resources() {
  local r; r="$(probe resources "$MAIN_TITLE")" || return 1
  set -- $r
  [ "$#" = 8 ] || return 1
  for v in "$2" "$4" "$6" "$8"; do [[ "$v" =~ ^[1-9][0-9]*$ ]] || return 1; done
  echo "$r"
}

# The simulated game at a place of its own (GAME_AT, "X Y"), with any further options of corvo-simgame; sets game_pid.
start_game() {  # SEED LOGFILE [OPTION ...]
  local seed="$1" log="$2"
  shift 2
  "$WINE_RUN" "$GAME_EXE" --seed "$seed" --at ${GAME_AT:-240 20} --record "$(winpath "$RECORD")" "$@" </dev/null >"$log" 2>&1 &
  game_pid=$!
  wait_for 300 test -s "$RECORD" || fail "the simulated game did not start"
}

# Spinmark Corvo from its folder; sets corvo_pid once its window is open, and corvo_log.
start_corvo() {  # EXE LOGFILE
  corvo_log="$2"
  "$WINE_RUN" "$1" </dev/null >"$2" 2>&1 &
  corvo_pid=$!
  probe wait "$MAIN_TITLE" 60 >/dev/null || fail "Spinmark Corvo's window did not open"
}

# Opens Program options and checks that it is modal to the program: the main
# window, still shown, takes no input until the dialog closes.
open_options() {
  probe command "$MAIN_TITLE" "$ID_PROGRAM_OPTIONS"
  probe wait "Program options" 20 >/dev/null || fail "the options dialog did not open"
  wait_for 20 takes_no_input "$MAIN_TITLE" ||
    fail "the main window is not shown taking no input under the options dialog ($(answer visible "$MAIN_TITLE")," \
      "$(answer enabled "$MAIN_TITLE"))"
}

# Clicks the dialog's BUTTON ($IDOK, $IDCANCEL) and checks that the main window takes input again.
close_options() {  # BUTTON NAME
  click "Program options" "$1"
  wait_for 100 closed "Program options" || fail "$2 did not close the options dialog"
  wait_for 20 takes_input "$MAIN_TITLE" || fail "the main window takes no input after the options dialog"
}

# Opens Program options, runs each step ("VERB ARGS", a probe command on the
# dialog) and closes it with OK.
options_ok() {  # [STEP ...]
  open_options
  sleep 0.3
  local step
  for step in "$@"; do
    set -- $step
    local verb="$1"
    shift
    probe "$verb" "Program options" "$@"
  done
  sleep 0.3
  close_options "$IDOK" OK
}

# Auto-play, once started, until GAMES games are finished: 15 minutes at most, a screenshot through the
# script's `shot` every ten seconds.
play_until_games() {  # GAMES
  local n=0 deadline=$(( $(date +%s) + 900 ))
  while [ "$(record games_finished)" -lt "$1" ]; do
    [ "$(date +%s)" -lt "$deadline" ] || fail "only $(record games_finished) games finished in 15 minutes"
    exited "$corvo_pid" && fail "Spinmark Corvo ended during play"
    sleep 2
    n=$(( n + 1 ))
    if [ $(( n % 5 )) = 1 ]; then shot "$(printf 'play-%03d' "$n")"; fi
  done
}

# STOP, then the program's counters against the game's own record: games, high score and tokens shown as
# the game recorded them, no mistakes, at least GAMES games.
stop_and_compare_counters() {  # GAMES
  click "$MAIN_TITLE" "$IDC_AUTOPLAY"
  autoplay_settles off || fail "STOP did not stop auto-play"
  # The program counts a game when it reads its game-over screen; the watch goes on reading after STOP.
  counted() { [ "$(status_line 2)" = "Games: $(record games_finished)" ]; }
  wait_for 300 counted || true
  shot after-play
  local games hiscore tokens finished best won mistakes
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
  [ "$finished" -ge "$1" ] || fail "fewer than $1 games"
}
