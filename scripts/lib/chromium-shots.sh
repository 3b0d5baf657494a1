# Sourced by the scripts that show pages in headless chromium and read its
# screenshots with corvo-read (browser-scaling.sh, other-art-browser.sh,
# browser-colour.sh). Expects fail, BUILD (a native build) and OUT; sets
# READER, CONVERT, CHECK (browser-scaling-read.py) and MODEL_H, and LOG, the
# chromium log in OUT, emptied. Gives
#   shots_need TOOL...      fails unless each executable, the checker, the model header,
#                           chromium, python3 and identify are there
#   device_px N SCALE       the device pixels of N CSS pixels at SCALE, rounded as the browser
#                           sizes its viewport
#   size_of PICTURE         "W H"
#   png_of PICTURE PNG      a PNG without colour chunks, so the browser shows its numbers as they are
#   shoot_stack HTML W H SCALE SPACE DIR NAME...
#                           chromium's screenshot of HTML, one page of W x H CSS pixels a NAME one
#                           below the other, at SCALE in colour space SPACE, cut into DIR/NAME.bmp;
#                           the array SHOOT_FLAGS holds more chromium flags
READER="$BUILD/tools/corvo-read/corvo-read"
CONVERT=/usr/bin/convert  # by its full path: another convert may come first
CHECK="$(dirname "${BASH_SOURCE[0]}")/browser-scaling-read.py"
MODEL_H="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/engine/game_model.h"
LOG="$OUT/chromium.log"
: >"$LOG"
SHOOT_FLAGS=()

shots_need() {
  local f tool
  for f in "$@" "$READER" "$CONVERT"; do [ -x "$f" ] || fail "no $f"; done
  for f in "$CHECK" "$MODEL_H"; do [ -f "$f" ] || fail "no $f"; done
  for tool in chromium python3 identify; do command -v "$tool" >/dev/null || fail "$tool is not installed"; done
}

device_px() { awk -v n="$1" -v s="$2" 'BEGIN { printf "%d\n", int(n * s + 0.5) }'; }
size_of() { identify -format '%w %h' "$1"; }
png_of() { "$CONVERT" "$1" -define png:exclude-chunks=gAMA,cHRM,sRGB,bKGD,date,time -strip "PNG24:$2"; }

shoot_stack() {  # HTML W H SCALE SPACE DIR NAME...
  local html="$1" w="$2" h="$3" s="$4" space="$5" dir="$6"
  shift 6
  local count=$# dw dh i=0 name
  dw="$(device_px "$w" "$s")" dh="$(device_px "$h" "$s")"
  [ "$(device_px "$((h * count))" "$s")" = "$((dh * count))" ] ||
    fail "at $s the pages of ${html##*/} do not start on whole pixels"
  mkdir -p "$dir"
  local all="$dir/.stack.png"
  chromium --headless --no-sandbox --disable-gpu --hide-scrollbars --no-first-run --force-color-profile="$space" \
    --user-data-dir="$OUT/chromium-profile" --window-size="$w,$((h * count))" --force-device-scale-factor="$s" \
    "${SHOOT_FLAGS[@]}" --screenshot="$all" "file://$html" >>"$LOG" 2>&1 ||
    fail "chromium failed on ${html##*/} at $s in $space (see $LOG)"
  [ -s "$all" ] || fail "chromium saved no screenshot of ${html##*/} at $s in $space (see $LOG)"
  [ "$(size_of "$all")" = "$dw $((dh * count))" ] ||
    fail "chromium's screenshot of ${html##*/} at $s in $space is $(size_of "$all"), not $dw x $((dh * count))"
  "$CONVERT" "$all" -crop "${dw}x${dh}" +repage +adjoin -type TrueColor "BMP3:$dir/.stack-%d.bmp"
  local sizes
  sizes="$(identify -format '%w %h\n' "$dir"/.stack-*.bmp | sort | uniq -c | awk '{ print $1, $2, $3 }')"
  [ "$sizes" = "$count $dw $dh" ] ||
    fail "the pieces of the screenshot of ${html##*/} at $s are not $count of $dw x $dh: $(echo $sizes)"
  for name in "$@"; do
    mv "$dir/.stack-$i.bmp" "$dir/$name.bmp" || fail "no piece $i of the screenshot of ${html##*/} at $s"
    i=$((i + 1))
  done
  rm -f "$all"
}
