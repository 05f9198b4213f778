// Lists a host holds across its calls, through the built library, while another process writes
// to the same file: a row whose key another row took reads as deleted, an update another
// process overtook fails and keeps that process's row, and a list whose file went leaves no
// lock on any other file.
#include "platform/com/LateBinding.h"
#include "platform/com/runtime/ComHost.h"
#include "samples/SampleData.h"
#include "tests/server/LibraryExports.h"
#include "tests/support/CreateByProgId.h"
#include "tests/support/ErrorOf.h"
#include "tests/support/TempFolder.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

class ListsAcrossProcesses : public testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(callExport(PEVROLOG92_PATH, "DllRegisterServer"), S_OK); }

    SampleData::Paths build(const char* name) { return SampleData::build(temp.file(QString::fromLatin1(name))); }

    // A list as a host opens it: through a TrainInfo object on the client folder.
    DispatchPtr openList(const SampleData::Paths& samples, const char* statement)
    {
        practices.push_back(createByProgId("Pevrolog.TrainInfo"));
        IDispatch* practice = practices.back().get();
        setProperty(practice, QStringLiteral("ClientPath"), samples.clientPath);
        EXPECT_EQ(callMethod(practice, QStringLiteral("Init"), {QString()}), QVariant(true));
        return callMethod(practice, QStringLiteral("GetRecordset"), {QString::fromUtf8(statement)})
            .value<DispatchPtr>();
    }

    // rs("Name"), as a host reads a field.
    static DispatchPtr fieldObject(const DispatchPtr& list, const char* name)
    {
        return callMethod(list.get(), QStringLiteral("Fields"), {QString::fromUtf8(name)}).value<DispatchPtr>();
    }
    static QVariant field(const DispatchPtr& list, const char* name)
    {
        return getProperty(fieldObject(list, name).get(), QStringLiteral("Value"));
    }
    static void setField(const DispatchPtr& list, const char* name, const QVariant& value)
    {
        setProperty(fieldObject(list, name).get(), QStringLiteral("Value"), value);
    }

    // Another process runs `sql` on `file` without waiting for a lock; its exit code is SQLite's.
    static int otherProcess(const QString& file, const char* sql)
    {
        QProcess writer;
        writer.start(QStringLiteral(SQL_WRITER_PATH), {file, QString::fromUtf8(sql)});
        EXPECT_TRUE(writer.waitForFinished(30000));
        return writer.exitStatus() == QProcess::NormalExit ? writer.exitCode() : -1;
    }

    static QString stored(const QString& file, const char* sql)
    {
        sqlite3* db = nullptr;
        sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* stmt = nullptr;
        QStringList rows;
        sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
        while (sqlite3_step(stmt) == SQLITE_ROW)
            rows.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))));
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return rows.join(u',');
    }

    TempFolder temp;
    std::vector<DispatchPtr> practices;
};

} // namespace

TEST_F(ListsAcrossProcesses, ARowWhoseKeyAnotherRowTookReadsAsDeleted)
{
    const SampleData::Paths samples = build("reused");
    const DispatchPtr list = openList(samples, "Select * From Tbl_SetUser Where UserID<=2");
    ASSERT_TRUE(list);
    EXPECT_EQ(field(list, "姓名"), QVariant(QStringLiteral("张三")));
    // UserID 7 takes the rowid UserID 2 had.
    ASSERT_EQ(otherProcess(samples.clientMdb,
                           "DELETE FROM Tbl_SetUser WHERE UserID=2; INSERT INTO Tbl_SetUser VALUES (7, '王五', '7');"),
              SQLITE_OK);
    ASSERT_EQ(stored(samples.clientMdb, "SELECT rowid FROM Tbl_SetUser WHERE UserID=7"), QStringLiteral("2"));

    callMethod(list.get(), QStringLiteral("MoveNext"));
    EXPECT_EQ(errorOf([&] { field(list, "姓名"); }), 3167);
    EXPECT_EQ(errorOf([&] { callMethod(list.get(), QStringLiteral("Edit")); }), 3167);
    EXPECT_EQ(stored(samples.clientMdb, "SELECT 姓名 FROM Tbl_SetUser WHERE UserID=7"), QStringLiteral("王五"));
    EXPECT_EQ(getProperty(list.get(), QStringLiteral("RecordCount")), QVariant(2));
}

