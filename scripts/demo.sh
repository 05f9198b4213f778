#!/usr/bin/env bash
# Builds what the demo needs (the automation runtime, the three library builds and the host),
# one progress line per stage with the full build output in build/demo-build.log, then runs
# `pevrolog-host demo` with the given arguments (`--out FOLDER`; by default ./pevrolog-demo).
# The host needs no display: without one it draws windows on Qt's offscreen platform.
set -euo pipefail
here=$PWD
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
mkdir -p build
log=build/demo-build.log
: >"$log"

stage() {
  local title=$1
  shift
  local started=$SECONDS
  printf '%-44s' "$title..."
  if ! "$@" >>"$log" 2>&1; then
    echo " failed; the last lines of $log:"
    tail -n 20 "$log"
    exit 1
  fi
  echo " done ($((SECONDS - started)) s)"
}

launcher=()
# ccache (when present) makes rebuilds and builds of other checkouts cheap.
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
jobs=$(nproc)

echo "Building the demo; the full build output goes to $root/$log"
stage "Installing missing packages" scripts/install-deps.sh
stage "Configuring" cmake -S . -B build -DCMAKE_BUILD_TYPE=Release "${launcher[@]}"
stage "Building the automation runtime" cmake --build build --target comrt --parallel "$jobs"
stage "Building the library (3 builds)" cmake --build build --target pevrolog92 pevrolog80 pevrolog7 --parallel "$jobs"
stage "Building the host" cmake --build build --target pevrolog-host --parallel "$jobs"
echo
cd "$here"
exec "$root/build/host/pevrolog-host" demo "$@"
