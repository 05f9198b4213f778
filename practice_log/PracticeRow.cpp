// Reading and presenting one practice of the list.
#include "practice_log/PracticeRow.h"

#include "platform/dao/Recordset.h"
#include "platform/vb/ResumeNext.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbDates.h"
#include "platform/vb/VbFormat.h"

namespace {

// One column read on its own: a column that is missing, Null or does not convert leaves its
// default, and the others are still read.
template<class Convert>
void readInto(auto& field, const Recordset& rows, int position, Convert&& convert)
{
    if (position < 0)
        return;
    resumeNext([&] {
        const QVariant value = rows.value(position);
        if (!IsNull(value))
            field = convert(value);
    });
}

// A whole number formatted "00": at least two digits, the sign before them.
QString twoDigits(qint64 value)
{
    const QString digits = QString::number(value < 0 ? -value : value).rightJustified(2, u'0');
    return value < 0 ? u'-' + digits : digits;
}

} // namespace

PracticeRow::Positions PracticeRow::Positions::of(const Recordset& rows)
{
    Positions at;
    at.trainId = rows.fieldIndex(u"TrainID");
    at.startDate = rows.fieldIndex(u"StartDate");
    at.theoryNo = rows.fieldIndex(u"TheoryNo");
    at.operationNo = rows.fieldIndex(u"OperationNo");
    at.useTime = rows.fieldIndex(u"UseTime");
    at.paperScore = rows.fieldIndex(u"PaperScore");
    at.getScore = rows.fieldIndex(u"GetScore");
    return at;
}

PracticeRow PracticeRow::read(const Recordset& rows, const Positions& at)
{
    const auto toLong = [](const QVariant& v) { return CLng(v); };
    const auto toSingle = [](const QVariant& v) { return CSng(v); };
    PracticeRow row;
    row.startDate = vbDateZero();
    readInto(row.trainId, rows, at.trainId, toLong);
    readInto(row.startDate, rows, at.startDate, [](const QVariant& v) { return CDate(v); });
    readInto(row.theoryNo, rows, at.theoryNo, toLong);
    readInto(row.operationNo, rows, at.operationNo, toLong);
    readInto(row.useTime, rows, at.useTime, toLong);
    // A practice whose results carry no scores sums to Null: it shows as 0, not as a failure.
    readInto(row.paperScore, rows, at.paperScore, toSingle);
    readInto(row.getScore, rows, at.getScore, toSingle);
    return row;
}

QString PracticeRow::key() const
{
    return QStringLiteral("NOTE") + QString::number(trainId);
}

QString PracticeRow::dateText() const
{
    return Format(QVariant(startDate), QStringLiteral("yy/mm/dd hh:mm"));
}

QString PracticeRow::kind() const
{
    return theoryNo > 0 && operationNo <= 0 ? QStringLiteral("笔试") : QStringLiteral("上机");
}

QString PracticeRow::useTimeText() const
{
    if (useTime == -1)
        return {};
    const qint64 seconds = useTime;
    return twoDigits(seconds / 3600) + u':' + twoDigits(seconds % 3600 / 60) + u':' + twoDigits(seconds % 3600 % 60);
}

float PracticeRow::rate() const
{
    // Full marks of 0 are decided before dividing, so no infinity or NaN reaches the texts.
    if (paperScore == 0)
        return 0;
    const float rate = getScore / paperScore * 100;
    return rate > 100 ? 100.0f : rate;
}

double PracticeRow::chartRate() const
{
    if (paperScore == 0)
        return 0;
    return CDbl(Format(QVariant(rate()), QStringLiteral("##.0")));
}

bool PracticeRow::passed() const
{
    return paperScore != 0 && getScore / paperScore >= 0.6f;
}

QStringList PracticeRow::subItems() const
{
    const QVariant rateValue(rate());
    return {kind(),
            useTimeText(),
            CStr(QVariant(paperScore)),
            CStr(QVariant(getScore)),
            Format(rateValue, QStringLiteral("#0.0")),
            Format(QVariant(paperScore), QStringLiteral("0000")),
            Format(QVariant(getScore), QStringLiteral("0000")),
            Format(rateValue, QStringLiteral("000.0"))};
}
