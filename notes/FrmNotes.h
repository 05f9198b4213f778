// FrmNotes: the notes window "笔记本". A tree of the candidate's notes by bank on the left; on
// the right the list of the selected root or bank, or the selected note's editor above its
// question. Each handler makes its data call on NotesModel and shows the result; message boxes
// are asked here. Every handler runs through the event boundary, which logs its errors (type 4).
#pragma once

#include "notes/FrmNotesControls.h"
#include "notes/NoteQuestion.h"
#include "notes/NotesModel.h"
#include "platform/ui/FormDialog.h"
#include "platform/ui/WindowHandlers.h"

class FrmNotes : public FormDialog, public FrmNotesControls
{
    Q_OBJECT

public:
    explicit FrmNotes(QWidget* parent = nullptr);
    ~FrmNotes() override;

    // The public settings, set by the notes entry before Form_Load.
    NotesSettings& settings() { return mModel.settings; }

    // Loads the tree and selects its root. A ClientPath without Client.mdb raises its error.
    void Form_Load();

    // Closing runs the unsaved-edit prompt first.
    void reject() override;

private:
    enum class PromptOutcome { NotAsked, Declined, Saved, SaveFailed };

    void TvNotes_NodeClick(const QString& key);
    void LvNotes_DblClick();
    void ToolbarNotes_ButtonClick(const QString& key);
    void TxtNote_Change();
    void BtnViewAnswer_Click();
    void cmdping_Click();

    void LoadAllNotes();
    void FillListView();
    void LoadNote(int number);
    void clearNote();
    void GetQuestionItem(int subjectCode, const QString& dataCode, const QString& recNo, bool kz);
    void clearQuestion();
    bool SaveModifyNote(const QString& key);
    void DeleteNote();
    PromptOutcome unsavedEditPrompt();
    void showViewing();
    void showEditing();
    // An error ends the handler and is logged under its name; the window stays usable.
    const WindowHandlers mHandlers{QStringLiteral("FrmNotes")};

    NotesModel mModel;
    NoteQuestion mQuestion;
    // The key of the node the right-hand side shows; empty for none.
    QString mCurNode;
};
