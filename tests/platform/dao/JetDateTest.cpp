// Date literals: the forms a statement may write between '#' marks, the two-digit years they
// share with the runtime's CDate, and the locale date texts the library writes into statements.
#include "tests/platform/dao/DaoFixture.h"

#include "platform/dao/DaoError.h"
#include "platform/dao/JetDate.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbDates.h"

#include <QDateTime>
#include <QLocale>
#include <QScopeGuard>

namespace {

// Hour, minute and second default to 0, so a call with a date alone gives midnight.
QDateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
}

// Runs `body` with `name` as the default locale, then puts the old one back.
template<typename F>
void inLocale(const char* name, F&& body)
{
    // Keeps the current default locale, and the guard puts it back when the scope ends, even if
    // `body` throws.
    const QLocale old;
    const auto restore = qScopeGuard([&] { QLocale::setDefault(old); });
    QLocale::setDefault(QLocale(QString::fromLatin1(name)));
    body();
}

} // namespace

// An invalid date in a case means JetDate::parse must refuse the text. A parse result is never
// loosely compared to another date.
TEST(JetDate, ReadsTheLiteralForms)
{
    struct Case
    {
        const char16_t* text;
        QDateTime date; // invalid: the text is refused
    };
    // Worked cases: "10:00:07" alone falls on 1899-12-30; "12:00:00 AM" is midnight; 10 PM is
    // 22:00 but "13:00:00 PM" is refused; the first number of "13/5/2011" is taken as the month,
    // so it is refused; "2011/4/31" and "31 Apr 2011" are refused because those days do not exist;
    // a narrow no-break space before PM is accepted.
    const Case cases[] = {
        {u"2011/4/5 10:00:00", at(2011, 4, 5, 10)},
        {u"2011/04/05", at(2011, 4, 5)},
        {u"2011/12/31 23:59:59", at(2011, 12, 31, 23, 59, 59)},
        {u"2011-4-5 22:00:07", at(2011, 4, 5, 22, 0, 7)},
        {u"999/1/2", at(999, 1, 2)},
        {u"4/5/2011 10:00:00 PM", at(2011, 4, 5, 22)},
        {u"12/1/2011 12:00:00 AM", at(2011, 12, 1)},
        {u"4/5/11", at(2011, 4, 5)},
        {u"4/5/11 10:00:07\u202FPM", at(2011, 4, 5, 22, 0, 7)},
        {u"10:00:07", at(1899, 12, 30, 10, 0, 7)},
        {u"1/2/00", at(2000, 1, 2)},
        {u"1/2/29", at(2029, 1, 2)},
        {u"1/2/30", at(1930, 1, 2)},
        {u"1/2/99", at(1999, 1, 2)},
        {u"5 Apr 2011 10:00:00", at(2011, 4, 5, 10)},
        {u"5 April 2011", at(2011, 4, 5)},
        {u"Apr 5, 2011 10:00:07 PM", at(2011, 4, 5, 22, 0, 7)},
        {u"5 apr 11", at(2011, 4, 5)},
        {u"31 Apr 2011", {}},
        {u"5 Apl 2011", {}},
        {u"Apr 2011 5", {}},
        {u"05.04.11 22:00:07", {}},
        {u"2011/13/5", {}},
        {u"2011/4/31", {}},
        {u"2011/4-5", {}},
        {u"2011/4/5/6", {}},
        {u"11-4-5", {}},
        {u"13/5/2011", {}},
        {u"2011/4/5 22\u6642"
         u"00\u5206"
         u"07\u79d2",
         {}},
        {u"2011/4/5 10:00:00 PM", at(2011, 4, 5, 22)},
        {u"2011/4/5 13:00:00 PM", {}},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        const QDateTime date = JetDate::parse(text);
        EXPECT_EQ(date, c.date) << text.toStdString() << " read as " << date.toString(Qt::ISODate).toStdString();
    }
}

// In the cases above, years 00 to 29 read as 2000 to 2029 and 30 to 99 as 1930 to 1999. Under
// en_US each boundary year must give the same date as CDate.
TEST(JetDate, TwoDigitYearsAgreeWithCDate)
{
    inLocale("en_US", [] {
        for (int year : {0, 1, 29, 30, 31, 99}) {
            const QString text = QStringLiteral("3/4/%1").arg(year, 2, 10, QLatin1Char('0'));
            EXPECT_EQ(JetDate::parse(text), CDate(text)) << text.toStdString();
        }
    });
}

// The short date and time text the library writes into a statement must come back as the same
// date, or fail as a bad literal: it may never be stored as some other date.
TEST_F(DaoTest, LocaleDateTextIsReadRightOrRefused)
{
    struct Case
    {
        const char* locale;
        bool read;
    };
    const Case cases[] = {
        {"en_US", true},
        {"zh_CN", true},
        {"C", true},
        {"de_DE", false},
    };
    const QDateTime dates[] = {
        at(2011, 4, 5, 22, 0, 7),
        at(2010, 12, 31, 8, 3, 9),
        at(1999, 1, 12, 0, 0, 1),
        at(2029, 11, 3, 12, 30),
    };
    auto db = client();
    for (const Case& c : cases) {
        inLocale(c.locale, [&] {
            for (const QDateTime& date : dates) {
                // Each date is written as date and time, and as date alone.
                for (const QString& text : {shortDateText(date) + u' ' + timeText(date), shortDateText(date)}) {
                    SCOPED_TRACE(std::string(c.locale) + " " + text.toStdString());
                    const QString update
                        = QStringLiteral("Update TrainInfo Set StartDate=#%1# Where TrainID=4").arg(text);
                    // A de_DE text must be refused as a syntax error whose description quotes the
                    // literal with its '#' marks, so no other date is stored.
                    if (!c.read) {
                        try {
                            db->Execute(update);
                            ADD_FAILURE() << "no error";
                        } catch (const ComError& e) {
                            EXPECT_EQ(e.number(), DaoError::SyntaxError);
                            EXPECT_EQ(e.description(),
                                      QStringLiteral("Syntax error in date in query expression '#%1#'.").arg(text));
                        }
                        continue;
                    }
                    db->Execute(update);
                    // A text with no ':' carries no time, so the stored value is that day at
                    // midnight.
                    const QDateTime expected = text.contains(u':') ? date : QDateTime(date.date(), QTime(0, 0));
                    EXPECT_EQ(query(*db, "Select StartDate From TrainInfo Where TrainID=4"), Rows{{expected}});
                }
            }
        });
    }
}
