#!/usr/bin/env bash
# The layering, include by include: a library file includes only its own folder and the folders
# below it, folders of one level (the two window folders, the database and RTF layers) never
# include each other, the data layers include no header of Qt Gui or Qt Widgets, and the host and
# the sample builder reach only what they are allowed: the host the automation layer and the
# samples, the samples nothing of the library but the client folder's layout, a header that itself
# reaches nothing of it. Both include forms are read ("..." and <...>, since
# the repository root is on the include path) and a path's ".." steps are resolved first.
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
# Folders outside the levels, with the only folders they may include.
declare -A allowed=(
  [host]="host platform/com samples"
  [samples]="samples"
)
# Single headers of the library that a folder outside the levels may include, each held in turn to
# what that folder may reach: it is used there without linking the library.
declare -A sharedHeaders=(
  [samples]="records/ClientFolder.h"
)
# The repository's top folders: an include <x/...> naming one of these is the repository's own.
repositoryFolders=" platform records controls question_text practice_log notes server host samples tests bench fuzz "
dataLayers=(platform/com platform/vb platform/dao records)

# The header names of Qt Gui and Qt Widgets (<QWidget> as well as <QtWidgets/QWidget>).
declare -A guiHeader=()
for qtFolder in "$@"; do
  for module in QtGui QtWidgets; do
    for candidate in "$qtFolder/$module" "$qtFolder"; do
      [ "${candidate##*/}" = "$module" ] && [ -d "$candidate" ] || continue
      for header in "$candidate"/*; do
        guiHeader[${header##*/}]=1
      done
    done
  done
done
if [ ${#guiHeader[@]} -eq 0 ]; then
  echo "no QtGui or QtWidgets header folder among: $*" >&2
  exit 2
fi
# From here on include paths are split at '/' (normalise), never expanded as patterns.
set -f

# A path with its "." and ".." steps resolved, into $path ("records/../notes/X.h" is "notes/X.h");
# a path that climbs above the root keeps a leading "..". No subshell: it runs for every include.
normalise() {
  local part IFS=/
  local -a parts=()
  for part in $1; do
    case $part in
      '' | .) ;;
      ..) if [ ${#parts[@]} -gt 0 ] && [ "${parts[-1]}" != .. ]; then unset 'parts[-1]'; else parts+=(..); fi ;;
      *) parts+=("$part") ;;
    esac
  done
  path="${parts[*]}"
}

# The folder a repository path lies in, into $target: platform's second level counts as a folder
# of its own.
folderOf() {
  local rest=${1#*/}
  case $1 in
    platform/*/*) target="platform/${rest%%/*}" ;;
    */*) target="${1%%/*}" ;;
    *) target="" ;;
  esac
}

isDataLayer() {
  local layer
  for layer in "${dataLayers[@]}"; do [ "$layer" = "$1" ] && return 0; done
  return 1
}

# Is `path` a header shared with the folder `from`?
sharedWith() {
  [[ " ${sharedHeaders[$1]-} " == *" $2 "* ]]
}

# May a file of `from` include a header of `to`?
reaches() {
  local from=$1 to=$2
  [ "$from" = "$to" ] && return 0
  if [ -n "${allowed[$from]+set}" ]; then
    [[ " ${allowed[$from]} " == *" $to "* ]]
    return
  fi
  [ -n "${level[$to]+set}" ] && [ "${level[$to]}" -lt "${level[$from]}" ]
}

include='^[[:space:]]*#[[:space:]]*include[[:space:]]*([<"])([^">]+)[">]'
failures=0
report() {
  echo "$1"
  failures=$((failures + 1))
}

for folder in $(printf "%s\n" "${!level[@]}" "${!allowed[@]}" | sort); do
  [ -d "$root/$folder" ] || continue
  # One search per folder: "file:line" for every include line of its headers and sources.
  while IFS= read -r entry; do
    file=${entry%%:*}
    line=${entry#*:}
    relative=${file#"$root"/}
    here=${relative%/*}
    [[ $line =~ $include ]] || continue
    form=${BASH_REMATCH[1]}
    included=${BASH_REMATCH[2]}
    shown="\"$included\""
    [ "$form" = "<" ] && shown="<$included>"
    first=${included%%/*}
    if [ "$form" = '"' ] && [[ $included != */* || $first == . || $first == .. ]]; then
      # Quoted and relative: found beside the including file first.
      normalise "$here/$included"
    elif [[ $included == */* && $repositoryFolders == *" $first "* ]]; then
      normalise "$included"
    elif [ "$form" = '"' ]; then
      path=$included
    else
      # A system or Qt header.
      if isDataLayer "$folder" &&
         [[ $included == QtGui/* || $included == QtWidgets/* || -n ${guiHeader[$included]+set} ]]; then
        report "$relative includes $shown, a display header in a data layer"
      fi
      continue
    fi
    folderOf "$path"
    if [ -z "$target" ] || [[ $path == ../* ]] ||
       { [ -z "${level[$target]+set}" ] && [ -z "${allowed[$target]+set}" ]; }; then
      report "$relative includes $shown, outside the library's folders"
    elif ! reaches "$folder" "$target" && ! sharedWith "$folder" "$path"; then
      report "$relative includes $shown: $folder may not reach $target"
    fi
    for outsider in "${!sharedHeaders[@]}"; do
      if sharedWith "$outsider" "$relative" && ! reaches "$outsider" "$target"; then
        report "$relative includes $shown: $outsider includes it and may not reach $target"
      fi
    done
  done < <(grep -rHE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include' "$root/$folder" | sort || true)
done

[ "$failures" -eq 0 ]
