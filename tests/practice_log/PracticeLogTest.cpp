/*
 * Sets up, and reads back, the environment of the practice-log tests. SetUp routes window
 * handlers' failures to the component log, fixes the default locale and makes the temporary folder
 * the library folder, so both logs can be read from there; TearDown undoes each step. clientWith
 * builds a client database from the schema and reference rows, then runs a test's own SQL through
 * sqlite3 directly. traceSteps and loggedProcedures parse the two log files, and clearLogs removes
 * them so a test counts only its own entries.
 */
#include "tests/practice_log/PracticeLogTest.h"

#include "platform/ui/EventBoundary.h"
#include "platform/vb/VbPaths.h"
#include "records/DataAccess.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QWidget>
#include <sqlite3.h>

void PracticeLogTest::SetUp()
{
    // As the library does when it starts: window handlers' failures go to the component log.
    EventBoundary::setFailureLog(&logFailure);
    // The previous default is kept so TearDown can restore it for later tests.
    mLocale = QLocale();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    setLibraryFolder(temp.path());
}

void PracticeLogTest::TearDown()
{
    setLibraryFolder(QString());
    // A variant test's setBuild would otherwise carry over; v92 is the build restored after each
    // test.
    setBuild(Build::v92());
    QLocale::setDefault(mLocale);
}

const SampleData::Paths& PracticeLogTest::samples()
{
    // Built once per fixture object, on first use, so tests that never call samples() build
    // nothing.
    if (!mSamples)
        mSamples = SampleData::build(temp.file(QStringLiteral("data")));
    return *mSamples;
}

QString PracticeLogTest::clientWith(const QString& name, const QString& sql)
{
    const QString folder = temp.file(name);
    QDir().mkpath(folder);
    const QString path = SampleData::clientMdbIn(folder);
    SampleData::createDatabase(path,
                               {QStringLiteral("client-schema.sql"), QStringLiteral("client-reference-rows.sql")});
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    char* message = nullptr;
    // sqlite3_exec runs every statement in `sql` in turn; a failure is reported with SQLite's
    // message, and the folder is returned anyway.
    EXPECT_EQ(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message), SQLITE_OK)
        << (message ? message : "");
    sqlite3_free(message);
    sqlite3_close(db);
    return folder;
}

QList<int> PracticeLogTest::traceSteps() const
{
    QFile file(temp.file(QStringLiteral("CreatePaper.Log")));
    QList<int> steps;
    if (!file.open(QIODevice::ReadOnly))
        return steps;
    static const QRegularExpression stepLine(QStringLiteral("^(\\d+)\\t"));
    // Entries are split on CRLF, and only lines starting with digits and a tab count. A missing
    // file gives an empty list.
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"))) {
        const auto match = stepLine.match(line);
        if (match.hasMatch())
            steps.append(match.captured(1).toInt());
    }
    return steps;
}

QStringList PracticeLogTest::loggedProcedures() const
{
    QFile file(temp.file(QStringLiteral("Pevrolog.Log")));
    QStringList names;
    if (!file.open(QIODevice::ReadOnly))
        return names;
    static const QRegularExpression header(QStringLiteral("函数名:\\[([^\\]\\r\\n]*)\\]"));
    for (auto m = header.globalMatch(QString::fromUtf8(file.readAll())); m.hasNext();)
        names.append(m.next().captured(1));
    return names;
}

void PracticeLogTest::clearLogs() const
{
    QFile::remove(temp.file(QStringLiteral("Pevrolog.Log")));
    QFile::remove(temp.file(QStringLiteral("CreatePaper.Log")));
}

void PracticeLogVariantTest::SetUp()
{
    PracticeLogTest::SetUp();
    // The build is set after the base SetUp and reset by TearDown, so each parameter applies to
    // one test only.
    setBuild(GetParam());
}
