#!/usr/bin/env bash
# Builds everything but the benchmarks, the tests and the fuzz targets included, with clang 14,
# AddressSanitizer and UndefinedBehaviorSanitizer into build-sanitize/. One build serves both: the
# library code carries the fuzzer's coverage hooks, which the tests simply do not use. -O1 with line
# tables only keeps the build short on two cores while the reports still name file and line. The
# browser page is left out: its build and its test in Chromium are the plain build's.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh clang-14 libfuzzer-14-dev
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" -DRUROZORER_SANITIZE=ON -DRUROZORER_FUZZ=ON -DRUROZORER_WEB=OFF \
  "$@" >/dev/null
cmake --build build-sanitize -j2
