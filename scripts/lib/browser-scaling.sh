#!/usr/bin/env bash
# The simulated game at a display scaling, against a real browser's.
#   scripts/lib/browser-scaling.sh [--read-scales "1 1.5"] BUILD_DIR OUT_DIR
# BUILD_DIR is a native build with corvo-simshot and corvo-read.
#
# 1. corvo-simshot saves every screen's page at scale 1 with what the game
#    shows there (JSON); each becomes a PNG, shown at its CSS size.
# 2. Headless chromium takes screenshots of those pages at device scales 1,
#    1.25, 1.5, 1.75 and 2 (all pages in one, one below the other, cut apart
#    again). At 1 they must equal the game's own pictures.
# 3. The game's own enlarged pages, drawn with each filter corvo-simshot
#    knows, are compared with the browser's: the table gives, per scale, the
#    mean and the largest difference of a colour level and the share of pixels
#    within 8 levels. The game's default filter must be the closest at every
#    scale and have 99 % of the pixels within 8 levels.
# 4. corvo-read reads each browser screenshot (with --scale S where S is not 1)
#    and what it read is compared with what the game showed: screen, state
#    text, cells, highlights, click points, reels, tokens and score, and the
#    anchor, which at S must lie within a pixel of S times the anchor read at 1.
#    --read-scales limits this step to the scales given (1 is always read).
# Exits 0 only when everything was compared and right; 1 otherwise, also for
# a missing tool or a figure that could not be read.
set -euo pipefail
HERE="$(cd "$(dirname "$0")" && pwd)"

SCALES=(1 1.25 1.5 1.75 2)
read_scales="${SCALES[*]}"
while [ $# -gt 0 ]; do
  case "$1" in
    --read-scales) read_scales="${2:?--read-scales needs a list}"; shift 2 ;;
    -*) echo "usage: $0 [--read-scales \"1 1.5\"] BUILD_DIR OUT_DIR" >&2; exit 2 ;;
    *) break ;;
  esac
done
[ $# -eq 2 ] || { echo "usage: $0 [--read-scales \"1 1.5\"] BUILD_DIR OUT_DIR" >&2; exit 2; }
BUILD="$(cd "$1" && pwd)"
mkdir -p "$2"
OUT="$(cd "$2" && pwd)"

fail() { echo "browser-scaling: FAIL: $*" >&2; exit 1; }
. "$HERE/chromium-shots.sh"
SIMSHOT="$BUILD/tools/simshot/corvo-simshot"
shots_need "$SIMSHOT"

rm -rf "$OUT/page" "$OUT/browser" "$OUT/sim" "$OUT/read" "$OUT/chromium-profile"
mkdir -p "$OUT/page" "$OUT/browser" "$OUT/sim" "$OUT/read"

# "mean-difference largest-difference percent-within-8" of two images of one
# size (each given as ImageMagick arguments, so a stack of pictures will do).
difference() {
  local -n first="$1" second="$2"
  "$CONVERT" \( "${first[@]}" \) \( "${second[@]}" \) -compose difference -composite \
    \( +clone -separate -evaluate-sequence max -threshold 3.33% \) -format '%[fx:mean] %[fx:maxima]\n' info: |
    awk 'NR == 1 { mean = $1 * 255; max = $2 * 255 } NR == 2 { within = 100 * (1 - $1) }
         END { if (NR != 2) exit 1; printf "%.4f %d %.3f\n", mean, max + 0.5, within }'
}
less_than() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a < b) }'; }

