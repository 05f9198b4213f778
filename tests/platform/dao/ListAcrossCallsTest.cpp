// A list used as a host uses it, step by step: each case runs once in as few calls as it allows
// (a call ends only after another writer's step, whose change shows from the next call; a
// writer's step "within a call" comes between two steps of the list in one call) and once with
// every step in a call of its own, each call ended as the automation boundary ends it. The two
// transcripts must be the same, and the steps that matter show what they must. A row's values
// are decided at its first read after a move, so another writer's change shows after a move.
// More than 16 other files are pooled meanwhile, so the pool evicts while lists are open.
#include "tests/platform/dao/DaoFixture.h"
#include "tests/support/DatabaseFile.h"

#include <QDir>
#include <QStringList>
#include <functional>
#include <optional>

namespace {

struct Step
{
    const char* name;
    // A step of the list: what it shows.
    std::function<QString(Recordset&)> onList;
    // Or a step of another writer on the file at `path`.
    std::function<void(const QString& path)> outside;
    // What the step must show; unchecked when null.
    const char* expected = nullptr;
    // Another writer's step happens within the call of the list's next step.
    bool sameCall = false;
};

struct Case
{
    const char* name;
    const char* statement;
    std::vector<Step> steps;
};

QString shown(const std::function<QString()>& step)
{
    try {
        return step();
    } catch (const ComError& e) {
        return QStringLiteral("error %1").arg(e.number());
    }
}

// Every field of the current row, by position.
Step read(const char* expected = nullptr)
{
    return {"read",
            [](Recordset& rs) {
                QStringList values;
                for (int i = 0; i < rs.Fields().Count(); ++i)
                    values.append(shown([&] { return rs.Fields(i).Value().toString(); }));
                return values.join(u'|');
            },
            {},
            expected};
}

// A move, then where it left the list and its RecordCount.
Step move(const char* name, void (Recordset::*member)(), const char* expected = nullptr)
{
    return {name,
            [member](Recordset& rs) {
                const QString moved = shown([&] {
                    (rs.*member)();
                    return QStringLiteral("ok");
                });
                return QStringLiteral("%1 %2 n=%3")
                    .arg(moved, where(rs, [] { return QStringLiteral("row"); }))
                    .arg(rs.RecordCount());
            },
            {},
            expected};
}
Step next(const char* expected = nullptr)
{
    return move("next", &Recordset::MoveNext, expected);
}

// Edits field `field` of the current row to `value` and updates.
Step edit(int field, QVariant value, const char* expected = nullptr)
{
    return {"edit",
            [field, value](Recordset& rs) {
                return shown([&] {
                    rs.Edit();
                    rs.Fields(field).setValue(value);
                    rs.Update();
                    return QStringLiteral("ok");
                });
            },
            {},
            expected};
}

Step call(const char* name, void (Recordset::*member)(), const char* expected = nullptr)
{
    return {name,
            [member](Recordset& rs) {
                return shown([&] {
                    (rs.*member)();
                    return QStringLiteral("ok");
                });
            },
            {},
            expected};
}

Step setField(int field, QVariant value)
{
    return {"set",
            [field, value](Recordset& rs) {
                return shown([&] {
                    rs.Fields(field).setValue(value);
                    return QStringLiteral("ok");
                });
            },
            {}};
}

Step outside(const char* sql, bool sameCall = false)
{
    return {sql,
            {},
            [sql](const QString& path) { ASSERT_EQ(OtherConnection(path).exec(sql), SQLITE_OK) << sql; },
            nullptr,
            sameCall};
}

// The file at the path taken away: replaced by a copy holding other values, or deleted.
Step replaced(bool sameCall)
{
    return {"replaced",
            {},
            [](const QString& path) {
                const QString copy = path + QStringLiteral(".copy");
                QFile::remove(copy);
                ASSERT_TRUE(QFile::copy(path, copy));
                ASSERT_EQ(
                    OtherConnection(copy).exec("UPDATE knowcount SET 单选=单选+100; UPDATE Tbl_SetUser SET 考号='x';"),
                    SQLITE_OK);
                ASSERT_TRUE(QFile::rename(path, path + QStringLiteral(".old")));
                ASSERT_TRUE(QFile::rename(copy, path));
            },
            nullptr,
            sameCall};
}
Step deleted(bool sameCall)
{
    return {"deleted", {}, [](const QString& path) { ASSERT_TRUE(QFile::remove(path)); }, nullptr, sameCall};
}

std::vector<Step> walk(int rows)
{
    std::vector<Step> steps;
    for (int i = 0; i < rows; ++i) {
        steps.push_back(read());
        steps.push_back(next());
    }
    return steps;
}

const char* const knowcount = "Select * From knowcount Order By id";
const char* const knowcountGrouped = "Select id, 知识点, 单选 From knowcount Group By id, 知识点, 单选 Order By id";

std::vector<Case> cases()
{
    // clang-format off
    return {
        {"moves, EOF, BOF and RecordCount, updatable", knowcount, {
            move("next", &Recordset::MoveNext, "ok row n=2"), move("previous", &Recordset::MovePrevious),
            move("previous", &Recordset::MovePrevious, "ok BOF n=2"),
            move("previous", &Recordset::MovePrevious, "error 3021 BOF n=2"), move("last", &Recordset::MoveLast, "ok row n=5"),
            next("ok EOF n=5"), next("error 3021 EOF n=5"), move("first", &Recordset::MoveFirst, "ok row n=5"), read("1|计算机基础知识|12|3")}},
        {"moves, EOF, BOF and RecordCount, read-only", knowcountGrouped, {
            next("ok row n=2"), move("last", &Recordset::MoveLast, "ok row n=5"), next("ok EOF n=5"),
            move("previous", &Recordset::MovePrevious, "ok row n=5"), read("5|因特网基础与简单应用|4")}},
        {"values of every type, updatable", "Select * From Notes Order By NoteId", walk(9)},
        {"values of every type, read-only", "Select * From TrainInfo Where TrainID > 0 Union All Select * From TrainInfo Where TrainID < 0", walk(13)},
        {"Edit, AddNew, Delete and CancelUpdate", "Select * From Tbl_SetUser Order By UserID", {
            edit(1, QStringLiteral("王五"), "ok"), read("1|王五|2011010001"),
            call("AddNew", &Recordset::AddNew), setField(0, 9), setField(1, QStringLiteral("赵六")), call("Update", &Recordset::Update, "ok"),
            move("last", &Recordset::MoveLast, "ok row n=3"), read("9|赵六|"), call("Delete", &Recordset::Delete, "ok"),
            read("error 3167|error 3167|error 3167"), move("first", &Recordset::MoveFirst, "ok row n=2"),
            call("Edit", &Recordset::Edit), setField(2, QStringLiteral("changed")), call("CancelUpdate", &Recordset::CancelUpdate, "ok"),
            read("1|王五|2011010001"), next(), read("2|李四|2011010002")}},
        {"another writer's change, delete and insert", knowcount, {
            read("1|计算机基础知识|12|3"),
            outside("UPDATE knowcount SET 单选=80 WHERE id=2; DELETE FROM knowcount WHERE id=3;"
                    "INSERT INTO knowcount (id, 知识点) VALUES (6, 'new');"),
            next(), read("2|Windows操作系统|80|2"), next(), read("error 3167|error 3167|error 3167|error 3167"),
            next(), read("4|Excel电子表格|5|1"), move("last", &Recordset::MoveLast, "ok row n=5"), read("5|因特网基础与简单应用|4|2"),
            next("ok EOF n=5")}},
        {"a read-only list keeps the rows of its opening", knowcountGrouped, {
            outside("UPDATE knowcount SET 单选=80 WHERE id=2; DELETE FROM knowcount WHERE id=3;"),
            next(), read("2|Windows操作系统|8"), next(), read("3|Word文字处理|6")}},
        {"a renamed column is an error, never its name", knowcount, {
            next(), outside("ALTER TABLE knowcount RENAME COLUMN 知识点 TO kp;"), read("error 3000|error 3000|error 3000|error 3000")}},
        {"a key given to another row", "Select * From Tbl_SetUser Where UserID<=2", {
            read("1|张三|2011010001"), outside("DELETE FROM Tbl_SetUser WHERE UserID=2; INSERT INTO Tbl_SetUser VALUES (7, '王五', '7');"),
            next("ok row n=2"), read("error 3167|error 3167|error 3167"), edit(1, QStringLiteral("x"), "error 3167")}},
        {"a rowid given to another row of a table without a key", "Select * From Tbl_QuestionType", {
            move("last", &Recordset::MoveLast), read("44|程序设计||5"),
            outside("DELETE FROM Tbl_QuestionType WHERE I_TypeID=44; INSERT INTO Tbl_QuestionType VALUES (45, 'x', NULL, '5');"),
            read("44|程序设计||5"), move("first", &Recordset::MoveFirst), move("last", &Recordset::MoveLast),
            read("error 3167|error 3167|error 3167|error 3167"), call("Delete", &Recordset::Delete, "error 3167")}},
        {"an edit another writer overtook", knowcount, {
            call("Edit", &Recordset::Edit), setField(2, 50), outside("UPDATE knowcount SET 单选=70 WHERE id=1;"),
            call("Update", &Recordset::Update, "error 3197"), read("1|计算机基础知识|70|3"), edit(2, 51, "ok"), read("1|计算机基础知识|51|3"),
            outside("UPDATE knowcount SET 填空=9 WHERE id=1;"), call("Delete", &Recordset::Delete, "error 3197"), read("1|计算机基础知识|51|9")}},
        {"a row failing part way", "Select id, CInt(Case When id=3 Then 'x' Else id End) As N From knowcount Order By id", {
            read("1|1"), next("ok row n=2"), next("error 3464 row n=2"), read("2|2"), move("last", &Recordset::MoveLast, "error 3464 row n=2"),
            move("previous", &Recordset::MovePrevious, "ok row n=2"), read("1|1")}},
        {"a file replaced during a call, updatable", knowcount, {
            next(), replaced(true), read("2|Windows操作系统|8|2"), next(), read("error 3420|error 3420|error 3420|error 3420"),
            edit(2, 1, "error 3420")}},
        {"a file replaced between calls, updatable", knowcount, {
            next(), replaced(false), read("error 3420|error 3420|error 3420|error 3420"), move("first", &Recordset::MoveFirst, "ok row n=2")}},
        {"a file replaced between calls, read-only", knowcountGrouped, {
            next(), replaced(false), read("2|Windows操作系统|8"), next(), read("3|Word文字处理|6")}},
        {"a file deleted during a call, updatable", knowcount, {
            next(), deleted(true), read("2|Windows操作系统|8|2"), next(), read("error 3024|error 3024|error 3024|error 3024")}},
        {"a file deleted between calls, read-only", knowcountGrouped, {
            deleted(false), next(), read("2|Windows操作系统|8")}},
    };
    // clang-format on
}

class ListAcrossCallsTest : public DaoTest
{
protected:
    enum Calls { FewestCalls, CallPerStep };

