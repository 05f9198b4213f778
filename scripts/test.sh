#!/usr/bin/env bash
# Builds the library and runs every test; the exit status is not 0 when the build or a test fails.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --timeout 300
