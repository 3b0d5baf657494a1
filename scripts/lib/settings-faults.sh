#!/usr/bin/env bash
# Spinmark Corvo under Wine with a settings file it cannot trust: damaged,
# read-only, saved as UTF-16, in a folder that vanishes while it runs, in a
# folder whose name the ANSI code page cannot spell, and beside an executable
# whose path is too long for the platform. Each time the program starts, the
# options dialog is closed with OK, and the program exits normally; a file it
# must not write is left byte for byte, a damaged one keeps every line that is
# not one of its settings, and a UTF-16 one stays UTF-16 with every line but
# the one changed.
#   scripts/lib/settings-faults.sh WINDOWS_BUILD_DIR OUTPUT_DIR
set -euo pipefail
. "$(dirname "$0")/driver-preamble.sh" settings-faults e2e "${1:-}"
OUT="$(mkdir -p "$2" && cd "$2" && pwd)"
RECORD=/dev/null
teardown_extra() { chmod -R u+w "$OUT" 2>/dev/null || true; }

# Starts the program in DIR, runs MID (a function, may be empty) while it is up,
# saves from the options dialog, and exits it from the menu.
run_case() {  # DIR [MID]
  start_corvo "$1/SpinmarkCorvo.exe" "$OUT/corvo.log"
  sleep 1
  [ -n "${2:-}" ] && "$2"
  options_ok "slider $IDC_OPT_SLIDER 2"
  exited "$corvo_pid" && fail "the program ended after OK"
  probe command "$MAIN_TITLE" "$ID_APP_EXIT"
  wait_for 100 exited "$corvo_pid" || fail "Exit did not end the program"
  local rc=0
  wait "$corvo_pid" || rc=$?
  corvo_pid=""
  [ "$rc" = 0 ] || fail "the program exited with $rc"
}

fresh_dir() { rm -rf "$OUT/$1"; mkdir -p "$OUT/$1"; cp "$CORVO_EXE" "$OUT/$1/"; echo "$OUT/$1"; }
# run_case from an empty working folder, which must stay empty: a settings file with
# nowhere else to go must not land in whatever folder is current.
run_case_from_empty_folder() {  # FOLDER DIR [MID]
  local cwd="$1" back="$PWD"
  shift
  rm -rf "$cwd" && mkdir -p "$cwd"
  cd "$cwd"
  run_case "$@"
  cd "$back"
  [ -z "$(ls -A "$cwd")" ] || fail "a file appeared in the working folder: $(ls -A "$cwd")"
}

session_up

# Damaged: NULs, binary bytes, a 70,000-byte line, an unclosed header, no final line end.
dir="$(fresh_dir damaged)"
{ printf '\xef\xbb\xbf; kept comment\r\n[SPEED]\r\nPlaySpeed:=7\r\ngarbage\x00\x01\x02 line\r\n'
  head -c 70000 /dev/zero | tr '\0' 'x'; printf '\r\n[unclosed\r\n[SOUND]\r\nPlaySoundOnStart2:=zz\r\n'
  printf '[unknown]\r\nkeep=me'; } >"$dir/Quillfern.ini"
cp "$dir/Quillfern.ini" "$OUT/damaged-before.ini"
run_case "$dir"
python3 - "$OUT/damaged-before.ini" "$dir/Quillfern.ini" <<'PY' || fail "the damaged file lost lines it did not own"
import re, sys
before, after = (open(p, 'rb').read() for p in sys.argv[1:])
lines = lambda t: re.split(rb'\r\n|\n|\r', t)
settings = re.compile(rb'^\s*(PlaySpeed|AlwaysHint|MinimizeToTray|AlwaysOnTop|AlwaysPlayAgain|PlayTime|PlaySoundOnStart2|SoundFile):')
kept = lines(after)
missing = [l for l in lines(before) if not settings.match(l) and l not in kept]
sys.exit(1 if missing or not re.search(rb'PlaySpeed:=2', after) else 0)
PY
say "damaged file: read, saved with speed 2, every line that is not a setting kept ($(stat -c %s "$dir/Quillfern.ini") bytes)"

# A read-only file is never written.
dir="$(fresh_dir read-only)"
printf '[SPEED]\r\nPlaySpeed:=7\r\n' >"$dir/Quillfern.ini"
chmod a-w "$dir/Quillfern.ini"
cp "$dir/Quillfern.ini" "$OUT/read-only-before.ini"
run_case "$dir"
cmp -s "$OUT/read-only-before.ini" "$dir/Quillfern.ini" || fail "the read-only settings file was changed"
[ -z "$(ls "$dir" | grep -v -e '^SpinmarkCorvo.exe$' -e '^Quillfern.ini$')" ] || fail "files appeared beside the read-only file"
say "read-only file: saved with OK, the file is left byte for byte"

