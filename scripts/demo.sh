#!/usr/bin/env bash
# Builds what the demo needs (the automation runtime, the three library builds and the host),
# one line per stage with the build's progress and the full build output in build/demo-build.log,
# then runs `pevrolog-host demo`, which writes into FOLDER (by default ./pevrolog-demo).
# The host needs no display: without one it draws windows on Qt's offscreen platform.
# Usage: scripts/demo.sh [--out FOLDER]
set -euo pipefail
source "$(dirname "$0")/common.sh"
out=()
while [ $# -gt 0 ]; do
  case $1 in
    -h | --help) show_help ;;
    --out)
      [ $# -ge 2 ] || refuse "\"--out\" needs the demo's folder after it"
      [ -n "$2" ] || refuse "the folder after \"--out\" is an empty text"
      [ ${#out[@]} -eq 0 ] || refuse "\"--out\" is given twice"
      out=(--out "$2")
      shift 2
      ;;
    *) refuse "\"$1\" is no option: it takes only --out FOLDER" ;;
  esac
done
here=$PWD
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
source scripts/stages.sh
mkdir -p build
stage_log=build/demo-build.log
: >"$stage_log"

echo "Building the demo; the full build output goes to $root/$stage_log"
stage "Installing missing packages" scripts/install-deps.sh
stage "Configuring" cmake -S . -B build -DCMAKE_BUILD_TYPE=Release $(ccache_launcher)
# The host depends on the three library builds and the document component stand-in.
stage "Building the library (3 builds) and the host" cmake --build build --target pevrolog-host --parallel "$build_jobs"
echo
cd "$here"
"$root/build/host/pevrolog-host" demo "${out[@]}"
