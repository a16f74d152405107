#!/usr/bin/env bash
# Configures and builds everything into build/ (programs in build/bin, benchmarks in build/bench).
# Compilations go through ccache when it is installed (cmake/CompilerCache.cmake): its cache
# (~/.cache/ccache) survives between runs on the same machine, also for a fresh clone in another
# folder.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build build
