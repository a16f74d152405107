#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into build-sanitize/ and
# runs the whole test suite there, headless. The first finding stops the test that meets it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRUROZORER_SANITIZE=ON "$@" >/dev/null
cmake --build build-sanitize -j2
# CTest gives each test these options; they are set here too for the listing of the tests.
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$PWD/tests/support/lsan.supp
cd build-sanitize
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2
