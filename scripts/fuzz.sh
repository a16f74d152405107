#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang 14, ASan and UBSan into build-sanitize/ and runs
# each for SECONDS (default 600) over its seed corpus fuzz/corpus/<target>/.
#   scripts/fuzz.sh [SECONDS] [TARGET...]      e.g. scripts/fuzz.sh 20   or   scripts/fuzz.sh 600 request
# New inputs go to build-sanitize/corpus/<target>/, findings to build-sanitize/findings/<target>/; the
# figures of each run (executions, coverage, findings) are printed at the end. Exit 1 on a finding.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
shift || true

scripts/build-sanitized.sh

targets=("$@")
if ((${#targets[@]} == 0)); then
  targets=()
  for folder in fuzz/corpus/*/; do targets+=("$(basename "$folder")"); done
fi

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$PWD/tests/support/lsan.supp
# Two targets at a time, one per core: each libFuzzer run is a single process on one core.
jobs=${RUROZORER_FUZZ_JOBS:-$(nproc)}
run_target() {
  local target=$1
  # Absolute paths: a target works in a folder of its own.
  local corpus=$PWD/build-sanitize/corpus/$target
  local findings=$PWD/build-sanitize/findings/$target
  local log=$PWD/build-sanitize/findings/$target.log
  mkdir -p "$corpus" "$findings"
  echo "== fuzz_$target for $seconds s"
  local result=ok
  if ! build-sanitize/fuzz/fuzz_"$target" -max_total_time="$seconds" -print_final_stats=1 -timeout=25 \
      -artifact_prefix="$findings/" "$corpus" "$PWD/fuzz/corpus/$target" >"$log" 2>&1; then
    result="FINDING (see $log and $findings/)"
    tail -n 60 "$log" >&2
  fi
  local runs coverage entries
  runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
  coverage=$(grep -Eo 'cov: [0-9]+ ft: [0-9]+' "$log" | tail -1 || echo "cov: ?")
  entries=$(find "$corpus" -type f | wc -l)
  echo "fuzz_$target: $runs executions in $seconds s, $coverage, corpus $entries new inputs, $result" \
    >"$PWD/build-sanitize/findings/$target.summary"
  [ "$result" = ok ]
}

for target in "${targets[@]}"; do
  rm -f "build-sanitize/findings/$target.summary"
  while (($(jobs -rp | wc -l) >= jobs)); do wait -n || true; done
  run_target "$target" &
done
wait || true
# Each run's summary says whether it ended well; a run that left none ended badly too.
status=0
echo "== figures"
for target in "${targets[@]}"; do
  summary="build-sanitize/findings/$target.summary"
  if [ -f "$summary" ]; then cat "$summary"; else echo "fuzz_$target: no figures (the run did not end)"; fi
  grep -q ', ok$' "$summary" 2>/dev/null || status=1
done
exit $status
