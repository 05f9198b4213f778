// Reading the practice list, the chart's order, and the rules of the list's sorting and of the
// chart options.
#include "practice_log/PracticeLogModel.h"

#include "platform/com/ComError.h"
#include "platform/com/LateBinding.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/Settings.h"
#include "platform/vb/VbFormat.h"
#include "practice_log/PracticeLogColumns.h"
#include "records/Build.h"
#include "records/ClientFolder.h"
#include "records/PracticeJoin.h"
#include "records/TrainInfo.h"

// The list and the read flag are cleared first, so a failed read leaves an empty list and
// chartOrder gives nothing rather than old rows.
bool PracticeLogModel::loadPractices()
{
    mRead = false;
    mRows.clear();
    mByKey.clear();
    auto info = ComPtr<TrainInfo>::make();
    info->setClientPath(settings.ClientPath);
    QString message;
    // The message from Init is dropped; the caller only sees false.
    if (!info->Init(message))
        return false;
    auto rows = info->GetRecordset(practiceJoin(settings.UserId, settings.SubjectCode, PracticeOrder::NewestFirst));
    if (!rows)
        return false;
    const PracticeJoinRow::Reader reader(*rows);
    // Rows come newest first, as the join asks; mByKey then maps each row's key to its index in
    // mRows.
    for (; !rows->isEOF(); rows->MoveNext())
        mRows.emplaceBack(reader.current());
    rows->Close();
    mByKey.reserve(mRows.size());
    for (qsizetype i = 0; i < mRows.size(); ++i)
        mByKey.insert(mRows[i].key, i);
    // Set only once every row has been read and indexed.
    mRead = true;
    return true;
}

std::optional<QList<qsizetype>> PracticeLogModel::chartOrder() const
{
    if (!mRead)
        return std::nullopt;
    // Runs of equal starts, taken from the oldest run to the newest, each in the order read.
    QList<qsizetype> order;
    order.reserve(mRows.size());
    // Rows are newest first, so walking back from the end gives oldest first: with starts A, B, B,
    // C at indices 0 to 3, the order is 3, 1, 2, 0.
    qsizetype runEnd = mRows.size();
    while (runEnd > 0) {
        qsizetype runStart = runEnd - 1;
        while (runStart > 0 && mRows[runStart - 1].startTiesWith(mRows[runStart]))
            --runStart;
        for (qsizetype i = runStart; i < runEnd; ++i)
            order.append(i);
        runEnd = runStart;
    }
    return order;
}

// `position` is the clicked header from 1: clicking "得分" (position 5) sorts by MarksCopy, key 7.
std::optional<PracticeLogModel::SortChange> PracticeLogModel::columnClick(int position, const SortState& current)
{
    const auto& columns = PracticeLogColumns::all();
    if (position < 1 || position > PracticeLogColumns::Count)
        return std::nullopt;
    const int sortColumn = columns[position - 1].sortKey;
    if (sortColumn < 0)
        return std::nullopt;

    SortChange change;
    // A second click on the same key flips the direction; icon 1 marks ascending, 2 descending, 0
    // clears.
    if (current.key == sortColumn) {
        change.state.descending = !current.descending;
        change.icons.append({position, change.state.descending ? 2 : 1});
    } else {
        // The old key's own header, key + 1, is cleared even when it is a hidden copy: with key 7
        // this clears position 8, and the loop clears position 5, whose sortKey is 7.
        change.icons.append({current.key + 1, 0});
        // The visible header of a hidden copy loses its arrow too.
        for (int i = 0; i < PracticeLogColumns::Count; ++i) {
            if (i != current.key && columns[i].sortKey == current.key)
                change.icons.append({i + 1, 0});
        }
        // A new key always starts ascending.
        change.state.descending = false;
        change.icons.append({position, 1});
    }
    change.state.key = sortColumn;
    return change;
}

bool PracticeLogModel::regressionAvailable(bool lineChart, int rows)
{
    // Two rows, or any other chart type, give false.
    return lineChart && rows >= 3;
}

std::optional<PracticeLogModel::Practice> PracticeLogModel::practice(const QString& key) const
{
    // An unknown key gives no practice.
    const auto found = mByKey.constFind(key);
    if (found == mByKey.cend())
        return std::nullopt;
    const PracticeRow& row = mRows[*found];
    Practice practice;
    practice.number = row.trainId;
    practice.written = row.written();
    // The rate a command acts on is the one the candidate sees: rounded to one decimal.
    practice.rate = row.shownRate();
    return practice;
}

PracticeLogModel::WrongQuestions PracticeLogModel::wrongQuestionsRequest(double rate)
{
    // Only exactly 100 means there is nothing to request; 99.9 still asks for the wrong questions
    // only.
    if (rate == 100)
        return WrongQuestions::FullMarks;
    // Nothing was answered right: the whole paper is the set of wrong questions.
    return rate != 0 ? WrongQuestions::WrongOnly : WrongQuestions::WholePaper;
}

QString PracticeLogModel::archiveName(qint32 number)
{
    // Practice 42 gives "paper0042.zip".
    return QStringLiteral("paper") + Format(QVariant(number), QStringLiteral("0000")) + QStringLiteral(".zip");
}

void PracticeLogModel::printPaper(const std::optional<Practice>& practice) const
{
    // The candidate is shown, and the log keeps, what stopped the print in these words.
    if (const std::optional<ComError> error = ComError::raisedBy([&] { sendPrintRequest(practice); }))
        throw ComError(error->number(), error->source(), QStringLiteral("无法打印试卷: ") + error->description());
}

void PracticeLogModel::sendPrintRequest(const std::optional<Practice>& practice) const
{
    // The title is read before the document object is created.
    const QString title = GetSetting(QStringLiteral("VARA"), QStringLiteral("Log"), QStringLiteral("PaperTitle"));
    DispatchPtr document;
    try {
        // A creation failure keeps only its number, with this object's own source and description.
        document = createObject(QStringLiteral("Scrivlet.CreatDoc"));
    } catch (const ComError& e) {
        throw ComError(e.number(), QStringLiteral("Pevrolog"),
                       QStringLiteral("文档组件Scrivlet.CreatDoc未注册或无法创建"));
    }
    // With no practice the object is still created, so a missing component is reported even then,
    // but nothing is sent.
    if (!practice)
        return;
    const QString name = archiveName(practice->number);
    // The folder and title are set before CreateWordPaper, which takes the archive name as its
    // only argument.
    setProperty(document.get(), QStringLiteral("yStrPath"), ClientFolder::archiveFolder(settings.ClientPath));
    setProperty(document.get(), QStringLiteral("ExamName"), title);
    callMethod(document.get(), QStringLiteral("CreateWordPaper"), {name});
}

ViewPaperModel::Paper PracticeLogModel::reviewPaper(qint32 number) const
{
    // Everything but the practice number comes from the settings.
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
    // Skinned buttons and a raised active tab exclude each other: a build has exactly one of them.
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
