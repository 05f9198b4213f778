#!/usr/bin/env bash
# The include check itself: a small tree with one include of each forbidden kind and a few
# allowed ones must fail the check, with exactly the forbidden lines reported. The kinds: upward
# and sideways in either include form, through "..", outside the library, display headers in a
# data layer, the host or the samples reaching past the automation layer, and a header the samples
# may include reaching what they may not.
# Usage: planted-includes.sh CHECK_SCRIPT QT_HEADER_FOLDER...
set -euo pipefail

check=$1
shift
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree"/{platform/com/runtime,platform/dao,platform/ui,records,practice_log,notes,host,samples}

plant() {
  printf '%s\n' "${@:2}" >"$tree/$1"
}
plant platform/com/runtime/Deep.h '#include "platform/com/ComError.h"' '#include "records/Build.h"' '#include <QWidget>'
plant platform/dao/Cursor.h '#include "platform/ui/FlexGrid.h"' '#include "platform/dao/Field.h"'
plant records/Upward.cpp '#include "records/Build.h"' '#include "platform/dao/Recordset.h"' \
  '#include "practice_log/FrmTrain.h"' '#include <QString>' '#include <QWidget>' '#include <QtGui/QColor>'
plant notes/Sideways.h '#include "question_text/QuestionText.h"' '#include "practice_log/UITrain.h"' '#include <QWidget>'
plant practice_log/Window.cpp '  #  include "notes/FrmNotes.h"' '#include "tests/support/TempFolder.h"'
plant records/Angled.cpp '#include <records/Build.h>' '#include <notes/NotesModel.h>' '#include <memory>'
plant records/Climbing.cpp '#include "records/../notes/FrmNotes.h"' '#include "../practice_log/UITrain.h"' \
  '#include "../platform/dao/Field.h"' '#include "Build.h"' '#include "../../outside.h"'
plant host/Demo.cpp '#include "host/Demo.h"' '#include "platform/com/LateBinding.h"' '#include "samples/SampleData.h"' \
  '#include "platform/rtf/RtfReader.h"' '#include <records/QuestionItem.h>' '#include <QTextDocument>'
plant samples/SampleData.cpp '#include "samples/SampleData.h"' '#include "platform/dao/Database.h"' \
  '#include "records/ClientFolder.h"' '#include "records/Build.h"'
plant records/ClientFolder.h '#include <QString>' '#include "platform/vb/VbPaths.h"'

expected='platform/com/runtime/Deep.h includes "records/Build.h": platform/com may not reach records
platform/com/runtime/Deep.h includes <QWidget>, a display header in a data layer
platform/dao/Cursor.h includes "platform/ui/FlexGrid.h": platform/dao may not reach platform/ui
records/Upward.cpp includes "practice_log/FrmTrain.h": records may not reach practice_log
records/Upward.cpp includes <QWidget>, a display header in a data layer
records/Upward.cpp includes <QtGui/QColor>, a display header in a data layer
notes/Sideways.h includes "practice_log/UITrain.h": notes may not reach practice_log
practice_log/Window.cpp includes "notes/FrmNotes.h": practice_log may not reach notes
practice_log/Window.cpp includes "tests/support/TempFolder.h", outside the library'"'"'s folders
records/Angled.cpp includes <notes/NotesModel.h>: records may not reach notes
records/Climbing.cpp includes "records/../notes/FrmNotes.h": records may not reach notes
records/Climbing.cpp includes "../practice_log/UITrain.h": records may not reach practice_log
records/Climbing.cpp includes "../../outside.h", outside the library'"'"'s folders
host/Demo.cpp includes "platform/rtf/RtfReader.h": host may not reach platform/rtf
host/Demo.cpp includes <records/QuestionItem.h>: host may not reach records
samples/SampleData.cpp includes "platform/dao/Database.h": samples may not reach platform/dao
samples/SampleData.cpp includes "records/Build.h": samples may not reach records
records/ClientFolder.h includes "platform/vb/VbPaths.h": samples includes it and may not reach platform/vb'

status=0
reported=$("$check" "$tree" "$@") || status=$?
if [ "$status" -ne 1 ]; then
  echo "the check ended with status $status on a tree with forbidden includes"
  exit 1
fi
if [ "$(sort <<<"$reported")" != "$(sort <<<"$expected")" ]; then
  printf 'reported:\n%s\nexpected:\n%s\n' "$reported" "$expected"
  exit 1
fi
