# Sourced by the scripts: a private Wine prefix on a virtual X screen.
#   wine_env_up    starts Xvfb and a warm wineserver, sets the registry
#   wine_env_down  stops both
# WINE_DISPLAY_NUM picks the X display (default 91), WINE_SCREEN_SIZE the
# screen's size (default 1280x1024) and WINE_LOGPIXELS its pixels per inch
# (default 96; 144 is 150 % display scaling).

: "${CORVO_WINEPREFIX:=${XDG_CACHE_HOME:-$HOME/.cache}/spinmark-corvo/wineprefix}"
export WINEPREFIX="$CORVO_WINEPREFIX"
export WINEARCH=win64
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
WINE_DISPLAY_NUM="${WINE_DISPLAY_NUM:-91}"
WINE_SCREEN_SIZE="${WINE_SCREEN_SIZE:-1280x1024}"
WINE_LOGPIXELS="${WINE_LOGPIXELS:-96}"
_xvfb_pid=""
WINE_RUN="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/wine-run"

# True when this machine can run the 32-bit program itself (its kernel runs
# 32-bit code); otherwise tests run on the 64-bit build of the same sources.
wine_runs_32bit() { /usr/lib/wine/wine --version >/dev/null 2>&1; }

wine_env_up() {
  if [ -z "${CORVO_USE_DISPLAY:-}" ]; then
    rm -f "/tmp/.X${WINE_DISPLAY_NUM}-lock" "/tmp/.X11-unix/X${WINE_DISPLAY_NUM}"
    # No screen saver: after ten idle minutes it would blank the screen the program reads.
    Xvfb ":${WINE_DISPLAY_NUM}" -screen 0 "${WINE_SCREEN_SIZE}x24" -nolisten tcp -s 0 </dev/null >/dev/null 2>&1 &
    _xvfb_pid=$!
    export DISPLAY=":${WINE_DISPLAY_NUM}"
    for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${WINE_DISPLAY_NUM}" ] && break; sleep 0.1; done
  fi
  mkdir -p "$WINEPREFIX"
  local fresh=0
  [ -f "$WINEPREFIX/system.reg" ] || fresh=1
  wineserver -p </dev/null >/dev/null 2>&1
  # Wine's background services must not inherit a pipe that CTest waits on.
  "$WINE_RUN" wineboot --init </dev/null >/dev/null 2>&1 || true
  # The marker holds what the prefix was set up with; other settings set it up again.
  local wanted="screen $WINE_SCREEN_SIZE dpi $WINE_LOGPIXELS"
  if [ "$fresh" = 1 ] || [ "$(cat "$WINEPREFIX/.corvo-configured" 2>/dev/null)" != "$wanted" ]; then
    local reg; reg="$(mktemp --suffix=.reg)"
    cat >"$reg" <<REG
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\WineDbg]
"ShowCrashDialog"=dword:00000000

[HKEY_CURRENT_USER\Software\Wine\Drivers]
"Audio"=""

[HKEY_CURRENT_USER\Software\Wine\Explorer]
"Desktop"="Default"

[HKEY_CURRENT_USER\Software\Wine\Explorer\Desktops]
"Default"="$WINE_SCREEN_SIZE"

[HKEY_CURRENT_USER\\Control Panel\\Desktop]
"LogPixels"=dword:$(printf '%08x' "$WINE_LOGPIXELS")
REG
    "$WINE_RUN" regedit /S "$reg" </dev/null >/dev/null 2>&1 || true
    rm -f "$reg"
    if [ -d /usr/share/wine/fonts ]; then
      mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
      cp -f /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
    fi
    echo "$wanted" >"$WINEPREFIX/.corvo-configured"
    # The desktop started with the prefix predates these settings, and the DPI is read as Wine starts:
    # start it again.
    wineserver -k </dev/null >/dev/null 2>&1 || true
    wineserver -p </dev/null >/dev/null 2>&1
    "$WINE_RUN" wineboot </dev/null >/dev/null 2>&1 || true
  fi
}

wine_env_down() {
  wineserver -k </dev/null >/dev/null 2>&1 || true
  if [ -n "$_xvfb_pid" ]; then
    kill "$_xvfb_pid" 2>/dev/null || true
    wait "$_xvfb_pid" 2>/dev/null || true
    _xvfb_pid=""
  fi
}
