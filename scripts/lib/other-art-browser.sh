#!/usr/bin/env bash
# Screens of the game drawn by a second hand (tests/other_art: only what the
# game's rules fix, every other look its own, pages at odd places in windows of
# 1024 x 768 to 1920 x 1080) shown by headless chromium at device scales 1 to 2,
# and read by corvo-read as the program reads the screen.
#   scripts/lib/other-art-browser.sh [--scales "1 1.5"] BUILD_DIR OUT_DIR
# BUILD_DIR is a native build with corvo-otherart and corvo-read.
#
# Each window picture is shown two ways: as a picture (<img>) and drawn into a
# canvas of its CSS size, which the browser enlarges as a game's canvas. Each
# screenshot is read with --scale S, the pictures also with --scale auto
# (which reads at every usual scale: five reads a screen), and what was read is
# held against what the renderer drew (browser-scaling-read.py): screen, state
# text, cells, highlights, click points, reels, tokens, score, the anchor at S
# against the anchor at 1, and for auto the scale it chose.
# Prints, per way of showing and way of reading, a table of screens read right
# of shown per screen kind and scale. Exits 0 only when every screen was read
# right every way; 1 otherwise, also for a missing tool or a figure that could
# not be read.
set -euo pipefail
HERE="$(cd "$(dirname "$0")" && pwd)"

SCALES=(1 1.25 1.5 1.75 2)
usage() { echo "usage: $0 [--scales \"1 1.5\"] BUILD_DIR OUT_DIR" >&2; exit 2; }
while [ $# -gt 0 ]; do
  case "$1" in
    --scales) read -r -a SCALES <<<"${2:?--scales needs a list}"; shift 2 ;;
    -*) usage ;;
    *) break ;;
  esac
done
[ $# -eq 2 ] || usage
case " ${SCALES[*]} " in *" 1 "*) ;; *) SCALES=(1 "${SCALES[@]}") ;; esac
BUILD="$(cd "$1" && pwd)"
mkdir -p "$2"
OUT="$(cd "$2" && pwd)"

fail() { echo "other-art-browser: FAIL: $*" >&2; exit 1; }
. "$HERE/chromium-shots.sh"
OTHERART="$BUILD/tests/other_art/corvo-otherart"
shots_need "$OTHERART"
command -v xargs >/dev/null || fail "xargs is not installed"
# A canvas draws its picture once the picture has loaded: time enough for that.
SHOOT_FLAGS=(--virtual-time-budget=5000)

rm -rf "$OUT/page" "$OUT/shown" "$OUT/read" "$OUT/chromium-profile"
mkdir -p "$OUT/page" "$OUT/shown" "$OUT/read"

