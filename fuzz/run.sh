#!/usr/bin/env bash
# Runs fuzz targets for SECONDS each, starting from their seed corpus, which
# stays as it is (new inputs go to a scratch folder). Prints each target's
# executions; exits non-zero on any finding, with the input that caused it
# saved in ARTIFACT_DIR (default: FUZZ_BUILD_DIR/findings).
#   fuzz/run.sh FUZZ_BUILD_DIR SECONDS [TARGET...]
set -euo pipefail
HERE="$(cd "$(dirname "$0")" && pwd)"
BUILD="$(cd "$1" && pwd)"
SECONDS_EACH="$2"
shift 2
TARGETS=("$@")
[ ${#TARGETS[@]} -gt 0 ] || TARGETS=(bmp_reader ini_file text_recog template_search icc_profile game_state)
FINDINGS="${ARTIFACT_DIR:-$BUILD/findings}"
mkdir -p "$FINDINGS"
status=0
for t in "${TARGETS[@]}"; do
  scratch="$(mktemp -d)"
  log="$BUILD/fuzz-$t.log"
  # One input may take a while in the sanitized build, never seconds.
  if "$BUILD/fuzz/fuzz_$t" -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2560 -max_len=4096 \
      -print_final_stats=1 -artifact_prefix="$FINDINGS/$t-" "$scratch" "$HERE/corpus/$t" >"$log" 2>&1; then
    printf '  %-16s %s executions, corpus %s inputs\n' "$t" \
      "$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")" "$(ls "$scratch" "$HERE/corpus/$t" | wc -l)"
  else
    echo "  $t: FINDING (log $log)"
    grep -E "ERROR|check failed|SUMMARY|Test unit written" "$log" | head -8
    status=1
  fi
  rm -rf "$scratch"
done
exit "$status"
