#!/usr/bin/env bash
# Builds the library and runs the demo host on freshly built sample data.
# Without a display the host uses Qt's offscreen platform and saves each window as a PNG.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] || export QT_QPA_PLATFORM=offscreen
exec build/host/pevrolog-host demo "$@"
