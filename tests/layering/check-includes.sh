#!/usr/bin/env bash
# The layering, include by include: a library file includes only its own folder and the folders
# below it, folders of one level (the two window folders, the database and RTF layers) never
# include each other, and the data layers include no header of Qt Gui or Qt Widgets.
# Usage: check-includes.sh SOURCE_ROOT QT_HEADER_FOLDER...; the Qt folders are searched for the
# QtGui and QtWidgets header folders. Prints each offending line and fails when there is one.
set -euo pipefail

root=$1
shift

# Lower levels first; a file may include its own folder and any folder of a lower level.
declare -A level=(
  [platform/com]=0 [platform/vb]=1 [platform/dao]=2 [platform/rtf]=2 [platform/ui]=3
  [records]=4 [controls]=5 [question_text]=6 [practice_log]=7 [notes]=7 [server]=8
)
dataLayers=(platform/com platform/vb platform/dao records)

# The header names of Qt Gui and Qt Widgets (<QWidget> as well as <QtWidgets/QWidget>).
declare -A guiHeader=()
for qtFolder in "$@"; do
  for module in QtGui QtWidgets; do
    for candidate in "$qtFolder/$module" "$qtFolder"; do
      [ "$(basename "$candidate")" = "$module" ] && [ -d "$candidate" ] || continue
      for header in "$candidate"/*; do
        guiHeader[$(basename "$header")]=1
      done
    done
  done
done
if [ ${#guiHeader[@]} -eq 0 ]; then
  echo "no QtGui or QtWidgets header folder among: $*" >&2
  exit 2
fi

# The folder an include names: platform's second level counts as a folder of its own.
folderOf() {
  local rest=${1#*/}
  case $1 in
    platform/*/*) echo "platform/${rest%%/*}" ;;
    */*) echo "${1%%/*}" ;;
  esac
}

isDataLayer() {
  local layer
  for layer in "${dataLayers[@]}"; do [ "$layer" = "$1" ] && return 0; done
  return 1
}

quotedInclude='^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)"'
systemInclude='^[[:space:]]*#[[:space:]]*include[[:space:]]*<([^>]+)>'
failures=0
report() {
  echo "$1"
  failures=$((failures + 1))
}

for folder in $(printf "%s\n" "${!level[@]}" | sort); do
  [ -d "$root/$folder" ] || continue
  while IFS= read -r file; do
    relative=${file#"$root"/}
    while IFS= read -r line; do
      if [[ $line =~ $quotedInclude ]]; then
        included=${BASH_REMATCH[1]}
        target=$(folderOf "$included")
        if [ -z "$target" ] || [ "$target" = "$folder" ]; then
          continue
        elif [ -z "${level[$target]+set}" ]; then
          report "$relative includes \"$included\", outside the library's folders"
        elif [ "${level[$target]}" -ge "${level[$folder]}" ]; then
          report "$relative includes \"$included\": $folder may not reach $target"
        fi
        continue
      fi
      if isDataLayer "$folder" && [[ $line =~ $systemInclude ]]; then
        system=${BASH_REMATCH[1]}
        if [[ $system == QtGui/* || $system == QtWidgets/* || -n ${guiHeader[$system]+set} ]]; then
          report "$relative includes <$system>, a display header in a data layer"
        fi
      fi
    done < <(grep -E '^[[:space:]]*#[[:space:]]*include' "$file" || true)
  done < <(find "$root/$folder" -type f \( -name '*.h' -o -name '*.cpp' \) | sort)
done

[ "$failures" -eq 0 ]