# --- 1. The game's pages at scale 1, and what they show, all in one HTML page,
# one below the other, so that one browser start takes them all.
"$SIMSHOT" --page "$OUT/page" >/dev/null || fail "corvo-simshot failed"
shots=()
for json in "$OUT"/page/*.json; do shots+=("$(basename "$json" .json)"); done
[ ${#shots[@]} -ge 8 ] || fail "corvo-simshot saved ${#shots[@]} screens, not the 8 it makes"
html="$OUT/page/all.html"
echo '<!doctype html><html><head><style>html,body{margin:0;padding:0}img{display:block}</style></head><body>' >"$html"
for n in "${shots[@]}"; do
  [ -f "$OUT/page/$n.bmp" ] || fail "no $OUT/page/$n.bmp"
  [ "$(size_of "$OUT/page/$n.bmp")" = "848 600" ] || fail "$OUT/page/$n.bmp is not the 848 x 600 page"
  png_of "$OUT/page/$n.bmp" "$OUT/page/$n.png"
  echo "<img src=\"$n.png\">" >>"$html"
done
echo '</body></html>' >>"$html"

# --- 2. The browser's screenshots, cut into one BMP per screen.
for s in "${SCALES[@]}"; do shoot_stack "$html" 848 600 "$s" srgb "$OUT/browser/$s" "${shots[@]}"; done
for n in "${shots[@]}"; do
  a=("$OUT/page/$n.bmp") b=("$OUT/browser/1/$n.bmp")
  read -r mad _ _ <<<"$(difference a b)"
  [ -n "$mad" ] || fail "cannot compare $n at 1"
  [ "$mad" = 0.0000 ] || fail "at scale 1 the browser does not show $n as it is (mean difference $mad): colour management?"
done

# --- 3. The game's own enlarged pages against the browser's.
filters=(sixteenths bilinear mitchell area)
echo "Filter against the browser, over all ${#shots[@]} screens (mean and largest |difference| of a colour level, pixels within 8 levels):"
printf '  %-6s %-11s %8s %5s %9s\n' scale filter mean max within8
filter_failures=()
for s in "${SCALES[@]}"; do
  "$SIMSHOT" --page --scale "$s" "$OUT/sim/default-$s" >/dev/null || fail "corvo-simshot --scale $s failed"
  browser=()
  for n in "${shots[@]}"; do browser+=("$OUT/browser/$s/$n.bmp"); done
  browser+=(-append)
  default="" best="" best_mad=""
  for f in "${filters[@]}"; do
    dir="$OUT/sim/$f-$s"
    "$SIMSHOT" --page --scale "$s" --filter "$f" "$dir" >/dev/null || fail "corvo-simshot --scale $s --filter $f failed"
    same=yes sim=()
    for n in "${shots[@]}"; do
      cmp -s "$dir/$n.bmp" "$OUT/sim/default-$s/$n.bmp" || same=no
      sim+=("$dir/$n.bmp")
    done
    sim+=(-append)
    read -r mad mx within <<<"$(difference sim browser)"
    [ -n "$within" ] || fail "cannot compare the $f pictures with the browser's at $s"
    # At 1 no filter runs and all are the same: the first one stands for them.
    mark=""
    if [ "$same" = yes ] && [ -z "$default" ]; then default="$f" mark="  (the game's default)"; fi
    printf '  %-6s %-11s %8s %5s %8s%%%s\n' "$s" "$f" "$mad" "$mx" "$within" "$mark"
    if [ -z "$best" ] || less_than "$mad" "$best_mad"; then best="$f" best_mad="$mad"; fi
    if [ -n "$mark" ] && less_than "$within" 99; then
      filter_failures+=("at $s only $within % of the default filter's pixels are within 8 levels of the browser's")
    fi
  done
  [ -n "$default" ] || filter_failures+=("at $s the default pictures match none of the filters")
  [ "$default" = "$best" ] || filter_failures+=("at $s $best is closer to the browser than the default ${default:-?}")
done

# --- 4. Reading the browser's screenshots.
case " $read_scales " in *" 1 "*) ;; *) read_scales="1 $read_scales" ;; esac
misses=0
echo "Reading the browser's screenshots (corvo-read against what the game showed):"
for s in $read_scales; do
  [ -d "$OUT/browser/$s" ] || fail "no screenshots at scale $s (the scales are ${SCALES[*]})"
  mkdir -p "$OUT/read/$s"
  right=0 wrong=()
  for n in "${shots[@]}"; do
    args=()
    [ "$s" = 1 ] || args=(--scale "$s")
    rc=0
    "$READER" "${args[@]}" "$OUT/browser/$s/$n.bmp" >"$OUT/read/$s/$n.json" 2>"$OUT/read/$s/$n.err" || rc=$?
    if [ "$rc" != 0 ]; then
      wrong+=("$n: corvo-read exited $rc: $(head -c 160 "$OUT/read/$s/$n.err" | tr '\n' ' ')")
      continue
    fi
    at_1=()
    [ "$s" = 1 ] || at_1=("$OUT/read/1/$n.json")
    rc=0
    verdict="$(python3 "$CHECK" "$MODEL_H" "$s" "$OUT/page/$n.json" "$OUT/read/$s/$n.json" "${at_1[@]}")" || rc=$?
    if [ "$rc" = 0 ]; then right=$((right + 1)); else wrong+=("$n: $verdict"); fi
  done
  printf '  scale %-5s %d / %d read right\n' "$s" "$right" "${#shots[@]}"
  for w in "${wrong[@]}"; do echo "      $w"; done
  misses=$((misses + ${#wrong[@]}))
done

for f in "${filter_failures[@]}"; do echo "browser-scaling: $f" >&2; done
[ ${#filter_failures[@]} -eq 0 ] || fail "the game's enlarged pages are not the browser's"
[ "$misses" -eq 0 ] || fail "$misses screens read wrong"
echo "browser-scaling: ok (${#shots[@]} screens at scales $read_scales; output in $OUT)"
