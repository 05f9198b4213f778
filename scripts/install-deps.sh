#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the demo need, when any is missing;
# given package names, installs those instead (the fuzzer's compiler, for one).
# Usage: scripts/install-deps.sh [PACKAGE...]
set -euo pipefail
source "$(dirname "$0")/common.sh"
for argument; do
  case $argument in
    -h | --help) show_help ;;
    -*) refuse "\"$argument\" is no option: it takes only package names" ;;
  esac
done

packages=("$@")
[ ${#packages[@]} -gt 0 ] || packages=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-charts-dev qt6-svg-dev libqt6opengl6-dev libgl-dev
  libsqlite3-dev sqlite3
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-wqy-microhei fonts-noto-cjk
  libwmf-dev
  ccache clang-format
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
