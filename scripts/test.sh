#!/usr/bin/env bash
# Builds everything (scripts/build.sh), then runs the tests with ctest, passing on the ctest
# options given: `scripts/test.sh -R HostProgramTest` runs only the tests whose names match.
# The exit status is not 0 when the build or a test fails.
# Usage: scripts/test.sh [CTEST OPTION...]
set -euo pipefail
source "$(dirname "$0")/common.sh"
source "$(dirname "$0")/ctest-options.sh"
check_ctest_options "$@"
arguments=("$@")

cd "$(dirname "$0")/.."
run_script scripts/build.sh
export QT_QPA_PLATFORM=offscreen
# The options given come last, so that theirs win over these.
ctest --test-dir build --output-on-failure --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --timeout 300 \
  "${arguments[@]}"
