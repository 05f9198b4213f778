// The knowledge-point tests' fixture.
#include "tests/practice_log/KnowDotTest.h"

#include "platform/ui/EventBoundary.h"
#include "platform/vb/VbPaths.h"
#include "records/DataAccess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

void KnowDotTest::SetUp()
{
    // As the library does when it starts: window handlers' failures go to the component log.
    EventBoundary::setFailureLog(&logFailure);
    // The temporary folder becomes the library folder for this test only.
    setLibraryFolder(temp.path());
}

void KnowDotTest::TearDown()
{
    // An empty folder is set back so later tests do not write into a folder that is removed.
    setLibraryFolder(QString());
}

const SampleData::Paths& KnowDotTest::samples()
{
    // Built once per fixture object and reused by every later call in the same test.
    if (!mSamples)
        mSamples = SampleData::build(temp.file(QStringLiteral("data")));
    return *mSamples;
}

QString KnowDotTest::pictureAt(const QString& place)
{
    const QString path = QDir(temp.path()).filePath(place);
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Any earlier copy is removed first, because QFile::copy does not overwrite an existing file.
    QFile::remove(path);
    EXPECT_TRUE(QFile::copy(samples().picture, path));
    return path;
}

void KnowDotTest::changeClientDatabase(const char* sql)
{
    sqlite3* db = nullptr;
    // Opened directly with SQLite; if the open fails the assertion returns from this function and
    // no SQL is run.
    ASSERT_EQ(sqlite3_open(QFile::encodeName(samples().clientMdb).constData(), &db), SQLITE_OK);
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
    // The message is freed whether or not the statement failed.
    sqlite3_free(message);
    sqlite3_close(db);
}

QString KnowDotTest::componentLog() const
{
    QFile file(temp.file(QStringLiteral("Pevrolog.Log")));
    // A log that was never written reads as an empty string.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}
