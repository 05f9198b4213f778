// The records tests' fixture.
#include "tests/records/RecordsTest.h"

#include "platform/com/ComError.h"
#include "platform/vb/VbPaths.h"
#include "records/DataAccess.h"

#include <QFile>
#include <sqlite3.h>

// Each test makes the temporary folder the library folder; teardown clears it and sets Build::v92
// again, so neither carries into the next test. The sample set is built once per fixture on first
// request. createDatabase and openFailure give tests extra SQLite databases and the engine's open
// error.
void RecordsTest::SetUp()
{
    setLibraryFolder(temp.path());
}

void RecordsTest::TearDown()
{
    setLibraryFolder(QString());
    setBuild(Build::v92());
}

const SampleData::Paths& RecordsTest::samples()
{
    if (!mSamples)
        mSamples = SampleData::build(temp.file(QStringLiteral("data")));
    return *mSamples;
}

QByteArray RecordsTest::libraryFile(const QString& name) const
{
    QFile file(temp.file(name));
    // A missing or unreadable file gives empty bytes, the same as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool RecordsTest::libraryFileExists(const QString& name) const
{
    return QFile::exists(temp.file(name));
}

void RecordsTest::createDatabase(const QString& path, const char* sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    // SQLite's error text goes into the failure message; a null message prints nothing.
    EXPECT_EQ(rc, SQLITE_OK) << (message ? message : "");
    sqlite3_free(message);
    sqlite3_close(db);
}

void VariantTest::SetUp()
{
    RecordsTest::SetUp();
    // The base SetUp runs first, then the variant's build replaces the default.
    setBuild(GetParam());
}

QString openFailure(const QString& path)
{
    try {
        openDatabase(path);
    } catch (const ComError& e) {
        return e.description();
    }
    // An empty result means the open succeeded.
    return QString();
}
