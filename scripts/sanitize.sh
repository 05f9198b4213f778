#!/usr/bin/env bash
# Builds the tests with AddressSanitizer and UBSan in build-sanitize/ (a build folder of its own,
# installing what is missing first) and runs them, passing on the ctest options given; any error
# either sanitizer finds fails the test it happens in. `--target test_dao` builds one test program
# (and what it needs) and runs only its tests: `scripts/sanitize.sh --target test_dao` is the data
# layer's run, the one CI makes after the main suite.
# Usage: scripts/sanitize.sh [--target PROGRAM]... [CTEST OPTION...]
set -euo pipefail
source "$(dirname "$0")/common.sh"
source "$(dirname "$0")/ctest-options.sh"
targets=()
programs=()
while [ $# -gt 0 ] && [ "$1" = --target ]; do
  [ $# -ge 2 ] || refuse "\"--target\" needs a test program after it"
  targets+=(--target "$2")
  programs+=("$2")
  shift 2
done
check_ctest_options "$@"
arguments=("$@")
selection=()
if [ ${#programs[@]} -gt 0 ]; then
  selection=(-L "^($(IFS='|'; echo "${programs[*]}"))\$")
fi

cd "$(dirname "$0")/.."
source scripts/stages.sh
mkdir -p build-sanitize
stage_log=build-sanitize/build.log
: >"$stage_log"

echo "Building with AddressSanitizer and UBSan; the full build output goes to $PWD/$stage_log"
stage "Installing missing packages" scripts/install-deps.sh
stage "Configuring" cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPEVROLOG_SANITIZE=ON \
  $(ccache_launcher)
stage "Building the tests" cmake --build build-sanitize --parallel "$build_jobs" "${targets[@]}"
export QT_QPA_PLATFORM=offscreen
# Leaks are not looked for: Qt and the font libraries keep memory to the end by design.
export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# The options given come last, so that theirs win over these.
ctest --test-dir build-sanitize --output-on-failure --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" \
  --timeout 600 "${selection[@]}" "${arguments[@]}"