    // Fills the pool past what it keeps idle: more than 16 other files opened and closed.
    void poolOthers(const QString& folder)
    {
        QDir().mkpath(folder);
        for (int i = 0; i < 20; ++i) {
            const QString other = folder + QStringLiteral("/other%1.mdb").arg(i);
            QFile::copy(paths.totalMdb, other);
            DBEngine::instance().OpenDatabase(other)->Close();
        }
    }

    QStringList run(const Case& c, Calls calls)
    {
        paths = SampleData::build(temp.file(QString::fromUtf8(c.name) + QString::number(calls)));
        QStringList transcript;
        std::optional<ApartmentLock> inCall;
        inCall.emplace();
        poolOthers(paths.root);
        auto db = client();
        std::shared_ptr<Recordset> rs = db->OpenRecordset(QString::fromUtf8(c.statement));
        bool endAfterNext = false;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const Step& step = c.steps[i];
            if (!inCall)
                inCall.emplace();
            if (step.outside) {
                step.outside(paths.clientMdb);
                poolOthers(paths.root + QStringLiteral("/pooled%1").arg(i));
                endAfterNext = step.sameCall;
                if (!step.sameCall)
                    inCall.reset();
                continue;
            }
            const QString seen = step.onList(*rs);
            EXPECT_TRUE(rs->checkState()) << step.name;
            if (step.expected) {
                EXPECT_EQ(seen, QString::fromUtf8(step.expected)) << step.name;
            }
            transcript.append(QStringLiteral("%1: %2").arg(QString::fromUtf8(step.name), seen));
            // A writer's step within a call comes between two steps of the list in that call.
            const bool writerJoins = i + 1 < c.steps.size() && c.steps[i + 1].outside && c.steps[i + 1].sameCall;
            if ((calls == CallPerStep || endAfterNext) && !writerJoins) {
                inCall.reset();
                endAfterNext = false;
            }
        }
        return transcript;
    }
};

} // namespace

TEST_F(ListAcrossCallsTest, AListShowsTheSameWithinOneCallAndAcrossCalls)
{
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        const QStringList fewest = run(c, FewestCalls);
        const QStringList each = run(c, CallPerStep);
        EXPECT_EQ(fewest, each);
    }
}
