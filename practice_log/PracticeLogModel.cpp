// Reading the practice list and the rules of its sorting and of the chart options.
#include "practice_log/PracticeLogModel.h"

#include "platform/dao/Recordset.h"
#include "records/Build.h"
#include "records/PracticeJoin.h"
#include "records/TrainInfo.h"

std::optional<QList<PracticeRow>> PracticeLogModel::newestFirst() const
{
    return practices(QStringLiteral(" Order By TI.StartDate Desc"));
}

std::optional<QList<PracticeRow>> PracticeLogModel::oldestFirst() const
{
    return practices(QStringLiteral(" Order By TI.StartDate"));
}

std::optional<QList<PracticeRow>> PracticeLogModel::practices(const QString& orderClause) const
{
    auto info = ComPtr<TrainInfo>::make();
    info->setClientPath(ClientPath);
    QString message;
    if (!info->Init(message))
        return std::nullopt;
    auto rows = info->GetRecordset(practiceJoin(UserId, SubjectCode, orderClause));
    if (!rows)
        return std::nullopt;
    QList<PracticeRow> result;
    const PracticeRow::Positions at = PracticeRow::Positions::of(*rows);
    for (; !rows->isEOF(); rows->MoveNext())
        result.append(PracticeRow::read(*rows, at));
    rows->Close();
    return result;
}

QList<PracticeLogModel::Column> PracticeLogModel::columns()
{
    return {
        {QStringLiteral("日期"), QStringLiteral("05-04-12 12:00"), 660},
        {QStringLiteral("类型"), QStringLiteral("类型"), 660},
        {QStringLiteral("练习时间"), QStringLiteral("练习时间"), 460},
        {QStringLiteral("总分"), QStringLiteral("总分"), 460},
        {QStringLiteral("得分"), QStringLiteral("得分"), 460},
        {QStringLiteral("得分率(%)"), QStringLiteral("得分率(%)"), 460},
        {QStringLiteral("总分"), {}, 0},
        {QStringLiteral("得分"), {}, 0},
        {QStringLiteral("得分率"), {}, 0},
    };
}

std::optional<PracticeLogModel::SortChange> PracticeLogModel::columnClick(int position, const SortState& current)
{
    // Only the six visible headers sort; a hidden one would map past the last column.
    if (position < 1 || position > 6)
        return std::nullopt;
    const bool copied = position >= 5;
    const int sortColumn = copied ? position + 3 : position;
    const bool isCurrent = current.key == sortColumn - 1;

    SortChange change;
    if (isCurrent) {
        change.state.descending = !current.descending;
        change.icons.append({position, change.state.descending ? 2 : 1});
    } else {
        change.icons.append({current.key + 1, 0});
        // The visible header of a hidden copy loses its arrow too.
        if (current.key > 6)
            change.icons.append({current.key - 2, 0});
        change.state.descending = false;
        change.icons.append({position, 1});
    }
    change.state.key = sortColumn - 1;
    return change;
}

bool PracticeLogModel::regressionAvailable(bool lineChart, int rows)
{
    return lineChart && rows >= 3;
}

bool PracticeLogModel::skinnedButtons()
{
    return build().hasSkinnedControls;
}

bool PracticeLogModel::hasPrint()
{
    return build().hasPrint;
}

bool PracticeLogModel::activeTabRaised()
{
    return !build().hasSkinnedControls;
}