# Saved as "Unicode" by an editor (UTF-16 LE with its mark): the options dialog shows
# what it holds, and OK saves into it in UTF-16, the speed changed and every other line
# kept, the sound file's Chinese character too, though the program reads it as '?'.
dir="$(fresh_dir utf-16)"
python3 - "$dir/Quillfern.ini" <<'PY'
import sys
text = ('; saved as Unicode, caf\u00e9 \u4e2d\r\n[SPEED]\r\nPlaySpeed:=7\r\n\r\n'
        '[AUTO-PLAY]\r\nAlwaysPlayAgain:=0\r\nPlayTime:=6\r\n'
        '[SOUND]\r\nPlaySoundOnStart2:=1\r\nSoundFile:=d\u00e9j\u00e0 \u4e2d.wav\r\n[unknown]\r\nkeep=\u20ac me')
open(sys.argv[1], 'wb').write(b'\xff\xfe' + text.encode('utf-16-le'))
PY
cp "$dir/Quillfern.ini" "$OUT/utf-16-before.ini"
# Against the defaults, the sound file box is live and the play-time list is not.
shows_the_utf16_settings() {
  open_options
  is enabled "Program options" "$IDC_OPT_SOUNDFILE" ||
    fail "the options dialog shows no start-up sound: the UTF-16 file was not read"
  is_not enabled "Program options" "$IDC_OPT_PLAYTIME" ||
    fail "the options dialog shows play-again on: the UTF-16 file was not read"
  close_options "$IDCANCEL" Cancel
}
run_case "$dir" shows_the_utf16_settings
python3 - "$OUT/utf-16-before.ini" "$dir/Quillfern.ini" <<'PY' || fail "the UTF-16 file was not saved in UTF-16 with its other lines kept"
import re, sys
before, after = (open(p, 'rb').read() for p in sys.argv[1:])
if not after.startswith(b'\xff\xfe') or len(after) % 2:
    sys.exit('not UTF-16 LE with its mark: %r' % after[:16])
lines = lambda t: t[2:].decode('utf-16-le').split('\r\n')
kept = [l.replace('PlaySpeed:=7', 'PlaySpeed:=2') for l in lines(before)]
saved = lines(after)
# The old lines, the speed changed, in their order; anything new is one of the settings.
rest = iter(saved)
missing = [l for l in kept if not any(l == s for s in rest)]
settings = re.compile(r'^(\[GENERAL\]|(AlwaysHint|MinimizeToTray|AlwaysOnTop):=[01]|)$')
strange = [l for l in saved if l not in kept and not settings.match(l)]
if missing or strange:
    sys.exit('lost %r, unexpected %r' % (missing, strange))
PY
[ -z "$(ls "$dir" | grep -v -e '^SpinmarkCorvo.exe$' -e '^Quillfern.ini$')" ] || fail "files appeared beside the UTF-16 file"
say "UTF-16 file: read, saved with speed 2 in UTF-16 LE, every other line kept ($(stat -c %s "$dir/Quillfern.ini") bytes)"

# The program's folder vanishes while it runs: the save fails quietly, nothing is made,
# in the working folder neither.
dir="$(fresh_dir vanishing)"
printf '[SPEED]\r\nPlaySpeed:=7\r\n' >"$dir/Quillfern.ini"
remove_folder() { rm -rf "$dir"; }
run_case_from_empty_folder "$OUT/cwd-vanishing" "$dir" remove_folder
[ ! -e "$dir" ] || fail "the vanished folder came back"
say "folder removed while running: OK and Exit, nothing written, in the working folder neither"

# A folder whose name the ANSI code page cannot spell: the settings are still read and saved there.
dir="$(fresh_dir 'Prüfung 測試')"
printf '[SPEED]\r\nPlaySpeed:=7\r\n[AUTO-PLAY]\r\nPlayTime:=3\r\n' >"$dir/Quillfern.ini"
run_case "$dir"
grep -q 'PlaySpeed:=2' "$dir/Quillfern.ini" || fail "the settings in a folder named '${dir##*/}' were not saved"
grep -q 'PlayTime:=3' "$dir/Quillfern.ini" || fail "the settings in a folder named '${dir##*/}' were not read"
[ -z "$(ls "$dir" | grep -v -e '^SpinmarkCorvo.exe$' -e '^Quillfern.ini$')" ] || fail "files appeared beside the settings"
say "folder named '${dir##*/}': settings read and saved"

# A path too long for the platform: no settings file at all, none in the current folder.
long="$OUT/long"
while [ ${#long} -lt 280 ]; do long="$long/a-folder-with-a-long-name"; done
mkdir -p "$long"
cp "$CORVO_EXE" "$long/"
run_case_from_empty_folder "$OUT/cwd" "$long"
[ ! -e "$long/Quillfern.ini" ] || fail "a settings file appeared beside the long path"
say "executable path of ${#long} characters: started and saved without any settings file"
echo "settings-faults: all checks passed"
