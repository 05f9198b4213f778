// NotesModel: what the notes window shows and writes, without widgets: the tree of banks and
// notes of the client database, the list of the root or a bank, the note editor's content and
// flags, saving and deleting. All SQL goes through the Note and DataInfo records.
#pragma once

#include "platform/com/runtime/ComPtr.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class Note;

// The window's settings, copied in by the notes entry before the window loads.
struct NotesSettings
{
    int UserId = -1; // -1: every user
    QString ClientPath;
    QString TotalPath;      // standalone edition
    QString LocalPaperPath; // networked edition
    bool IsNet = false;
    int SubjectCode = -1; // -1: every subject
    QString DataMdbPath;
};

struct NotesTreeNote
{
    int id = 0;
    QString name;
};

struct NotesTreeBank
{
    QString code;
    QString description;
    QList<NotesTreeNote> notes;
};

// A child node of the selected node, as the list shows it.
struct NotesTreeChild
{
    QString key;
    QString text;
    int childCount = 0;
};

struct NotesListRow
{
    QString key;
    QString text;
    int icon = 0;
    QStringList columns; // the further columns, shown only in report view
};

struct NotesList
{
    QString emptyText; // shown in place of the list when not empty
    QStringList headers;
    QList<NotesListRow> rows;
};

// One note as the editor shows it.
struct NoteView
{
    QString content;
    QString dateText;      // kept in the date label's Tag
    QString viewTimesText; // "查看次数：n次"
    QString name;
    QString dataCode;
    QString questionRecNo;
    bool kz = false;
};

class NotesModel
{
public:
    NotesModel();
    NotesModel(NotesModel&&) noexcept;
    ~NotesModel();

    NotesSettings settings;
    bool blnEditing = false;
    bool blnChanged = false;

    // The node texts of notes: 40 characters or more show the first 38 and "...".
    static QString cutName(const QString& name);
    // "ROOT", "DATA" or "NOTE": a key's first four characters in upper case.
    static QString nodeKind(const QString& key);
    // The note number of a key, when the rest of the key is numeric.
    static std::optional<int> noteNumber(const QString& key);

    // Opens the window's note object. A ClientPath without Client.mdb raises its error.
    bool InitNotes();
    // The banks that have notes, in the order the bank query returns them, each with its
    // notes oldest first. Failures are logged; what was read before one is returned.
    QList<NotesTreeBank> LoadAllNotes();
    // The statement that finds the banks with notes.
    QString bankStatement() const;

    // The list for the selected root or bank node and its children.
    NotesList FillListView(const QString& selectedKey, const QString& selectedText,
                           const QList<NotesTreeChild>& children);

    // Loads note `number` counting one view; nothing when it cannot be loaded.
    std::optional<NoteView> LoadNote(int number);
    // Writes the name and text to the note of node `key` and logs the outcome.
    bool SaveModifyNote(const QString& key, const QString& name, const QString& content);
    // Deletes note `number` from the client database.
    bool DeleteNote(int number);

    // The unsaved-edit prompt acts only on a changed note in edit mode.
    bool needsSavePrompt() const { return blnEditing && blnChanged; }
    static QString savePromptText(const QString& nodeText);
    static QString deletePromptText(const QString& nodeText);
    // Enters edit mode.
    void beginEdit();
    // A change of the name or the text; true when it makes Save available.
    bool noteChanged();
    void endEdit();

    // Builds that have these: a node selection locks the note text; a save renames the note
    // label; closing the window offers to save.
    static bool locksNoteOnSelect();
    static bool renamesLabelOnSave();
    static bool promptsOnClose();
    // Builds with the analysis window show its button and pass a note's KZ flag on.
    static bool hasAnalysis();

private:
    void configure(Note& target) const;
    ComPtr<Note> newNote() const;
    Note& note();
    void LoadDataCodeNotes(NotesTreeBank& bank);

    ComPtr<Note> mNote;
};
