// FrmNotes: the window's handlers. The current node is held by its key, so removing a node
// can never leave the window pointing at a deleted one.
#include "notes/FrmNotes.h"

#include "notes/FrmNotesControls.h"
#include "notes/FrmNotesLayoutWiring.h"
#include "notes/FrmNotesPictures.h"
#include "notes/frmping.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MultiLineTextBox.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/TreeView.h"
#include "platform/ui/WindowApplication.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

// Keys of the toolbar buttons that setButtonEnabled addresses; they match the keys
// FrmNotesControls gives the buttons. rootKey names the tree's top node, which LoadAllNotes adds
// first.
const QString modifyKey = QStringLiteral("Modify");
const QString saveKey = QStringLiteral("Save");
const QString deleteKey = QStringLiteral("Delete");
const QString rootKey = QStringLiteral("Root");
// Item data roles for list rows: the tree key of the node a row stands for, which LvNotes_DblClick
// reads back, and the row's further columns. Both lie above Qt::UserRole, so they never overwrite
// Qt's own roles.
constexpr int listKeyRole = Qt::UserRole + 1;
constexpr int listColumnsRole = Qt::UserRole + 2;

// Tree keys match without regard to case, so "note5" and "Note5" count as the same node.
bool sameKey(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

// mQuestion can take RtfTemp's font here because base classes are built before members: by this
// point FrmNotesControls has already created RtfTemp.
FrmNotes::FrmNotes(QWidget* parent) : FormDialog(parent), FrmNotesControls(this), mQuestion(RtfTemp->font())
{
    setObjectName(QStringLiteral("FrmNotes"));
    setWindowTitle(QStringLiteral("笔记本"));
    setWindowIcon(FrmNotesPictures::windowIcon());
    setSizeGripEnabled(true);
    // Save starts disabled; only TxtNote_Change enables it, and only once the model reports a
    // change.
    ToolbarNotes->setButtonEnabled(saveKey, false);
    // Each signal goes through mHandlers.run under its handler's name, so an error ends that
    // handler and is logged instead of leaving the slot. Both text boxes lead to TxtNote_Change.
    connect(TvNotes, &TreeView::NodeClick, this,
            [this](const QString& key) { mHandlers.run("TvNotes_NodeClick", [&] { TvNotes_NodeClick(key); }); });
    connect(LvNotes, &QListWidget::itemDoubleClicked, this,
            [this] { mHandlers.run("LvNotes_DblClick", [&] { LvNotes_DblClick(); }); });
    connect(ToolbarNotes, &Toolbar::ButtonClick, this, [this](const QString& key) {
        mHandlers.run("ToolbarNotes_ButtonClick", [&] { ToolbarNotes_ButtonClick(key); });
    });
    connect(TxtNote, &QPlainTextEdit::textChanged, this,
            [this] { mHandlers.run("TxtNote_Change", [&] { TxtNote_Change(); }); });
    connect(TxtNoteName, &QLineEdit::textChanged, this,
            [this] { mHandlers.run("TxtNoteName_Change", [&] { TxtNote_Change(); }); });
    connect(BtnViewAnswer, &QPushButton::clicked, this,
            [this] { mHandlers.run("BtnViewAnswer_Click", [&] { BtnViewAnswer_Click(); }); });
    connect(cmdping, &QPushButton::clicked, this, [this] { mHandlers.run("cmdping_Click", [&] { cmdping_Click(); }); });
    // The analysis button is shown only when the model has analysis to offer.
    cmdping->setVisible(NotesModel::hasAnalysis());
    new FrmNotesLayoutWiring(this, *this);
}

FrmNotes::~FrmNotes() = default;

void FrmNotes::Form_Load()
{
    // The busy cursor lasts until Form_Load returns, on every path, including the early return.
    const BusyCursor busy;
    // If the notes cannot be initialised, the tree stays empty and nothing is selected.
    if (!mModel.InitNotes())
        return;
    LblNoteName->hide();
    LoadAllNotes();
    if (TvNotes->hasNode(rootKey)) {
        TvNotes->selectNode(rootKey);
        // Selecting the root is followed by an explicit call to the click handler, wrapped like
        // the connections, so the right side shows the root's list.
        mHandlers.run("TvNotes_NodeClick", [&] { TvNotes_NodeClick(rootKey); });
    }
}

void FrmNotes::LoadAllNotes()
{
    TreeView& tree = *TvNotes;
    tree.clearNodes();
    // Image indices 1, 2 and 3 mark the root, the banks and the notes. Keys are "Data" plus the
    // bank code and "Note" plus the note id; note 42, for example, becomes "Note42".
    tree.addNode({}, rootKey, QStringLiteral("所有笔记"), 1);
    tree.setNodeExpanded(rootKey, true);
    for (const NotesTreeBank& bank : mModel.LoadAllNotes()) {
        const QString bankKey = QStringLiteral("Data") + bank.code;
        tree.addNode(rootKey, bankKey, bank.description, 2);
        for (const NotesTreeNote& note : bank.notes)
            tree.addNode(bankKey, QStringLiteral("Note") + QString::number(note.id), NotesModel::cutName(note.name), 3);
        tree.setNodeExpanded(bankKey, true);
    }
}

void FrmNotes::TvNotes_NodeClick(const QString& key)
{
    // An empty key is ignored, and so is a click on the node already shown (compared without
    // case), so the save prompt is not asked twice.
    if (key.isEmpty() || (!mCurNode.isEmpty() && sameKey(mCurNode, key)))
        return;
    if (!mCurNode.isEmpty()) {
        // A note that could not be saved stays selected and in edit mode, its text kept.
        if (unsavedEditPrompt() == PromptOutcome::SaveFailed) {
            // Puts the tree's selection back on the note still shown, so that the tree and the
            // right side agree again.
            TvNotes->selectNode(mCurNode);
            return;
        }
        mModel.endEdit();
        ToolbarNotes->setButtonEnabled(saveKey, false);
    }
    if (NotesModel::locksNoteOnSelect())
        TxtNote->setLocked(true);
    LblNoteName->hide();
    // The current node changes only after the prompt has passed, so a failed save leaves mCurNode
    // on the old note.
    mCurNode = TvNotes->nodeKey(key);

    // The root and the banks show the list pane PicRight2; a note shows the editor and question
    // pane PicRight. The two share one place.
    const bool isNote = NotesModel::nodeKind(key) == QLatin1String("NOTE");
    PicRight2->setVisible(!isNote);
    PicRight->setVisible(isNote);
    QString title;
    if (!isNote) {
        // For the root or a bank, the title is the node's own text, and Modify and Delete are off
        // because there is no note to act on.
        title = TvNotes->nodeText(key);
        ToolbarNotes->setButtonEnabled(deleteKey, false);
        ToolbarNotes->setButtonEnabled(modifyKey, false);
        FillListView();
    } else {
        ToolbarNotes->setButtonEnabled(deleteKey, true);
        ToolbarNotes->setButtonEnabled(modifyKey, true);
        // For a note, the title is its bank's text, taken from the parent node.
        title = TvNotes->nodeText(TvNotes->parentKey(key));
        LblNoteName->setText(NotesModel::cutName(TvNotes->nodeText(key)));
        LblNoteName->show();
        // A note is loaded only when its key yields a number; otherwise the editor keeps what it
        // showed.
        if (const auto number = NotesModel::noteNumber(key))
            LoadNote(*number);
    }
    setCaption(LblModuleTitle, title);
}

void FrmNotes::FillListView()
{
    TreeView& tree = *TvNotes;
    QListWidget& list = *LvNotes;
    tree.Refresh();
    // The list follows the tree's selected node, not mCurNode. With no selection, or with a note
    // selected, the list is left as it was.
    const QString selected = tree.selectedKey();
    if (selected.isEmpty() || NotesModel::nodeKind(selected) == QLatin1String("NOTE"))
        return;
    list.clear();
    QList<NotesTreeChild> children;
    for (const QString& child : tree.childKeys(selected))
        children.append({child, tree.nodeText(child), tree.childCount(child)});
    const NotesList shown = mModel.FillListView(selected, tree.nodeText(selected), children);
    // A non-empty emptyText means there is nothing to list, so the message label takes the list's
    // place.
    if (!shown.emptyText.isEmpty()) {
        setCaption(LblNoNote, shown.emptyText);
        list.hide();
        LblNoNote->show();
        return;
    }
    // The list shows icons and texts only; the further columns ride along with each item.
    list.setProperty("ColumnHeaders", shown.headers);
    LblNoNote->hide();
    list.show();
    const QList<QIcon> icons = FrmNotesPictures::tree();
    for (const NotesListRow& row : shown.rows) {
        // row.icon counts from 1 like the tree's images, so icon 2 takes index 1. QList::value
        // gives an empty icon for an index out of range.
        auto* item = new QListWidgetItem(icons.value(row.icon - 1), row.text, &list);
        item->setData(listKeyRole, row.key);
        item->setData(listColumnsRole, row.columns);
    }
}

void FrmNotes::LvNotes_DblClick()
{
    const QListWidgetItem* item = LvNotes->currentItem();
    if (!item)
        return;
    const QString key = item->data(listKeyRole).toString();
    // Only a key still present in the tree is followed. It is selected and then handled as a
    // click, so the prompt and pane switching run as for a tree click.
    if (!TvNotes->hasNode(key))
        return;
    TvNotes->selectNode(key);
    TvNotes_NodeClick(key);
}

void FrmNotes::LoadNote(int number)
{
    const std::optional<NoteView> note = mModel.LoadNote(number);
    if (!note) {
        // Nothing of another note may stay behind to be saved into this one, nor its question.
        clearNote();
        mQuestion.forget();
        clearQuestion();
        return;
    }
    TxtNote->setText(note->content);
    // The bare date text is kept in "Tag" so that SaveModifyNote can restore the date caption
    // after editing has replaced it with the name caption.
    LblNoteCreateDate->setProperty("Tag", note->dateText);
    setCaption(LblNoteCreateDate, QStringLiteral("创建日期：") + note->dateText);
    setCaption(LblViewTimes, note->viewTimesText);
    TxtNoteName->setText(note->name);
    // The name box stays hidden until showEditing shows it.
    TxtNoteName->hide();
    // The question is looked up by the settings' subject code together with the note's bank code,
    // record number and kz flag.
    GetQuestionItem(mModel.settings.SubjectCode, note->dataCode, note->questionRecNo, note->kz);
}

void FrmNotes::GetQuestionItem(int subjectCode, const QString& dataCode, const QString& recNo, bool kz)
{
    const std::optional<QuestionView> question = mQuestion.GetQuestionItem(mModel.settings, subjectCode, dataCode,
                                                                           recNo, kz);
    if (!question) {
        // If no question is found, the question pane is cleared but the answer button's visibility
        // is left as it was.
        clearQuestion();
        return;
    }
    RtfQuestion->setTextRTF(question->rtf);
    setCaption(LblQuestionType, question->typeLabel);
    // Keep leaves the answer button as it is; otherwise it is visible only for Show.
    if (question->answerButton != QuestionView::AnswerButton::Keep)
        BtnViewAnswer->setVisible(question->answerButton == QuestionView::AnswerButton::Show);
}

// A question that did not load leaves no text of another question behind.
void FrmNotes::clearQuestion()
{
    RtfQuestion->setTextRTF(QString());
    setCaption(LblQuestionType, QStringLiteral("试题："));
}

void FrmNotes::BtnViewAnswer_Click()
{
    const QString message = mQuestion.answerMessage();
    // An empty answer message shows nothing.
    if (!message.isEmpty())
        MsgBox(message, MsgBoxButtons::OkOnly, QStringLiteral("vediduvud"), MsgBoxIcon::Information);
}

void FrmNotes::cmdping_Click()
{
    // A note that could not be saved keeps its edit; the analysis waits. Only a saved edit
    // returns the editor to viewing: an edit without changes, or one the candidate declined to
    // save, keeps the editor as it was.
    switch (unsavedEditPrompt()) {
    case PromptOutcome::SaveFailed: return;
    case PromptOutcome::Saved: showViewing(); break;
    case PromptOutcome::NotAsked:
    case PromptOutcome::Declined: break;
    }
    const std::optional<QString> analysis = mQuestion.analysis(mModel.settings);
    // Without analysis text, no window opens.
    if (!analysis)
        return;
    // The analysis window is a local object: its caption and text are filled in before its
    // Form_Load reads them, then it is centred and shown modally.
    frmping window(this);
    window.m_strCaption = QStringLiteral("试题评析");
    window.m_Analysis = *analysis;
    window.Form_Load();
    centreOnScreen(window);
    execModal(window);
}

void FrmNotes::clearNote()
{
    // The edit fields and "Tag" are cleared, so no text or date from an earlier note can be saved
    // or shown again. Modify is turned off because there is no note to edit.
    TxtNote->setText({});
    TxtNoteName->setText({});
    TxtNoteName->hide();
    LblNoteCreateDate->setProperty("Tag", QString());
    setCaption(LblNoteCreateDate, QStringLiteral("创建日期："));
    setCaption(LblViewTimes, QStringLiteral("查看次数："));
    ToolbarNotes->setButtonEnabled(modifyKey, false);
}

void FrmNotes::ToolbarNotes_ButtonClick(const QString& key)
{
    // The key is upper-cased before the comparison. Any key other than these three does nothing
    // here.
    const QString button = key.toUpper();
    if (button == QLatin1String("MODIFY")) {
        mModel.beginEdit();
        showEditing();
    } else if (button == QLatin1String("SAVE")) {
        // The note being edited is the current node, whatever the tree shows selected.
        if (SaveModifyNote(mCurNode)) {
            // Edit mode ends only after a successful save; a failed save keeps the editor open
            // with its text.
            mModel.endEdit();
            showViewing();
        }
    } else if (button == QLatin1String("DELETE")) {
        DeleteNote();
    }
}

void FrmNotes::showEditing()
{
    // Save is off when editing begins; a reported change turns it on. The date caption gives way
    // to the name caption while the name box is shown.
    ToolbarNotes->setButtonEnabled(saveKey, false);
    ToolbarNotes->setButtonEnabled(modifyKey, false);
    setCaption(LblNoteCreateDate, QStringLiteral("笔记名称："));
    TxtNote->setLocked(false);
    TxtNoteName->show();
    TxtNoteName->setFocus();
}

void FrmNotes::showViewing()
{
    ToolbarNotes->setButtonEnabled(saveKey, false);
    TxtNote->setLocked(true);
    TxtNoteName->hide();
    ToolbarNotes->setButtonEnabled(modifyKey, true);
}

void FrmNotes::TxtNote_Change()
{
    // Text changes from LoadNote fire this handler too, so the model decides whether a change
    // counts.
    if (mModel.noteChanged())
        ToolbarNotes->setButtonEnabled(saveKey, true);
}

bool FrmNotes::SaveModifyNote(const QString& key)
{
    const QString name = TxtNoteName->Text();
    if (!mModel.SaveModifyNote(key, name, TxtNote->Text())) {
        // The failure message needs a node's text, so with an empty key the save fails without a
        // message.
        if (!key.isEmpty())
            MsgBox(QStringLiteral("笔记[") + NotesModel::cutName(TvNotes->nodeText(key)) + QStringLiteral("]保存失败!"),
                   MsgBoxButtons::OkOnly, QStringLiteral("保存修改"), MsgBoxIcon::Exclamation);
        return false;
    }
    // The note label is renamed only when the model asks for it; the tree node always takes the
    // shortened name.
    if (NotesModel::renamesLabelOnSave())
        LblNoteName->setText(name);
    TvNotes->setNodeText(key, NotesModel::cutName(name));
    TvNotes->Refresh();
    // The date caption is rebuilt from the "Tag" that LoadNote stored.
    setCaption(LblNoteCreateDate, QStringLiteral("创建日期：") + LblNoteCreateDate->property("Tag").toString());
    TxtNoteName->hide();
    return true;
}

FrmNotes::PromptOutcome FrmNotes::unsavedEditPrompt()
{
    // NotAsked means there is nothing to save, and callers go on as if the prompt had been
    // answered.
    if (!mModel.needsSavePrompt())
        return PromptOutcome::NotAsked;
    const MsgBoxResult answer = MsgBox(NotesModel::savePromptText(TvNotes->nodeText(mCurNode)), MsgBoxButtons::YesNo,
                                       QStringLiteral("保存修改"), MsgBoxIcon::Question);
    if (answer == MsgBoxResult::Yes) {
        // A failed save returns without ending the edit, so the note stays in edit mode.
        if (!SaveModifyNote(mCurNode))
            return PromptOutcome::SaveFailed;
        ToolbarNotes->setButtonEnabled(saveKey, false);
        mModel.endEdit();
        return PromptOutcome::Saved;
    }
    // No discards the edit: the model leaves edit mode without saving.
    mModel.endEdit();
    return PromptOutcome::Declined;
}

void FrmNotes::DeleteNote()
{
    TreeView& tree = *TvNotes;
    const QString selected = tree.selectedKey();
    // Only a note can be deleted, and it is taken from the tree's selection, not from mCurNode.
    if (selected.isEmpty() || NotesModel::nodeKind(selected) != QLatin1String("NOTE"))
        return;
    // Only an explicit No cancels the deletion.
    if (MsgBox(NotesModel::deletePromptText(tree.nodeText(selected)), MsgBoxButtons::YesNo, QStringLiteral("删除笔记"),
               MsgBoxIcon::Question)
        == MsgBoxResult::No)
        return;
    const auto number = NotesModel::noteNumber(selected);
    if (!number)
        return;
    if (!mModel.DeleteNote(*number)) {
        MsgBox(QStringLiteral("笔记[") + tree.nodeText(selected) + QStringLiteral("]删除失败!"), MsgBoxButtons::OkOnly,
               QStringLiteral("删除笔记"), MsgBoxIcon::Exclamation);
        return;
    }
    // The next selection is the next sibling, else the previous one, else the parent bank.
    // Deleting a bank's only note therefore selects the bank.
    QString next = tree.nextSiblingKey(selected);
    if (next.isEmpty())
        next = tree.previousSiblingKey(selected);
    if (next.isEmpty())
        next = tree.parentKey(selected);
    tree.selectNode(next);
    if (!mCurNode.isEmpty()) {
        // When the deleted note is the current one, its edit ends and mCurNode is cleared. The
        // click below is then not ignored as the same node, and no prompt is asked for a note that
        // no longer exists.
        if (sameKey(mCurNode, selected)) {
            mModel.endEdit();
            mCurNode.clear();
        }
        ToolbarNotes->setButtonEnabled(saveKey, false);
        TxtNote->setLocked(true);
        TxtNoteName->hide();
    }
    // The node is removed only after another node has been selected, so the selection never rests
    // on the removed node.
    tree.removeNode(selected);
    tree.Refresh();
    TvNotes_NodeClick(tree.selectedKey());
}

void FrmNotes::reject()
{
    bool keepOpen = false;
    // If this handler throws, keepOpen stays false and the window closes anyway.
    mHandlers.run("Form_Unload", [&] {
        if (NotesModel::promptsOnClose())
            keepOpen = unsavedEditPrompt() == PromptOutcome::SaveFailed;
    });
    // The window stays open only when closing asks the prompt and the save then fails.
    if (!keepOpen)
        FormDialog::reject();
}
