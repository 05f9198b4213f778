// The knowledge-point table: its rows in id order with their values, and each way reading it
// fails.
#include "records/KnowCountTable.h"
#include "tests/records/RecordsTest.h"

namespace {

// The values of a row in column order.
QVariantList values(const KnowCountRow& row)
{
    // The values follow the table's column order, so they can be compared with the first four
    // columns of a row.
    return {row.id, row.knowDot, row.singleChoice, row.fillIn};
}

class KnowCountTableTest : public RecordsTest
{};

TEST_F(KnowCountTableTest, ReadsTheSampleRowsInIdOrder)
{
    // The sample client database holds five knowledge-point rows, with ids 1 to 5.
    const QList<KnowCountRow> rows = KnowCountTable::read(samples().clientMdb);
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(values(rows.first()), QVariantList({1, QStringLiteral("计算机基础知识"), 12, 3}));
    EXPECT_EQ(values(rows.at(2)), QVariantList({3, QStringLiteral("Word文字处理"), 6, 4}));
    EXPECT_EQ(values(rows.last()), QVariantList({5, QStringLiteral("因特网基础与简单应用"), 4, 2}));
}

TEST_F(KnowCountTableTest, RowsFollowTheIdNotTheOrderOfInsertion)
{
    const QString path = temp.file("ordered.mdb");
    // The rows are inserted as ids 9, 2, 5, so the result can only come out as 2, 5, 9 if it is
    // sorted by id. The columns are named unlike any KnowCountRow field and a fifth column is
    // added, so the values must be read by position and only the first four columns used.
    createDatabase(path, "CREATE TABLE knowcount (id LONG, name TEXT, a LONG, b LONG, extra TEXT);"
                         "INSERT INTO knowcount VALUES (9, 'z', 1, 2, 'x'), (2, 'b', 0, 0, 'y'), (5, 'm', 7, 8, 'z');");
    const QList<KnowCountRow> rows = KnowCountTable::read(path);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(values(rows.at(0)), QVariantList({2, QStringLiteral("b"), 0, 0})) << "only the first four columns";
    EXPECT_EQ(rows.at(1).id, 5);
    EXPECT_EQ(rows.at(2).id, 9);
}

TEST_F(KnowCountTableTest, EachFailureIsRaisedWithItsNumber)
{
    const QString emptyTable = temp.file("empty.mdb");
    createDatabase(emptyTable, "CREATE TABLE knowcount (id LONG, name TEXT, a LONG, b LONG);");
    const QString nullCount = temp.file("null.mdb");
    createDatabase(nullCount, "CREATE TABLE knowcount (id LONG, name TEXT, a LONG, b LONG);"
                              "INSERT INTO knowcount VALUES (1, 'a', 1, 1), (2, 'b', NULL, 3);");
    const QString noTable = temp.file("notable.mdb");
    createDatabase(noTable, "CREATE TABLE other (id LONG);");
    const QString threeColumns = temp.file("narrow.mdb");
    createDatabase(threeColumns, "CREATE TABLE knowcount (id LONG, name TEXT, a LONG);"
                                 "INSERT INTO knowcount VALUES (1, 'a', 1);");

    // One database state paired with the error number that read must raise on it.
    struct Case
    {
        QString path;
        int error;
    };
    // The states are, in order: no file at all, no knowcount table, a table with no rows, a Null
    // in a count column, and a table with only three columns.
    const Case cases[] = {
        {SampleData::clientMdbIn(temp.file("missing")), 3024},
        {noTable, 3078},
        {emptyTable, 3021},
        {nullCount, 94},
        {threeColumns, 3265},
    };
    // errorOf catches the error that read raises and gives back its number for the comparison.
    for (const Case& c : cases)
        EXPECT_EQ(errorOf([&] { KnowCountTable::read(c.path); }), c.error) << c.path.toStdString();
}

} // namespace
