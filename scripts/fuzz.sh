#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang 14, ASan and UBSan into build-fuzz/ and runs
# each for SECONDS (default 600) over its seed corpus fuzz/corpus/<target>/.
#   scripts/fuzz.sh [SECONDS] [TARGET...]      e.g. scripts/fuzz.sh 20   or   scripts/fuzz.sh 600 request
# New inputs go to build-fuzz/corpus/<target>/, findings to build-fuzz/findings/<target>/; the
# figures of each run (executions, coverage, findings) are printed at the end. Exit 1 on a finding.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
shift || true

scripts/install-deps.sh
packages=(clang-14 libfuzzer-14-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRUROZORER_FUZZ=ON \
  -DCMAKE_CXX_COMPILER=clang++-14 ${FUZZ_CMAKE_ARGS:-} >/dev/null
cmake --build build-fuzz -j2 --target fuzzers

targets=("$@")
if ((${#targets[@]} == 0)); then
  targets=()
  for folder in fuzz/corpus/*/; do targets+=("$(basename "$folder")"); done
fi

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$PWD/tests/support/lsan.supp
summary=()
status=0
for target in "${targets[@]}"; do
  corpus=build-fuzz/corpus/$target
  findings=build-fuzz/findings/$target
  log=build-fuzz/findings/$target.log
  mkdir -p "$corpus" "$findings"
  echo "== fuzz_$target for $seconds s"
  if build-fuzz/fuzz/fuzz_"$target" -max_total_time="$seconds" -print_final_stats=1 -timeout=25 \
      -artifact_prefix="$findings/" "$corpus" "fuzz/corpus/$target" >"$log" 2>&1; then
    result=ok
  else
    result="FINDING (see $log and $findings/)"
    status=1
  fi
  runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
  coverage=$(grep -Eo 'cov: [0-9]+ ft: [0-9]+' "$log" | tail -1 || echo "cov: ?")
  entries=$(find "$corpus" -type f | wc -l)
  summary+=("fuzz_$target: $runs executions in $seconds s, $coverage, corpus $entries new inputs, $result")
done
echo "== figures"
printf '%s\n' "${summary[@]}"
exit $status