TEST_F(ListsAcrossProcesses, AnUpdateAnotherProcessOvertookFailsAndKeepsItsRow)
{
    const SampleData::Paths samples = build("overtaken");
    const DispatchPtr list = openList(samples, "Select * From knowcount Order By id");
    ASSERT_TRUE(list);
    callMethod(list.get(), QStringLiteral("Edit"));
    setField(list, "单选", 50);
    ASSERT_EQ(otherProcess(samples.clientMdb, "UPDATE knowcount SET 单选=70 WHERE id=1;"), SQLITE_OK);

    EXPECT_EQ(errorOf([&] { callMethod(list.get(), QStringLiteral("Update")); }), 3197);
    EXPECT_EQ(stored(samples.clientMdb, "SELECT 单选 FROM knowcount WHERE id=1"), QStringLiteral("70"));
    EXPECT_EQ(field(list, "单选"), QVariant(70));
    EXPECT_EQ(getProperty(list.get(), QStringLiteral("EditMode")), QVariant(0));

    // Edited again from what the file holds, the update goes through.
    callMethod(list.get(), QStringLiteral("Edit"));
    setField(list, "单选", 71);
    callMethod(list.get(), QStringLiteral("Update"));
    EXPECT_EQ(stored(samples.clientMdb, "SELECT 单选 FROM knowcount WHERE id=1"), QStringLiteral("71"));
    // A row another process deleted: the delete fails with 3167, writing nothing.
    callMethod(list.get(), QStringLiteral("MoveNext"));
    ASSERT_EQ(otherProcess(samples.clientMdb, "DELETE FROM knowcount WHERE id=2;"), SQLITE_OK);
    EXPECT_EQ(errorOf([&] { callMethod(list.get(), QStringLiteral("Delete")); }), 3167);
    EXPECT_EQ(stored(samples.clientMdb, "SELECT count(*) FROM knowcount"), QStringLiteral("4"));
}

TEST_F(ListsAcrossProcesses, AListWhoseFileWentLeavesNoLockOnAnotherFile)
{
    const SampleData::Paths gone = build("gone");
    const SampleData::Paths other = build("other");
    const DispatchPtr onGone = openList(gone, "Select * From TrainInfo Order By TrainID");
    const DispatchPtr onOther = openList(other, "Select * From TrainInfo Order By TrainID");
    ASSERT_TRUE(onGone && onOther);
    callMethod(onGone.get(), QStringLiteral("MoveNext"));
    callMethod(onOther.get(), QStringLiteral("MoveNext"));
    field(onOther, "TrainID");

    ASSERT_TRUE(QFile::rename(gone.clientMdb, gone.clientMdb + QStringLiteral(".moved")));
    EXPECT_EQ(errorOf([&] { field(onGone, "TrainID"); }), 3024);
    // Right after the failed call, and calls later, another process takes either file whole.
    for (int call = 0; call < 3; ++call) {
        EXPECT_EQ(otherProcess(other.clientMdb, "BEGIN EXCLUSIVE; UPDATE TrainInfo SET UseTime=UseTime+1; COMMIT;"),
                  SQLITE_OK);
        EXPECT_EQ(otherProcess(gone.clientMdb + QStringLiteral(".moved"), "BEGIN EXCLUSIVE; COMMIT;"), SQLITE_OK);
        EXPECT_EQ(field(onOther, "TrainID"), QVariant(2));
        EXPECT_EQ(errorOf([&] { callMethod(onGone.get(), QStringLiteral("Edit")); }), 3024);
    }
}
