#!/usr/bin/env bash
# The simulated game shown by a browser that converts its colours into a
# display's profile, read with a profile of the same primaries and curves.
#   scripts/lib/browser-colour.sh [--scales "1 1.5"] BUILD_DIR OUT_DIR
# BUILD_DIR is a native build with corvo-simshot, corvo-read and corvo-iccgen.
#
# 1. corvo-iccgen writes ICC profiles of the spaces headless chromium can be
#    told to draw into (--force-color-profile): display-p3-d65, generic-rgb,
#    rec2020, and srgb.
# 2. A chart of random colours, shown by chromium in each space at 100 %, is
#    held against the chart converted by LittleCMS and by the program with that
#    profile: both within 1 level, or the profile is not the browser's space.
# 3. The game's screens, shown by chromium in each space at each scale, are read
#    by corvo-read --colour-profile (and --scale) and checked against what the
#    game showed (browser-scaling-read.py); at 100 % corvo-read
#    --colour-profile auto must name the space.
# Prints a table of screens read right per space and scale. Exits 0 only when
# every chart matched and every screen was read right; 1 otherwise.
set -euo pipefail
HERE="$(cd "$(dirname "$0")" && pwd)"

SCALES=(1 1.5)
SPACES=(srgb display-p3-d65 generic-rgb rec2020)
usage() { echo "usage: $0 [--scales \"1 1.5\"] BUILD_DIR OUT_DIR" >&2; exit 2; }
while [ $# -gt 0 ]; do
  case "$1" in
    --scales) read -r -a SCALES <<<"${2:?--scales needs a list}"; shift 2 ;;
    -*) usage ;;
    *) break ;;
  esac
done
[ $# -eq 2 ] || usage
BUILD="$(cd "$1" && pwd)"
mkdir -p "$2"
OUT="$(cd "$2" && pwd)"

fail() { echo "browser-colour: FAIL: $*" >&2; exit 1; }
. "$HERE/chromium-shots.sh"
SIMSHOT="$BUILD/tools/simshot/corvo-simshot"
ICCGEN="$BUILD/tests/colour_tools/corvo-iccgen"
shots_need "$SIMSHOT" "$ICCGEN"

rm -rf "$OUT/icc" "$OUT/page" "$OUT/shown" "$OUT/read" "$OUT/chromium-profile"
mkdir -p "$OUT/icc" "$OUT/page" "$OUT/shown" "$OUT/read"

for space in "${SPACES[@]}"; do "$ICCGEN" "$space" "$OUT/icc/$space.icc" || fail "corvo-iccgen $space"; done

# --- The chart: every pixel a colour of its own.
"$CONVERT" -size 1024x32 xc: -seed 2026 +noise Random -type TrueColor "BMP3:$OUT/page/chart.bmp"
png_of "$OUT/page/chart.bmp" "$OUT/page/chart.png"
echo '<!doctype html><html><head><style>html,body{margin:0;padding:0}img{display:block}</style></head><body><img src="chart.png"></body></html>' \
  >"$OUT/page/chart.html"
echo "A chart of random colours in each space, against the same colours converted (largest difference of a level):"
chart_failures=0
for space in "${SPACES[@]}"; do
  shoot_stack "$OUT/page/chart.html" 1024 32 1 "$space" "$OUT/shown" "chart-$space"
  rc=0
  verdict="$("$ICCGEN" --compare "$OUT/icc/$space.icc" "$OUT/page/chart.bmp" "$OUT/shown/chart-$space.bmp")" || rc=$?
  [ -n "$verdict" ] || fail "no comparison of the chart in $space"
  printf '  %-16s %s\n' "$space" "$verdict"
  [ "$rc" = 0 ] || chart_failures=$((chart_failures + 1))
done

# --- The game's screens, one below the other in one page per start.
"$SIMSHOT" --page "$OUT/page" >/dev/null || fail "corvo-simshot failed"
shots=()
for json in "$OUT"/page/*.json; do shots+=("$(basename "$json" .json)"); done
[ ${#shots[@]} -ge 8 ] || fail "corvo-simshot saved ${#shots[@]} screens"
html="$OUT/page/all.html"
echo '<!doctype html><html><head><style>html,body{margin:0;padding:0}img{display:block}</style></head><body>' >"$html"
for n in "${shots[@]}"; do
  png_of "$OUT/page/$n.bmp" "$OUT/page/$n.png"
  echo "<img src=\"$n.png\">" >>"$html"
done
echo '</body></html>' >>"$html"

misses=0
echo "The game's screens in each space, read with its profile: screens read right of shown"
printf '  %-16s' space
for s in "${SCALES[@]}"; do printf ' %7s' "$s"; done
echo
wrong=()
for space in "${SPACES[@]}"; do
  printf '  %-16s' "$space"
  for s in "${SCALES[@]}"; do
    dir="$OUT/shown/$space/$s"
    mkdir -p "$dir" "$OUT/read/$space/$s"
    shoot_stack "$html" 848 600 "$s" "$space" "$dir" "${shots[@]}"
    right=0
    for n in "${shots[@]}"; do
      args=(--colour-profile "$OUT/icc/$space.icc")
      [ "$s" = 1 ] || args+=(--scale "$s")
      base="$OUT/read/$space/$s/$n"
      rc=0
      "$READER" "${args[@]}" "$dir/$n.bmp" >"$base.json" 2>"$base.err" || rc=$?
      if [ "$rc" != 0 ]; then
        wrong+=("$space $s $n: corvo-read exited $rc: $(head -c 160 "$base.err" | tr '\n' ' ')")
        continue
      fi
      at_1=()
      [ "$s" = 1 ] || at_1=("$OUT/read/$space/1/$n.json")
      rc=0
      verdict="$(python3 "$CHECK" "$MODEL_H" "$s" "$OUT/page/$n.json" "$base.json" "${at_1[@]}")" || rc=$?
      # Found only in sRGB would mean the profile's colours were not the screen's.
      if [ "$rc" = 0 ] && ! grep -q '"read_as_srgb": false' "$base.json"; then rc=1 verdict="found only in sRGB"; fi
      if [ "$rc" = 0 ]; then right=$((right + 1)); else wrong+=("$space $s $n: $verdict"); fi
    done
    printf ' %7s' "$right/${#shots[@]}"
  done
  echo
done
# --- corvo-read --colour-profile auto on the screens at 100 %: it must find the space chromium drew in.
echo "corvo-read --colour-profile auto at 100 %: screens whose space it named"
for space in "${SPACES[@]}"; do
  right=0
  for n in "${shots[@]}"; do
    base="$OUT/read/$space/1/$n-auto"
    rc=0
    "$READER" --colour-profile auto "$OUT/shown/$space/1/$n.bmp" >"$base.json" 2>"$base.err" || rc=$?
    if [ "$rc" = 0 ] && grep -q "\"colour_profile_found\": \"$space\"" "$base.json"; then
      right=$((right + 1))
    else
      wrong+=("$space auto $n: $(grep -o '"colour_profile_found": "[^"]*"' "$base.json" || echo "corvo-read exited $rc")")
    fi
  done
  printf '  %-16s %7s\n' "$space" "$right/${#shots[@]}"
done
for w in "${wrong[@]}"; do echo "      $w"; done
misses=${#wrong[@]}

[ "$chart_failures" -eq 0 ] || fail "$chart_failures charts are not what the profile converts to"
[ "$misses" -eq 0 ] || fail "$misses screens read wrong"
echo "browser-colour: ok (${#shots[@]} screens in ${SPACES[*]} at scales ${SCALES[*]}; output in $OUT)"
