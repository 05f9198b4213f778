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

[ ${#files[@]} -gt 0 ] || exit 0
# One clang-format for every file, since a process per file costs minutes: it names each place it
# would change as "FILE:LINE:COLUMN: warning: code should be clang-formatted".
report=$("$formatter" --dry-run "${files[@]}" 2>&1) || {
  echo "$report" >&2
  exit 2
}
mapfile -t unformatted < <(sed -n 's/^\(.*\):[0-9]*:[0-9]*: warning: code should be clang-formatted.*/\1/p' <<<"$report" |
  awk '!seen[$0]++')
for file in "${unformatted[@]}"; do
  echo "not formatted: $file (clang-format -i $file)"
done
[ ${#unformatted[@]} -eq 0 ]
