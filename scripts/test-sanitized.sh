#!/usr/bin/env bash
# Runs the whole test suite built with AddressSanitizer and UndefinedBehaviorSanitizer, headless.
# The first finding stops the test that meets it (the options come from CTest's test environment).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build-sanitized.sh "$@"
cd build-sanitize
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2
