// The pooled connections: a file's connection stays open between calls yet holds no lock, an open
// list never holds up another process's write, and a file replaced or deleted under its path is
// opened afresh.
#include "tests/platform/dao/DaoFixture.h"
#include "tests/support/DatabaseFile.h"

#include <QDir>
#include <functional>

namespace {

// How many of this process's open descriptors name `path`.
int descriptorsOn(const QString& path)
{
    const QString target = QFileInfo(path).canonicalFilePath();
    int count = 0;
    for (const QFileInfo& fd :
         QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot)) {
        if (fd.symLinkTarget() == target)
            ++count;
    }
    return count;
}

} // namespace

// Databases opened and closed call after call share one connection that stays open; between
// calls it holds no lock, so another process can take the file whole at any moment.
TEST_F(DaoTest, AFilesConnectionStaysOpenBetweenCallsAndHoldsNoLock)
{
    for (int call = 0; call < 20; ++call) {
        auto db = client();
        auto other = client();
        EXPECT_EQ(query(*db, "Select Count(*) As N From Notes"), (Rows{{8}}));
        other->Execute("Update Notes Set ViewTimes=ViewTimes Where NoteId=1");
        auto open = db->OpenRecordset("Select * From Notes");
        endCall();
        EXPECT_EQ(descriptorsOn(paths.clientMdb), 1);
        OtherConnection another(paths.clientMdb);
        EXPECT_EQ(another.exec("BEGIN EXCLUSIVE; COMMIT;"), SQLITE_OK);
    }
}

// A list walked half-way never holds up another process's write, within its call or after it.
// A read-only list goes on with the rows of its opening; an updatable one, from the next call,
// with the rows of its opening, each read again by its key (a deleted row reads as deleted).
TEST_F(DaoTest, AnOpenListNeverHoldsUpAnotherProcessesWrite)
{
    struct Case
    {
        const char* statement;
        bool updatable;
    };
    const Case cases[] = {
        {"Select TrainID, UseTime From TrainInfo Order By TrainID", true},
        {"Select TrainID, UseTime From TrainInfo Group By TrainID, UseTime Order By TrainID", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statement);
        paths = SampleData::build(temp.file(QString::number(c.updatable)));
        auto db = client();
        const Rows before = query(*db, QString::fromUtf8(c.statement));
        ASSERT_EQ(before.size(), 12u);
        auto rs = db->OpenRecordset(QString::fromUtf8(c.statement));
        ASSERT_EQ(rs->Updatable(), c.updatable);
        rs->MoveNext();

        // Another process's connection, which never waits: a write that would wait fails at once.
        OtherConnection writer(paths.clientMdb);
        EXPECT_EQ(writer.exec("BEGIN IMMEDIATE;"
                              "Insert Into TrainInfo (UserId, SubjectCode) Values (1, 1);"
                              "Update TrainInfo Set UseTime=UseTime+1 Where TrainID=3;"
                              "Delete From TrainInfo Where TrainID=7;"
                              "COMMIT;"),
                  SQLITE_OK);
        // The next call.
        endCall();
        Rows expected(before.begin() + 1, before.end());
        if (c.updatable) {
            expected[1][1] = before[2][1].toInt() + 1;
            expected.erase(expected.begin() + 5);
        }
        Rows read;
        for (; !rs->isEOF(); rs->MoveNext()) {
            const int error = errorOf([&] { rs->Fields(0).Value(); });
            if (error != 0) {
                EXPECT_TRUE(c.updatable);
                EXPECT_EQ(error, 3167);
                continue;
            }
            read.push_back({rs->Fields(0).Value(), rs->Fields(1).Value()});
        }
        EXPECT_EQ(read, expected);
        EXPECT_EQ(rs->RecordCount(), 12);
        EXPECT_EQ(DatabaseFile::integrity(paths.clientMdb), QStringLiteral("ok"));
    }
}

// A Database held across calls while the file under its path is replaced between two calls:
// its next call reads and writes the file the path names now, never the one that went.
TEST_F(DaoTest, AFileReplacedBetweenCallsIsOpenedAfresh)
{
    struct Case
    {
        const char* name;
        std::function<bool(const QString& backup, const QString& file)> restore;
    };
    const Case cases[] = {
        {"moved into place",
         [](const QString& backup, const QString& file) {
             return QFile::rename(file, file + QStringLiteral(".old")) && QFile::rename(backup, file);
         }},
        {"deleted and copied back",
         [](const QString& backup, const QString& file) { return QFile::remove(file) && QFile::copy(backup, file); }},
        {"overwritten in place",
         [](const QString& backup, const QString& file) {
             QFile from(backup);
             QFile to(file);
             return from.open(QIODevice::ReadOnly) && to.open(QIODevice::ReadWrite)
                    && to.write(from.readAll()) == from.size() && to.resize(from.size());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        paths = SampleData::build(temp.file(QString::fromLatin1(c.name)));
        const QString backup = temp.file(QString::fromLatin1(c.name) + QStringLiteral(".backup"));
        ASSERT_TRUE(QFile::copy(paths.clientMdb, backup));
        auto db = client();
        for (int i = 0; i < 30; ++i)
            db->Execute("Insert Into Notes (Name, Content) Values ('since the backup', ?)", {QString(500, u'x')});
        EXPECT_EQ(query(*db, "Select Count(*) As N From Notes"), (Rows{{38}}));
        endCall();

        ASSERT_TRUE(c.restore(backup, paths.clientMdb));

        EXPECT_EQ(query(*db, "Select Count(*) As N From Notes"), (Rows{{8}}));
        db->Execute("Insert Into Notes (Name) Values ('next')");
        endCall();
        EXPECT_EQ(DatabaseFile::select(paths.clientMdb, "SELECT count(*) FROM Notes"),
                  QStringList{QStringLiteral("9")});
        EXPECT_EQ(DatabaseFile::integrity(paths.clientMdb), QStringLiteral("ok"));
        const QString old = paths.clientMdb + QStringLiteral(".old");
        if (QFile::exists(old)) {
            EXPECT_EQ(DatabaseFile::select(old, "SELECT count(*) FROM Notes WHERE Name='next'"),
                      QStringList{QStringLiteral("0")});
        }
    }
}
