// NotesModel: the notes window's data. Every statement comes from the records it runs on.
#include "notes/NotesModel.h"

#include "platform/vb/VbConvert.h"
#include "platform/vb/VbDates.h"
#include "platform/vb/VbFormat.h"
#include "records/Build.h"
#include "records/DataAccess.h"
#include "records/DataInfo.h"
#include "records/Note.h"
#include "records/NoteQueries.h"
#include "records/Utilities.h"
#include "records/WriteCreatePaperLog.h"

namespace {

// A name of up to 39 characters shows whole. A 40-character name becomes its first 38 plus three
// dots, 41 characters in all.
constexpr int nameShownWhole = 39;
constexpr int nameCutTo = 38;

QString dateText(const QDateTime& date)
{
    // The zero date marks a note without a creation date, and it gets a fixed text instead of a
    // formatted zero date.
    return date == vbDateZero() ? QStringLiteral("不祥") : Format(date, QStringLiteral("yyyy年mm月dd日"));
}

} // namespace

NotesModel::NotesModel() = default;
NotesModel::NotesModel(NotesModel&&) noexcept = default;
NotesModel::~NotesModel() = default;

QString NotesModel::cutName(const QString& name)
{
    return name.size() > nameShownWhole ? name.left(nameCutTo) + QStringLiteral("...") : name;
}

QString NotesModel::nodeKind(const QString& key)
{
    // A key shorter than four characters comes back whole in upper case, and so matches none of
    // the kinds.
    return key.left(4).toUpper();
}

std::optional<int> NotesModel::noteNumber(const QString& key)
{
    // For "NOTE12" the rest is "12", which is numeric and gives 12. "NOTEab" gives nothing.
    const QString number = key.mid(4);
    if (!IsNumeric(number))
        return std::nullopt;
    return CLng(QVariant(number));
}

// Every Note the model makes takes its client path, subject and user from settings, so settings
// must be filled before the first Note is made.
void NotesModel::configure(Note& target) const
{
    target.setClientPath(settings.ClientPath);
    target.setMSubjectCode(settings.SubjectCode);
    target.setUserId(settings.UserId);
}

ComPtr<Note> NotesModel::newNote() const
{
    auto created = ComPtr<Note>::make();
    configure(*created);
    return created;
}

// The window's one Note is made on first use. FillListView, LoadNote and SaveModifyNote all load
// into it, so each LoadFromID changes what the next getter returns.
Note& NotesModel::note()
{
    if (!mNote)
        mNote = newNote();
    return *mNote;
}

bool NotesModel::InitNotes()
{
    if (!mNote)
        mNote = ComPtr<Note>::make();
    // Unlike note(), this applies the settings again to an existing object, so settings changed
    // after it was made reach it here.
    configure(*mNote);
    QString message;
    const bool opened = mNote->Init(message);
    // A window that cannot read its notes says why in the log rather than opening silently empty.
    if (!opened)
        logFailure(QStringLiteral("FrmNotes.InitNotes"), message);
    return opened;
}

QString NotesModel::bankStatement() const
{
    return noteBanksStatement(settings.UserId, settings.SubjectCode);
}

QList<NotesTreeBank> NotesModel::LoadAllNotes()
{
    QList<NotesTreeBank> banks;
    guarded(QStringLiteral("FrmNotes.LoadAllNotes"), [&] {
        auto codes = note().GetRecordset(bankStatement());
        // With no bank rows the result is an empty list, and the bank index is never opened.
        if (!codes || !rowFound(*codes))
            return;
        auto index = ComPtr<DataInfo>::make();
        index->setIsNet(settings.IsNet);
        index->setLocalMdbPath(settings.LocalPaperPath);
        index->setTotalPath(settings.TotalPath);
        QString message;
        // A bank index that fails to open is logged, and the recordset is closed before returning
        // with no banks.
        if (!index->InitDb(message)) {
            logFailure(QStringLiteral("FrmNotes.LoadAllNotes"), message);
            codes->Close();
            return;
        }
        for (; !codes->isEOF(); codes->MoveNext()) {
            const QString code = noteBankCode(*codes);
            // A bank with an empty code, or one the index cannot find for this subject, is
            // skipped, so its notes never reach the tree.
            if (code.isEmpty() || !index->LoadFromDataCode(code, settings.SubjectCode))
                continue;
            // The bank is appended before its notes are read, so LoadDataCodeNotes fills the list
            // element in place.
            banks.append({code, index->Description(), {}});
            LoadDataCodeNotes(banks.last());
        }
        codes->Close();
    });
    return banks;
}

void NotesModel::LoadDataCodeNotes(NotesTreeBank& bank)
{
    guarded(QStringLiteral("FrmNotes.LoadDataCodeNotes"), [&] {
        // Each bank reads through its own Note, leaving mNote untouched. A Note that fails to open
        // gives the bank no notes, and nothing is logged.
        ComPtr<Note> notes = newNote();
        QString message;
        if (!notes->Init(message))
            return;
        auto rows = notes->GetRecordset(bankNotesStatement(settings.UserId, settings.SubjectCode), {bank.code});
        if (!rows)
            return;
        const NoteListRow::Reader reader(*rows);
        for (; !rows->isEOF(); rows->MoveNext()) {
            // A row the reader cannot turn into a note is skipped and the loop goes on.
            if (const auto note = reader.current())
                bank.notes.append({note->noteId, note->name});
        }
        rows->Close();
    });
}

