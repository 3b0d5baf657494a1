# Sourced by the scripts that drive the real program under Wine beside the
# simulated game. Expects WINE_RUN (from wine-env.sh), PROBE_EXE, MAIN_TITLE,
# RECORD (the game's record file) and a fail function.

# A command that fails outside any check ends the script under set -e; name it
# instead of ending without a word (fail is the script's own).
set -E
trap '_rc=$?; fail "\"$BASH_COMMAND\" failed with $_rc, called from $(_call_sites)"' ERR
_call_sites() {  # file:line of each call on the way to the failing command, innermost first
  local i sites=""
  for ((i = 1; i < ${#FUNCNAME[@]} - 1; i++)); do sites+="${BASH_SOURCE[i + 1]##*/}:${BASH_LINENO[i]} "; done
  echo "${sites% }"
}

probe() { "$WINE_RUN" "$PROBE_EXE" "$@" </dev/null 2>/dev/null | tr -d '\r'; }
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
# Auto-play is on while Play Hint is greyed; the activity text may say it is searching meanwhile.
autoplay_on() { probe visible "$MAIN_TITLE" && ! probe enabled "$MAIN_TITLE" 1005; }
autoplay_is() { if [ "$1" = on ]; then autoplay_on; else ! autoplay_on; fi; }  # on|off
# Auto-play reaches the state within 5 s and keeps it for 1.5 s more.
autoplay_settles() {  # on|off
  wait_for 50 autoplay_is "$1" || return 1
  for _ in $(seq 15); do autoplay_is "$1" || return 1; sleep 0.1; done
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
not() { ! "$@"; }
# What the program showed and which windows a press would have reached, for a
# failure's post-mortem.
post_mortem() {
  echo "  shown: $({ status_texts || echo "(no answer)"; } | tr '\n' '|'); $(probe foreground | tr '\n' ' ')"
  echo "  options dialog at: $(probe rect 'Program options' || echo none)"
}
hidden() { ! "$WINE_RUN" "$PROBE_EXE" visible "$1" >/dev/null 2>&1; }
# "gdi N user N memory KB peak KB" of the program, or a failure unless every figure was read.
resources() {
  local r; r="$(probe resources "$MAIN_TITLE")" || return 1
  set -- $r
  [ "$#" = 8 ] || return 1
  for v in "$2" "$4" "$6" "$8"; do [[ "$v" =~ ^[1-9][0-9]*$ ]] || return 1; done
  echo "$r"
}

# The simulated game at a place of its own; sets game_pid.
start_game() {  # SEED LOGFILE
  "$WINE_RUN" "$GAME_EXE" --seed "$1" --at 240 20 --record "$(winpath "$RECORD")" </dev/null >"$2" 2>&1 &
  game_pid=$!
  wait_for 300 test -s "$RECORD" || fail "the simulated game did not start"
}

# Spinmark Corvo from its folder; sets corvo_pid once its window is open.
start_corvo() {  # EXE LOGFILE
  "$WINE_RUN" "$1" </dev/null >"$2" 2>&1 &
  corvo_pid=$!
  probe wait "$MAIN_TITLE" 60 >/dev/null || fail "Spinmark Corvo's window did not open"
}

# Opens Program options and checks that it is modal to the program: the main
# window takes no input until the dialog closes.
open_options() {
  probe command "$MAIN_TITLE" 32771
  probe wait "Program options" 20 >/dev/null || fail "the options dialog did not open"
  wait_for 20 not probe enabled "$MAIN_TITLE" || fail "the main window takes input under the options dialog"
}

# Clicks the dialog's BUTTON (1 OK, 2 Cancel) and checks that the main window takes input again.
close_options() {  # BUTTON NAME
  click "Program options" "$1"
  wait_for 100 hidden "Program options" || fail "$2 did not close the options dialog"
  wait_for 20 probe enabled "$MAIN_TITLE" || fail "the main window takes no input after the options dialog"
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
  close_options 1 OK
}
