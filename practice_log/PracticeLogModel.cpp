// Reading the practice list and the rules of its sorting and of the chart options.
#include "practice_log/PracticeLogModel.h"

#include "platform/com/ComError.h"
#include "platform/com/LateBinding.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/Settings.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbFormat.h"
#include "platform/vb/VbStrings.h"
#include "records/Build.h"
#include "records/PracticeJoin.h"
#include "records/TrainInfo.h"

std::optional<QList<PracticeRow>> PracticeLogModel::newestFirst() const
{
    return practices(PracticeOrder::NewestFirst);
}

std::optional<QList<PracticeRow>> PracticeLogModel::oldestFirst() const
{
    return practices(PracticeOrder::OldestFirst);
}

std::optional<QList<PracticeRow>> PracticeLogModel::practices(PracticeOrder order) const
{
    auto info = ComPtr<TrainInfo>::make();
    info->setClientPath(settings.ClientPath);
    QString message;
    if (!info->Init(message))
        return std::nullopt;
    auto rows = info->GetRecordset(practiceJoin(settings.UserId, settings.SubjectCode, order));
    if (!rows)
        return std::nullopt;
    QList<PracticeRow> result;
    const PracticeJoinRow::Reader reader(*rows);
    for (; !rows->isEOF(); rows->MoveNext())
        result.append(PracticeRow(reader.current()));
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

std::optional<PracticeLogModel::Practice> PracticeLogModel::practiceOf(const QString& key, const QString& kind,
                                                                      const QString& rateText)
{
    const QString rest = key.mid(4);
    if (rest.isEmpty() || !IsNumeric(rest))
        return std::nullopt;
    Practice practice;
    practice.number = CLng(rest);
    practice.written = kind == u"笔试";
    practice.rate = CDbl(rateText);
    return practice;
}

PracticeLogModel::WrongQuestions PracticeLogModel::wrongQuestionsRequest(double rate)
{
    if (rate == 100)
        return WrongQuestions::FullMarks;
    // Nothing was answered right: the whole paper is the set of wrong questions.
    return rate != 0 ? WrongQuestions::WrongOnly : WrongQuestions::WholePaper;
}

QString PracticeLogModel::archiveName(qint32 number)
{
    return QStringLiteral("paper") + Format(QVariant(number), QStringLiteral("0000")) + QStringLiteral(".zip");
}

QString PracticeLogModel::archiveFolder(const QString& clientPath)
{
    const int at = InStrRev(clientPath, QStringLiteral("sysData"), -1, vbTextCompare);
    if (at <= 0)
        throw ComError::runtime(5, QStringLiteral("路径[%1]中没有sysData,无法确定试卷存档文件夹").arg(clientPath));
    return clientPath.left(at - 1) + QStringLiteral("paperbak");
}

void PracticeLogModel::printPaper(const std::optional<Practice>& practice) const
{
    // The candidate is shown, and the log keeps, what stopped the print in these words.
    if (const std::optional<ComError> error = ComError::raisedBy([&] { sendPrintRequest(practice); }))
        throw ComError(error->number(), error->source(), QStringLiteral("无法打印试卷: ") + error->description());
}

void PracticeLogModel::sendPrintRequest(const std::optional<Practice>& practice) const
{
    const QString title = GetSetting(QStringLiteral("VARA"), QStringLiteral("Log"), QStringLiteral("PaperTitle"));
    DispatchPtr document;
    try {
        document = createObject(QStringLiteral("Scrivlet.CreatDoc"));
    } catch (const ComError& e) {
        throw ComError(e.number(), QStringLiteral("Pevrolog"),
                       QStringLiteral("文档组件Scrivlet.CreatDoc未注册或无法创建"));
    }
    if (!practice)
        return;
    const QString name = archiveName(practice->number);
    setProperty(document.get(), QStringLiteral("yStrPath"), archiveFolder(settings.ClientPath));
    setProperty(document.get(), QStringLiteral("ExamName"), title);
    callMethod(document.get(), QStringLiteral("CreateWordPaper"), {name});
}

ViewPaperModel::Paper PracticeLogModel::reviewPaper(qint32 number) const
{
    ViewPaperModel::Paper paper;
    paper.ClientPath = settings.ClientPath;
    paper.DataMdbPath = settings.DataMdbPath;
    paper.LocalMdbPath = settings.LocalPaperMdbPath;
    paper.IsNet = settings.IsNet;
    paper.SubjectCode = settings.SubjectCode;
    paper.TrainID = number;
    return paper;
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