NotesList NotesModel::FillListView(const QString& selectedKey, const QString& selectedText,
                                   const QList<NotesTreeChild>& children)
{
    NotesList list;
    const QString kind = nodeKind(selectedKey);
    if (kind == QLatin1String("ROOT")) {
        // For the root, an empty child list gives only the empty text with no headers. Otherwise
        // there is one row per bank, with icon 2 and its note count.
        if (children.isEmpty()) {
            list.emptyText = QStringLiteral("没有笔记!");
            return list;
        }
        list.headers = {QStringLiteral("模块名称"), QStringLiteral("笔记数")};
        for (const NotesTreeChild& bank : children)
            list.rows.append({bank.key, bank.text, 2, {QString::number(bank.childCount)}});
    } else if (kind == QLatin1String("DATA")) {
        if (children.isEmpty()) {
            list.emptyText = QStringLiteral("模块[") + selectedText + QStringLiteral("]没有笔记！");
            return list;
        }
        list.headers = {QStringLiteral("笔记名称"), QStringLiteral("查看次数"), QStringLiteral("创建日期")};
        for (const NotesTreeChild& child : children) {
            // Note rows take icon 3. A key whose rest is not numeric gets no further columns.
            NotesListRow row{child.key, child.text, 3, {}};
            if (const auto number = noteNumber(child.key)) {
                // Listing counts no view.
                note().LoadFromID(*number, false, settings.UserId);
                // The columns read the shared note after each load, so once the loop ends it holds
                // the last listed note.
                row.columns = {QString::number(note().ViewTimes()), dateText(note().CreateDate())};
            }
            list.rows.append(row);
        }
    }
    // Any other kind, such as a note node, gets an empty list with no empty text.
    return list;
}

std::optional<NoteView> NotesModel::LoadNote(int number)
{
    // Passing true counts this opening as one view, and the count shown below is read after that
    // load.
    if (!note().LoadFromID(number, true, settings.UserId))
        return std::nullopt;
    NoteView view;
    view.content = note().Content();
    view.dateText = dateText(note().CreateDate());
    view.viewTimesText = QStringLiteral("查看次数：") + QString::number(note().ViewTimes()) + QStringLiteral("次");
    view.name = note().Name();
    view.dataCode = note().DataCode();
    view.questionRecNo = note().QuestionRecNo();
    // The KZ flag is copied and traced as step 11 only in builds that have it. Otherwise kz stays
    // false.
    if (build().hasNoteKz) {
        view.kz = note().mBoolkz;
        WriteCreatePaperLog(11, view.kz ? QStringLiteral("True") : QStringLiteral("False"), QStringLiteral("LoadNote"));
    }
    return view;
}

bool NotesModel::SaveModifyNote(const QString& key, const QString& name, const QString& content)
{
    if (key.isEmpty())
        return false;
    bool saved = false;
    // Only a "NOTE" key with a numeric rest is written. For example, "DATA5" gives number 0,
    // writes nothing and logs a failed save.
    const std::optional<int> parsed = nodeKind(key) == QLatin1String("NOTE") ? noteNumber(key) : std::nullopt;
    const bool isNote = parsed.has_value();
    // 0 stands in the log for a node that is not a note.
    const int number = isNote ? *parsed : 0;
    guarded(QStringLiteral("SaveModifyNote"), [&] {
        if (isNote) {
            note().LoadFromID(number, false, settings.UserId);
            note().setName(name);
            note().setContent(content);
            saved = note().Update();
        }
        // The log line is written after the update. If loading or updating raises, the log line is
        // not reached and the call returns false.
        Utilities().CreateLog(1,
                              QStringLiteral("对笔记[") + QString::number(number) + QStringLiteral("]修改")
                                  + (saved ? QStringLiteral("保存成功") : QStringLiteral("保存失败")),
                              QStringLiteral("SaveModifyNote"));
    });
    return saved;
}

bool NotesModel::DeleteNote(int number)
{
    // Deleting uses a fresh Note that is given only the client path, not the user or subject.
    auto notes = ComPtr<Note>::make();
    notes->setClientPath(settings.ClientPath);
    QString message;
    notes->Init(message);
    return notes->Delete(number);
}

QString NotesModel::savePromptText(const QString& nodeText)
{
    // The save prompt shortens long names with cutName, while the delete prompt shows the node
    // text whole.
    return QStringLiteral("笔记[") + cutName(nodeText) + QStringLiteral("]已改变\r\n是否保存？");
}

QString NotesModel::deletePromptText(const QString& nodeText)
{
    return QStringLiteral("是否真的删除\r\n[") + nodeText + QStringLiteral("]笔记？");
}

void NotesModel::beginEdit()
{
    // Entering edit mode clears the changed flag, so only edits made after beginEdit count.
    blnChanged = false;
    blnEditing = true;
}

bool NotesModel::noteChanged()
{
    // Outside edit mode a change is ignored and gives false. In edit mode every change sets
    // blnChanged and gives true.
    if (!blnEditing)
        return false;
    blnChanged = true;
    return true;
}

void NotesModel::endEdit()
{
    // Both flags are cleared, so needsSavePrompt stays false until the next beginEdit and change.
    blnEditing = false;
    blnChanged = false;
}

bool NotesModel::locksNoteOnSelect()
{
    // The lock, the rename and the close prompt share one build flag, so they come and go
    // together.
    return build().hasUnsavedNotePrompt;
}

bool NotesModel::renamesLabelOnSave()
{
    return build().hasUnsavedNotePrompt;
}

bool NotesModel::promptsOnClose()
{
    return build().hasUnsavedNotePrompt;
}

bool NotesModel::hasAnalysis()
{
    return build().hasNoteAnalysis;
}
