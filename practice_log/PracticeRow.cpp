// Presenting one practice of the list.
#include "practice_log/PracticeRow.h"

#include "platform/vb/VbNumberText.h"

namespace {

// A whole number formatted "00": at least two digits, the sign before them.
QString twoDigits(qint64 value)
{
    const QString digits = QString::number(value < 0 ? -value : value).rightJustified(2, u'0');
    return value < 0 ? u'-' + digits : digits;
}

} // namespace

PracticeRow::PracticeRow(const PracticeJoinRow& row)
    : PracticeJoinRow(row), key(QStringLiteral("NOTE") + QString::number(trainId))
{}

bool PracticeRow::written() const
{
    return theoryNo > 0 && operationNo <= 0;
}

QString PracticeRow::kind() const
{
    return written() ? QStringLiteral("笔试") : QStringLiteral("上机");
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

double PracticeRow::shownRate() const
{
    return roundedAsPrinted(rate(), singleDigits, 1);
}

bool PracticeRow::passed() const
{
    return paperScore != 0 && getScore / paperScore >= 0.6f;
}
