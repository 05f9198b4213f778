#!/usr/bin/env bash
# Checks that C++ files follow .clang-format. With a git revision, only the files changed since
# it (committed or not); without one, every tracked C++ file. Prints each file that clang-format
# would change and exits 1 when there is one.
# Usage: scripts/check-format.sh [REVISION]
set -euo pipefail
source "$(dirname "$0")/common.sh"
case ${1:-} in
  -h | --help) show_help ;;
  -*) refuse "\"$1\" is no option: it takes only a git revision" ;;
esac
[ $# -le 1 ] || refuse "it takes one git revision at most; \"$2\" is one too many"
cd "$(dirname "$0")/.."
if [ $# -gt 0 ] && ! git rev-parse --verify --quiet "$1^{commit}" >/dev/null 2>&1; then
  refuse "\"$1\" is no git revision of this checkout"
fi

formatter=${CLANG_FORMAT:-clang-format}
command -v "$formatter" >/dev/null || { echo "check-format: $formatter is not installed" >&2; exit 2; }

if [ $# -gt 0 ]; then
  mapfile -t files < <(git diff --name-only --diff-filter=d "$1" -- '*.cpp' '*.h')
elif git rev-parse --git-dir >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
else
  mapfile -t files < <(find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.h' \) -print)
fi

unformatted=0
for file in "${files[@]}"; do
  if ! "$formatter" --dry-run --Werror "$file" >/dev/null 2>&1; then
    echo "not formatted: $file (clang-format -i $file)"
    unformatted=1
  fi
done
exit "$unformatted"
