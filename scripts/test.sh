#!/usr/bin/env bash
# Builds everything (scripts/build.sh), then runs the tests with ctest, passing on the ctest
# options given: `scripts/test.sh -R HostProgramTest` runs only the tests whose names match.
# The exit status is not 0 when the build or a test fails.
# Usage: scripts/test.sh [CTEST OPTION...]
set -euo pipefail
source "$(dirname "$0")/common.sh"

# The ctest options passed on, those that take a value and those that take none. ctest itself
# ignores an option it does not know, and would run every test instead of the ones meant.
# (A long option also reads as --option=VALUE.)
valued=(-R --tests-regex -E --exclude-regex -L --label-regex -LE --label-exclude -I --tests-information
  -j --parallel --repeat --repeat-until-fail --timeout --stop-time -O --output-log --output-junit)
flags=(-N --show-only -V --verbose -VV --extra-verbose -Q --quiet --output-on-failure --rerun-failed
  --stop-on-failure --schedule-random -U --union --progress --print-labels --no-tests=error --no-tests=ignore)

# Is $1 among the rest of the arguments?
among() {
  local word=$1 item
  shift
  for item; do [ "$item" = "$word" ] && return 0; done
  return 1
}

arguments=("$@")
while [ $# -gt 0 ]; do
  case $1 in
    -h | --help)
      head_comment
      echo "The ctest options passed on, with a value: ${valued[*]}"
      echo "and without one: ${flags[*]}"
      exit 0
      ;;
    --*=*) among "${1%%=*}" "${valued[@]}" "--show-only" || among "$1" "${flags[@]}" ||
      refuse "\"$1\" is no ctest option that it passes on" ;;
    -*)
      if among "$1" "${valued[@]}"; then
        [ $# -ge 2 ] || refuse "\"$1\" needs a value after it"
        shift
      elif ! among "$1" "${flags[@]}"; then
        refuse "\"$1\" is no ctest option that it passes on"
      fi
      ;;
    *) refuse "\"$1\" is no option; scripts/test.sh -R '$1' runs the tests whose names match it" ;;
  esac
  shift
done

cd "$(dirname "$0")/.."
run_script scripts/build.sh
export QT_QPA_PLATFORM=offscreen
# The options given come last, so that theirs win over these.
ctest --test-dir build --output-on-failure --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --timeout 300 \
  "${arguments[@]}"
