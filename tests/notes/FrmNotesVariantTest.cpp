// What the notes window does in each build: the trace step of a loaded note, the closing
// prompt, the note label after a save and the note text's lock on a new selection.
#include "tests/notes/NotesTest.h"
#include "tests/notes/NotesWindow.h"

#include "notes/FrmNotes.h"
#include "notes/UIManageNotes.h"
#include "platform/ui/MultiLineTextBox.h"
#include "platform/ui/ScriptedMsgBox.h"

using namespace noteswindow;

namespace {

class FrmNotesVariantTest : public NotesVariantTest
{
protected:
    bool later() const { return GetParam().version == QLatin1String("2.0.0.92"); }
};

TEST_P(FrmNotesVariantTest, LoadingANoteTracesItsKzFlagWhereTheBuildHasIt)
{
    // Drives the model without a window; InitNotes must succeed before any LoadNote.
    NotesModel model;
    model.settings = standalone(1, 1);
    ASSERT_TRUE(model.InitNotes());
    const std::optional<NoteView> kzNote = model.LoadNote(6);
    ASSERT_TRUE(kzNote.has_value());
    EXPECT_EQ(kzNote->kz, later());
    ASSERT_TRUE(model.LoadNote(1).has_value());
    const QString trace = traceLog();
    // Two LoadNote entries are expected, with the True entry for note 6 found before the False
    // entry for note 1, matching the load order. Any other variant must trace no LoadNote at all.
    if (GetParam().hasTraceLog && later()) {
        const qsizetype kz = trace.indexOf(QStringLiteral("函数：[LoadNote]\r\n11\tTrue\r\n"));
        EXPECT_GE(kz, 0) << trace.toStdString();
        EXPECT_GT(trace.indexOf(QStringLiteral("函数：[LoadNote]\r\n11\tFalse\r\n")), kz);
    } else {
        EXPECT_FALSE(trace.contains(QStringLiteral("LoadNote")));
    }
}

TEST_P(FrmNotesVariantTest, ClosingPromptLabelAfterSaveAndLockOnSelectionFollowTheBuild)
{
    ScriptedMsgBox boxes;
    boxes.answer(MsgBoxResult::Yes);
    UIManageNotes entry;
    setUp(entry, 1, 1);
    whileShown(entry, [&](FrmNotes& window) {
        clickNode(window, QStringLiteral("Note1"));
        pressButton(window, QStringLiteral("Modify"));
        typeInto(window, "TxtNoteName", QStringLiteral("丁"));
        pressButton(window, QStringLiteral("Save"));
        // Only the later build shows the new name after the save.
        EXPECT_EQ(text(window, "LblNoteName"), later() ? QStringLiteral("存储单位丁") : QStringLiteral("存储单位"));

        pressButton(window, QStringLiteral("Modify"));
        clickNode(window, QStringLiteral("Note3"));
        // Selecting another note while Modify is active locks the note text only in the later
        // build.
        EXPECT_EQ(window.findChild<MultiLineTextBox*>(QStringLiteral("TxtNote"))->Locked(), later());

        // The last edit is left unsaved at close. Only the later build prompts, and the scripted
        // Yes stores 戊; the other closes without a prompt and drops it.
        clickNode(window, QStringLiteral("Note1"));
        pressButton(window, QStringLiteral("Modify"));
        typeInto(window, "TxtNote", QStringLiteral("戊"));
    });
    EXPECT_EQ(boxes.requests().size(), later() ? 1 : 0);
    EXPECT_EQ(clientValue(QStringLiteral("SELECT Content FROM Notes WHERE NoteId = 1")).toString().endsWith(u'戊'),
              later());
}

// Runs the suite once for each build variant.
INSTANTIATE_FOR_EVERY_VARIANT(FrmNotesVariantTest);

} // namespace
