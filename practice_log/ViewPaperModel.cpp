// ViewPaperModel. Every value of a result row is read on its own (TrainResultRow), so one that
// is Null or does not convert empties its own cell and nothing else; the colour needs both
// scores and is red when either is missing.
#include "practice_log/ViewPaperModel.h"

#include "platform/com/Collection.h"
#include "platform/com/ComError.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/ResumeNext.h"
#include "platform/vb/VbConvert.h"
#include "question_text/AnswerText.h"
#include "records/Build.h"
#include "records/DataAccess.h"
#include "records/QuestionItem.h"
#include "records/QuestionSource.h"
#include "records/QuestionTypeCode.h"
#include "records/TrainResult.h"
#include "records/TrainResultRow.h"

#include <optional>

namespace {

const QString showProcedure = QStringLiteral("FrmViewPaper.ShowQuestionItem");

// An answer as the grid shows it; one that cannot be formatted shows as empty text.
QString answerCell(int type, const QString& answer)
{
    QString text;
    resumeNext([&] { text = AnswerText::FormatAnswerText(type, answer); });
    return text;
}

QString scoreText(const std::optional<float>& value)
{
    return value ? CStr(QVariant::fromValue(*value)) : QString();
}

} // namespace

const QList<ViewPaperModel::GridColumn>& ViewPaperModel::GridColumns()
{
    static const QList<GridColumn> columns = [] {
        QList<GridColumn> c(ColumnCount);
        c[RecNoColumn] = {QStringLiteral("题号"), QStringLiteral("#####"), true,
                          [](const TrainResultRow& r, int) { return r.recNo; }};
        c[DataCodeColumn] = {QStringLiteral("题库号"), QStringLiteral("#####"), true,
                             [](const TrainResultRow& r, int) { return r.dataCode; }};
        c[TypeColumn] = {QStringLiteral("总题号"), QStringLiteral("#####"), true, [](const TrainResultRow& r, int) {
                             return r.type == -1 ? QString() : QString::number(r.type);
                         }};
        c[NumberColumn] = {QStringLiteral("题号"), QStringLiteral("#####"), false,
                           [](const TrainResultRow&, int number) { return QString::number(number); }};
        c[QuestionScoreColumn] = {QStringLiteral("分值"), QStringLiteral("#########"), false,
                                  [](const TrainResultRow& r, int) { return scoreText(r.questionScore); }};
        c[AnswerScoreColumn] = {QStringLiteral("考生得分"), QStringLiteral("#########"), false,
                                [](const TrainResultRow& r, int) { return scoreText(r.answerScore); }};
        c[TypeNameColumn] = {QStringLiteral("试题类型"), QStringLiteral("#########"), false,
                             [](const TrainResultRow& r, int) { return r.typeName; }};
        c[StandardAnswerColumn] = {QStringLiteral("标准答案"), QStringLiteral("#########"), false,
                                   [](const TrainResultRow& r, int) { return answerCell(r.type, r.answer); }};
        c[StudentAnswerColumn] = {QStringLiteral("考生答案"), QStringLiteral("########"), false,
                                  [](const TrainResultRow& r, int) { return answerCell(r.type, r.studentAnswer); }};
        for (const GridColumn& column : c)
            Q_ASSERT(column.cell && !column.header.isEmpty());
        return c;
    }();
    return columns;
}

QString ViewPaperModel::FormatString()
{
    QStringList pieces;
    for (const GridColumn& column : GridColumns())
        pieces.append(u'<' + column.widthTemplate);
    return pieces.join(u'|');
}

const QList<ViewPaperModel::GridRow>& ViewPaperModel::LoadPaperQuestions(const QString& clientPath, int nTrainId)
{
    auto result = ComPtr<TrainResult>::make();
    result->setClientPath(clientPath);
    const std::shared_ptr<Recordset> results = result->GetRecordset(nTrainId);
    QList<GridRow>& rows = mRows;
    rows.clear();
    if (!results)
        return rows;
    try {
        const TrainResultRow::Reader reader(*results);
        for (int number = 1; !results->isEOF(); ++number, results->MoveNext()) {
            const TrainResultRow result = reader.current();
            GridRow row;
            row.cells.reserve(ColumnCount);
            for (const GridColumn& column : GridColumns())
                row.cells.append(column.cell(result, number));
            const bool right = result.questionScore && result.answerScore
                               && *result.questionScore == *result.answerScore;
            row.color = right ? RightColor : WrongColor;
            rows << row;
        }
    } catch (const ComError& e) {
        // A recordset that fails while moving keeps the rows read so far.
        logFailure(QStringLiteral("FrmViewPaper.LoadPaperQuestions"), e.description());
    }
    results->Close();
    return rows;
}

int ViewPaperModel::TypeCodeOf(const QString& typeText)
{
    if (!IsNumeric(typeText))
        return 0;
    try {
        return CLng(typeText);
    } catch (const ComError&) {
        return 0;
    }
}

bool ViewPaperModel::HasLoadingMask()
{
    return build().hasClipboardChoices;
}

ViewPaperModel::ViewPaperModel(const QFont& scratchFont) : mText(scratchFont)
{}

ViewPaperModel::~ViewPaperModel() = default;

ViewPaperModel::QuestionView ViewPaperModel::ShowQuestionOfRow(const Paper& paper, int row)
{
    const qsizetype index = row - FirstQuestionRow;
    const QStringList cells = index >= 0 && index < mRows.size() ? mRows[index].cells : QStringList(ColumnCount);
    return ShowQuestionItem(paper, cells[DataCodeColumn], cells[RecNoColumn], TypeCodeOf(cells[TypeColumn]),
                            cells[StandardAnswerColumn], cells[StudentAnswerColumn]);
}

ViewPaperModel::QuestionView ViewPaperModel::ShowQuestionItem(const Paper& paper, const QString& dataCode,
                                                              const QString& recNo, int type,
                                                              const QString& standardText, const QString& studentText)
{
    QuestionView view;
    const QuestionSource source{paper.DataMdbPath, paper.LocalMdbPath, paper.IsNet, paper.SubjectCode};
    const ComPtr<QuestionItem> question = source.load(dataCode, recNo, showProcedure);
    if (!question)
        return view;
    view.loaded = true;
    view.titleRtf = mText.TitleRtf(*question);
    if (QuestionTypeCode::isChoice(type)) {
        view.pane = Pane::Choices;
        view.caption = QStringLiteral("选择项：");
        view.answerLetters = AnswerText::AnswerLetters(question->Answer());
        const ComPtr<Collection> choices = question->ChoiceItems();
        if (!choices)
            return view;
        if (build().hasClipboardChoices) {
            view.choices = choices;
        } else {
            view.caption = QStringLiteral("选择项:");
            view.paneRtf = mText.BuildChoicesRtf(*choices, view.answerLetters);
        }
    } else if (type == QuestionTypeCode::FillIn || type == QuestionTypeCode::TrueOrFalse) {
        view.pane = Pane::Answers;
        view.caption = QStringLiteral("答案：");
        view.paneRtf = QStringLiteral("标准答案：") + standardText + QStringLiteral("\r\n考生答案：") + studentText;
    } else {
        view.pane = Pane::Grading;
        view.caption = QStringLiteral("错误信息：");
        auto result = ComPtr<TrainResult>::make();
        result->setClientPath(paper.ClientPath);
        if (result->LoadTrainResultItem(paper.TrainID, dataCode, recNo))
            view.paneRtf = result->ErrInfo();
    }
    return view;
}
