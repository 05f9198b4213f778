// The notes tests' fixture.
#include "tests/notes/NotesTest.h"

#include "notes/FrmNotes.h"
#include "notes/UIManageNotes.h"
#include "platform/ui/EventBoundary.h"
#include "platform/vb/VbPaths.h"
#include "records/DataAccess.h"
#include "records/KaoShiPath.h"

#include <QFile>
#include <sqlite3.h>

namespace {

// Reads a whole file as UTF-8. A file that cannot be opened, for example one not yet written,
// reads as empty.
QString fileText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

void NotesTest::SetUp()
{
    // As the library does when it starts: window handlers' failures go to the component log.
    EventBoundary::setFailureLog(&logFailure);
    // The library folder is the temporary folder, so both logs are written where componentLog and
    // traceLog look.
    setLibraryFolder(temp.path());
    // Builds a new set of sample databases for each test, so edits made by one test cannot reach
    // another.
    mSamples = SampleData::build(temp.file(QStringLiteral("data")));
}

void NotesTest::TearDown()
{
    // Undoes the global state SetUp and the tests change: the library folder, the build (back to
    // v92) and g_strKaoShiPath. This keeps it from carrying into the next test.
    setLibraryFolder(QString());
    setBuild(Build::v92());
    g_strKaoShiPath.clear();
}

// Points the client, bank index, bank data and local paper paths at the samples. Only the user and
// subject come from the caller.
NotesSettings NotesTest::standalone(int userId, int subjectCode) const
{
    NotesSettings settings;
    settings.UserId = userId;
    settings.SubjectCode = subjectCode;
    settings.ClientPath = mSamples.clientPath;
    settings.TotalPath = mSamples.bankPath;
    settings.DataMdbPath = mSamples.bankPath;
    settings.LocalPaperPath = mSamples.localPaperMdb;
    return settings;
}

// Sets the same values as `standalone` through the entry object's setters.
void NotesTest::setUp(UIManageNotes& entry, int userId, int subjectCode) const
{
    entry.setUserId(userId);
    entry.setSubjectCode(subjectCode);
    entry.setClientPath(mSamples.clientPath);
    entry.setTotalPath(mSamples.bankPath);
    entry.setDataMdbPath(mSamples.bankPath);
    entry.setLocalPaperPath(mSamples.localPaperMdb);
}

void NotesTest::databaseSql(const QString& path, const QString& sql)
{
    sqlite3* db = nullptr;
    // ASSERT_EQ in a void function ends only this call on failure. The test goes on and later
    // checks report the effect.
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message);
    // The SQLite error text, if any, is shown with a failed statement.
    EXPECT_EQ(rc, SQLITE_OK) << (message ? message : "");
    sqlite3_free(message);
    sqlite3_close(db);
}

// Returns an invalid QVariant when the file does not open, the statement does not prepare, there
// is no row, or the first column is NULL. Integers come back as 64-bit numbers, and every other
// type is read as UTF-8 text.
QVariant NotesTest::databaseValue(const QString& path, const QString& sql)
{
    sqlite3* db = nullptr;
    QVariant value;
    if (sqlite3_open(QFile::encodeName(path).constData(), &db) != SQLITE_OK)
        return value;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr) == SQLITE_OK
        && sqlite3_step(statement) == SQLITE_ROW) {
        switch (sqlite3_column_type(statement, 0)) {
        case SQLITE_INTEGER: value = sqlite3_column_int64(statement, 0); break;
        case SQLITE_NULL: break;
        default: value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        }
    }
    // Finalizing a null statement is a no-op in SQLite, so this also covers a failed prepare.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return value;
}

QString NotesTest::componentLog() const
{
    return fileText(temp.file(QStringLiteral("Pevrolog.Log")));
}

QString NotesTest::traceLog() const
{
    return fileText(temp.file(QStringLiteral("CreatePaper.Log")));
}

// Waits for a FrmNotes window to become the active modal one while ShowDlg runs.
bool NotesTest::whileShown(UIManageNotes& entry, const std::function<void(FrmNotes&)>& body)
{
    return whileModal<FrmNotes>([&] { entry.ShowDlg(); }, body);
}

void NotesVariantTest::SetUp()
{
    NotesTest::SetUp();
    // The build is set after the base SetUp, so the samples exist and the parameter's feature set
    // applies to the whole test.
    setBuild(GetParam());
}
