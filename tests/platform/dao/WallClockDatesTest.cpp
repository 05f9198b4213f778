// Dates written and read back through the database and the runtime keep their day and time
// whatever the local zone: across daylight-saving changes, on the date 0, before 1970 and far
// ahead, each value is the one QDateTime's local time gives. ctest also runs these with TZ unset
// and set to zones with daylight saving.
#include "tests/platform/dao/DaoFixture.h"

#include "platform/vb/VbConvert.h"
#include "platform/vb/VbDates.h"
#include "platform/vb/VbFormat.h"

namespace {

// Storage texts: the date 0, before 1970 (1946 had summer time in Berlin and New York), both
// sides and the middle of the 2021 changes in Berlin (28 Mar, 31 Oct) and New York (14 Mar,
// 7 Nov), the end of 32-bit time and dates past every zone table.
const char* const storedDates[] = {
    "1899-12-30 00:00:00", "1899-12-30 06:00:00", "1899-12-29 18:00:00", "1946-07-01 12:00:00",
    "1969-12-31 23:59:59", "2021-03-28 01:59:59", "2021-03-28 02:30:00", "2021-03-28 03:00:00",
    "2021-10-31 02:30:00", "2021-10-31 03:00:00", "2021-03-14 02:30:00", "2021-11-07 01:30:00",
    "2038-01-19 03:14:08", "2100-03-28 02:30:00", "2100-07-01 12:00:00", "9999-12-31 23:59:59",
};

// The value as QDateTime's local time builds it from the text; a time a daylight-saving change
// repeats at its earlier instant.
QDateTime expectedOf(const QString& text)
{
    const QDateTime parsed = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const QDateTime local(parsed.date(), parsed.time());
    const QDateTime hourBefore = local.addSecs(-3600);
    if (hourBefore.date() == local.date() && hourBefore.time() == local.time())
        return hourBefore;
    return local;
}

// What the runtime makes of a date: its day number, its texts and its day number read back.
struct RuntimeView
{
    int error = 0;
    double days = 0;
    QString text;
    QString formatted;
    QDateTime fromDays;
    bool operator==(const RuntimeView&) const = default;
};

RuntimeView runtimeView(const QDateTime& date)
{
    RuntimeView view;
    view.error = errorOf([&] {
        view.formatted = Format(QVariant(date), QStringLiteral("yy/mm/dd hh:mm"));
        view.days = toVbDate(date);
        view.text = CStr(QVariant(date));
        view.fromDays = fromVbDate(view.days);
    });
    return view;
}

void expectSameValue(const QDateTime& read, const QDateTime& expected)
{
    EXPECT_EQ(read.isValid(), expected.isValid());
    EXPECT_EQ(read.date(), expected.date());
    EXPECT_EQ(read.time(), expected.time());
    if (expected.isValid()) {
        EXPECT_EQ(read, expected);
        EXPECT_EQ(read.toMSecsSinceEpoch(), expected.toMSecsSinceEpoch());
    }
    const RuntimeView view = runtimeView(read);
    EXPECT_EQ(view, runtimeView(expected));
    if (view.error == 0) {
        EXPECT_EQ(view.fromDays.toMSecsSinceEpoch(), read.toMSecsSinceEpoch());
    }
}

} // namespace

TEST_F(DaoTest, DatesKeepTheirDayAndTimeThroughTheDatabaseInAnyZone)
{
    auto db = client();
    db->Execute("Create Table Dates (Id INTEGER PRIMARY KEY, Way TEXT, D DATETIME)");
    int id = 0;
    for (const char* stored : storedDates) {
        const QString text = QString::fromLatin1(stored);
        const QDateTime expected = expectedOf(text);
        // Three ways in: a Jet date literal, a bound parameter and a field assignment. A literal
        // of an hour the zone skips is no date (as QDateTime has it) and the statement fails.
        const int literalError = errorOf([&] {
            db->Execute(
                QStringLiteral("Insert Into Dates (Id, Way, D) Values (%1, 'literal', #%2#)").arg(++id).arg(text));
        });
        EXPECT_EQ(literalError != 0, !expected.isValid()) << stored;
        db->Execute("Insert Into Dates (Id, Way, D) Values (?, 'parameter', ?)", {++id, expected});
        auto added = db->OpenRecordset("Select * From Dates");
        added->AddNew();
        added->Fields("Id").setValue(++id);
        added->Fields("Way").setValue(QStringLiteral("field"));
        added->Fields("D").setValue(expected);
        added->Update();
        added->Close();

        // Read back both from a one-table recordset and from a read-only one.
        for (const char* statement : {"Select Id, Way, D, D || '' As T From Dates Where Id > ? Order By Id",
                                      "Select Count(*) As N, Way, D, D || '' As T From Dates Where Id > ? "
                                      "Group By Id Order By Id"}) {
            auto rs = db->OpenRecordset(QString::fromLatin1(statement), {id - 3});
            for (; !rs->isEOF(); rs->MoveNext()) {
                SCOPED_TRACE((text + QStringLiteral(" by ") + rs->Fields("Way").Value().toString()).toStdString());
                EXPECT_EQ(rs->Fields("T").Value(), QVariant(text));
                // Stored, an hour the zone skips reads as no date at all.
                if (expected.isValid())
                    expectSameValue(rs->Fields("D").Value().toDateTime(), expected);
                else
                    EXPECT_EQ(errorOf([&] { rs->Fields("D").Value(); }), 13);
            }
        }
    }
}