# --- The renderer's window pictures, as PNGs at their CSS size, grouped by size: one browser start a group.
"$OTHERART" "$OUT/page" >/dev/null || fail "corvo-otherart failed"
shots=()
for json in "$OUT"/page/*.json; do shots+=("$(basename "$json" .json)"); done
[ ${#shots[@]} -ge 12 ] || fail "corvo-otherart saved ${#shots[@]} screens"
declare -A size_of_shot members
for n in "${shots[@]}"; do
  [ -f "$OUT/page/$n.bmp" ] || fail "no $OUT/page/$n.bmp"
  png_of "$OUT/page/$n.bmp" "$OUT/page/$n.png"
  size_of_shot[$n]="$(size_of "$OUT/page/$n.bmp")"
  key="${size_of_shot[$n]// /x}"
  members[$key]="${members[$key]:-} $n"
done

# A page showing the group's pictures one below the other, as pictures or drawn into canvases.
write_page() {
  local mode="$1" w="$2" h="$3" file="$4"
  shift 4
  {
    echo '<!doctype html><html><head><style>html,body{margin:0;padding:0}img,canvas{display:block}</style></head><body>'
    for n in "$@"; do
      if [ "$mode" = image ]; then
        echo "<img src=\"../../page/$n.png\">"
      else
        echo "<canvas width=\"$w\" height=\"$h\" style=\"width:${w}px;height:${h}px\" data-src=\"../../page/$n.png\"></canvas>"
      fi
    done
    # Each canvas draws its picture once it has loaded; the pictures hold the page's load, and so the screenshot.
    [ "$mode" = image ] || cat <<'EOF'
<script>
for (const c of document.querySelectorAll('canvas')) {
  const img = new Image();
  img.onload = () => c.getContext('2d').drawImage(img, 0, 0);
  img.src = c.dataset.src;
}
</script>
EOF
    echo '</body></html>'
  } >"$file"
}

MODES=(image canvas)
for mode in "${MODES[@]}"; do
  mkdir -p "$OUT/shown/$mode"
  for key in "${!members[@]}"; do
    read -r -a group <<<"${members[$key]}"
    w="${key%x*}" h="${key#*x}"
    html="$OUT/shown/$mode/$key.html"
    write_page "$mode" "$w" "$h" "$html" "${group[@]}"
    for s in "${SCALES[@]}"; do shoot_stack "$html" "$w" "$h" "$s" srgb "$OUT/shown/$mode/$s" "${group[@]}"; done
  done
  # At 1 the browser must show each picture as it is, canvas or not: else its colours were managed.
  for n in "${shots[@]}"; do
    mad="$("$CONVERT" "$OUT/page/$n.bmp" "$OUT/shown/$mode/1/$n.bmp" -compose difference -composite -format '%[fx:maxima]' info:)"
    [ "$mad" = 0 ] || fail "at scale 1 the browser does not show $n as it is ($mode, largest difference $mad)"
  done
done

# --- Every screenshot read, at its scale and by auto, two at a time a core.
jobs_file="$OUT/read/jobs"
: >"$jobs_file"
readings_of() { if [ "$1" = image ]; then echo scale auto; else echo scale; fi; }
for mode in "${MODES[@]}"; do
  for s in "${SCALES[@]}"; do
    for reading in $(readings_of "$mode"); do
      mkdir -p "$OUT/read/$mode/$reading/$s"
      for n in "${shots[@]}"; do echo "$mode $reading $s $n" >>"$jobs_file"; done
    done
  done
done
read_one() {
  local mode="$1" reading="$2" s="$3" n="$4" args=()
  if [ "$reading" = auto ]; then args=(--scale auto); elif [ "$s" != 1 ]; then args=(--scale "$s"); fi
  local rc=0
  "$READER" "${args[@]}" "$OUT/shown/$mode/$s/$n.bmp" >"$OUT/read/$mode/$reading/$s/$n.json" \
    2>"$OUT/read/$mode/$reading/$s/$n.err" || rc=$?
  echo "$rc" >"$OUT/read/$mode/$reading/$s/$n.rc"
}
export -f read_one
export READER OUT
xargs -P "$(($(nproc) * 2))" -L 1 bash -c 'read_one "$@"' _ <"$jobs_file" || fail "a reading could not be run"

# --- What was read, against what was drawn.
declare -A kind_of
for n in "${shots[@]}"; do
  kind_of[$n]="$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["screen"])' "$OUT/page/$n.json")" ||
    fail "no screen kind in $OUT/page/$n.json"
done
misses=0
kinds=(start free-spins-award free-spins-start card wild-bonus game-over)
for mode in "${MODES[@]}"; do
  for reading in $(readings_of "$mode"); do
    declare -A right=() shown=()
    wrong=()
    for s in "${SCALES[@]}"; do
      for n in "${shots[@]}"; do
        kind="${kind_of[$n]}"
        shown[$kind/$s]=$((${shown[$kind/$s]:-0} + 1))
        base="$OUT/read/$mode/$reading/$s/$n"
        rc="$(cat "$base.rc")"
        if [ "$rc" != 0 ]; then
          wrong+=("$s $n: corvo-read exited $rc: $(head -c 160 "$base.err" | tr '\n' ' ')")
          continue
        fi
        at_1=()
        [ "$s" = 1 ] || at_1=("$OUT/read/$mode/$reading/1/$n.json")
        rc=0
        verdict="$(python3 "$CHECK" "$MODEL_H" "$s" "$OUT/page/$n.json" "$base.json" "${at_1[@]}")" || rc=$?
        if [ "$rc" = 0 ]; then right[$kind/$s]=$((${right[$kind/$s]:-0} + 1)); else wrong+=("$s $n: $verdict"); fi
      done
    done
    echo "Shown as $mode, read with --scale $([ "$reading" = auto ] && echo auto || echo S): screens read right of shown"
    printf '  %-18s' kind
    for s in "${SCALES[@]}"; do printf ' %7s' "$s"; done
    echo
    for kind in "${kinds[@]}"; do
      [ -n "${shown[$kind/1]:-}" ] || continue
      printf '  %-18s' "$kind"
      for s in "${SCALES[@]}"; do printf ' %7s' "${right[$kind/$s]:-0}/${shown[$kind/$s]:-0}"; done
      echo
    done
    for w in "${wrong[@]}"; do echo "      $w"; done
    misses=$((misses + ${#wrong[@]}))
    unset right shown
  done
done

[ "$misses" -eq 0 ] || fail "$misses readings wrong"
echo "other-art-browser: ok (${#shots[@]} screens at scales ${SCALES[*]}, as pictures and canvases; output in $OUT)"
