# Sourced first by the scripts that drive the real program under Wine
# (scripts/lib/end-to-end.sh, scripts/lib/settings-faults.sh, scripts/wine-soak,
# bench/wine_load.sh), so that they agree on what they drive and how they fail:
#   . scripts/lib/driver-preamble.sh NAME PLACE WINDOWS_BUILD_DIR
# NAME heads the script's messages. PLACE picks the Wine prefix and X display:
#   e2e   $CORVO_E2E_WINEPREFIX,  display $CORVO_E2E_DISPLAY_NUM  (default 97)
#   soak  $CORVO_SOAK_WINEPREFIX, display $CORVO_SOAK_DISPLAY_NUM (default 94)
#   load  $CORVO_LOAD_WINEPREFIX, display $CORVO_LOAD_DISPLAY_NUM (default 95)
#   scaled  $CORVO_SCALED_WINEPREFIX, display $CORVO_SCALED_DISPLAY_NUM (default 96),
#           a 1920 x 1200 screen at 144 pixels per inch (150 % display scaling)
# CORVO_USE_DISPLAY=:N runs on that X display (to watch) instead of a private one.
#
# Sets REPO, WIN_BUILD, CORVO_EXE, GAME_EXE, PROBE_EXE, MAIN_TITLE and the ids
# from ui/window_ids.h; sources wine-env.sh and corvo-session.sh; gives
#   say TEXT...     a line of the script's report
#   fail TEXT...    "NAME: FAIL: TEXT", then the post-mortem: whether the program
#                   runs, what it shows, the end of its output, and whatever the
#                   script's post_mortem_extra prints; then exit 1
#   session_up      wine_env_up, after which the post-mortem asks Wine too
# and a teardown on exit that ends the program and the game (corvo_pid,
# game_pid), stops Wine, then runs the script's teardown_extra.

DRIVER="$1"
REPO="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
if [ -z "${3:-}" ] || [ ! -d "$3" ]; then
  echo "$DRIVER: no Windows build folder \"${3:-}\" (usage: $(basename "$0") WINDOWS_BUILD_DIR ...)" >&2
  exit 2
fi
WIN_BUILD="$(cd "$3" && pwd)"
CORVO_EXE="$WIN_BUILD/win32/SpinmarkCorvo.exe"
GAME_EXE="$WIN_BUILD/tools/corvo-simgame/corvo-simgame.exe"
PROBE_EXE="$WIN_BUILD/tools/corvo-probe/corvo-probe.exe"

case "$2" in
  e2e) export CORVO_WINEPREFIX="${CORVO_E2E_WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/spinmark-corvo/e2e-wineprefix}"
       export WINE_DISPLAY_NUM="${CORVO_E2E_DISPLAY_NUM:-97}" ;;
  soak) export CORVO_WINEPREFIX="${CORVO_SOAK_WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/spinmark-corvo/soak-wineprefix}"
        export WINE_DISPLAY_NUM="${CORVO_SOAK_DISPLAY_NUM:-94}" ;;
  load) export CORVO_WINEPREFIX="${CORVO_LOAD_WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/spinmark-corvo/load-wineprefix}"
        export WINE_DISPLAY_NUM="${CORVO_LOAD_DISPLAY_NUM:-95}" ;;
  scaled) export CORVO_WINEPREFIX="${CORVO_SCALED_WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/spinmark-corvo/scaled-wineprefix}"
          export WINE_DISPLAY_NUM="${CORVO_SCALED_DISPLAY_NUM:-96}" WINE_SCREEN_SIZE=1920x1200 WINE_LOGPIXELS=144 ;;
  *) echo "$DRIVER: unknown place \"$2\" for Wine (e2e, soak, load or scaled)" >&2; exit 2 ;;
esac

. "$REPO/scripts/lib/window-ids.sh"
load_window_ids "$REPO/ui/window_ids.h" \
  IDC_AUTOPLAY IDC_PLAYHINT IDC_COLLAPSE CORVO_COLLAPSE_OFFSET \
  IDC_OPT_SLIDER IDC_OPT_TRAY IDC_OPT_SOUNDFILE IDC_OPT_PLAYTIME \
  ID_PROGRAM_OPTIONS ID_ABOUT ID_APP_EXIT
# The platform's own ids of a dialog's OK and Cancel buttons.
IDOK=1 IDCANCEL=2

. "$REPO/scripts/lib/wine-env.sh"
. "$REPO/scripts/lib/corvo-session.sh"
if [ -n "${CORVO_USE_DISPLAY:-}" ]; then export DISPLAY="$CORVO_USE_DISPLAY"; fi

say() { printf '  %s\n' "$*"; }

# What a script adds to a failure's post-mortem, and to the teardown; each may define its own.
post_mortem_extra() { :; }
teardown_extra() { :; }

_wine_is_up="" _failing=""
fail() {
  echo "$DRIVER: FAIL: $*" >&2
  if [ -z "$_failing" ]; then
    _failing=1
    {
      if [ -n "${corvo_pid:-}" ] && ! exited "$corvo_pid"; then echo "  program running: yes"
      else echo "  program running: no"
      fi
      [ -z "$_wine_is_up" ] || post_mortem
      [ -z "${corvo_log:-}" ] || echo "  program's output: $(tail -c 600 "$corvo_log" 2>/dev/null | tr '\n' '|')"
      post_mortem_extra
    } >&2 || true
  fi
  exit 1
}

session_up() { wine_env_up; _wine_is_up=1; }

corvo_pid="" game_pid="" corvo_log=""
_teardown() {
  local p
  for p in $corvo_pid $game_pid; do kill "$p" 2>/dev/null || true; done
  wine_env_down
  _wine_is_up=""
  teardown_extra || true
}
trap _teardown EXIT

for _f in "$CORVO_EXE" "$GAME_EXE" "$PROBE_EXE"; do [ -f "$_f" ] || fail "missing $_f"; done
unset _f
