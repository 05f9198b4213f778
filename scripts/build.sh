#!/usr/bin/env bash
# Configures and builds everything into build/ (installing what is missing first), one line per
# stage with the build's progress; the full output goes to build/build.log. It builds with every
# processor, or with CMAKE_BUILD_PARALLEL_LEVEL jobs when that is set.
# Usage: scripts/build.sh
set -euo pipefail
source "$(dirname "$0")/common.sh"
for argument; do
  case $argument in
    -h | --help) show_help ;;
    *) refuse "\"$argument\" is no option: it takes none" ;;
  esac
done
cd "$(dirname "$0")/.."
source scripts/stages.sh
mkdir -p build
stage_log=build/build.log
: >"$stage_log"

echo "Building everything; the full build output goes to $PWD/$stage_log"
stage "Installing missing packages" scripts/install-deps.sh
stage "Configuring" cmake -S . -B build -DCMAKE_BUILD_TYPE=Release $(ccache_launcher)
stage "Building the library, the host and the tests" cmake --build build --parallel "$build_jobs"
