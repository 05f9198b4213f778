// ViewPaperModel. Every value of a result row is read on its own (TrainResultRow), so one that
// is Null or does not convert empties its own cell and nothing else.
#include "practice_log/ViewPaperModel.h"

#include "platform/com/Collection.h"
#include "platform/com/ComError.h"
#include "platform/dao/Recordset.h"
#include "question_text/AnswerText.h"
#include "records/Build.h"
#include "records/DataAccess.h"
#include "records/QuestionItem.h"
#include "records/QuestionSource.h"
#include "records/QuestionTypeCode.h"
#include "records/TrainResult.h"
#include "records/TrainResultRow.h"

namespace {

// The procedure name passed with every question load, under which QuestionSource reports a
// question it cannot load.
const QString showProcedure = QStringLiteral("FrmViewPaper.ShowQuestionItem");

} // namespace

const QList<PaperQuestionRow>& ViewPaperModel::LoadPaperQuestions(const QString& clientPath, int nTrainId)
{
    auto result = ComPtr<TrainResult>::make();
    result->setClientPath(clientPath);
    const std::shared_ptr<Recordset> results = result->GetRecordset(nTrainId);
    // The previous practice's rows are dropped before the recordset is checked, so a practice
    // whose results cannot be read leaves no stale rows for ShowQuestionOfRow.
    mRows.clear();
    if (!results)
        return mRows;
    try {
        const TrainResultRow::Reader reader(*results);
        // Each row gets its position in paper order from 1: the first record read is question 1,
        // the third is question 3.
        for (int number = 1; !results->isEOF(); ++number, results->MoveNext())
            mRows.emplaceBack(reader.current(), number);
    } catch (const ComError& e) {
        // A recordset that fails while moving keeps the rows read so far.
        logFailure(QStringLiteral("FrmViewPaper.LoadPaperQuestions"), e.description());
    }
    // Close runs after the catch, so a recordset that failed while moving is still closed.
    results->Close();
    return mRows;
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
    // Grid rows 0 and 1 are the hidden header row and the column titles, so grid row 2 is
    // mRows[0]; row 1 gives index -1, and any index outside mRows gives a default row with empty
    // codes and answers.
    const qsizetype index = row - FirstQuestionRow;
    const PaperQuestionRow question = index >= 0 && index < mRows.size() ? mRows[index] : PaperQuestionRow();
    return ShowQuestionItem(paper, question.dataCode, question.recNo, question.type, question.standardAnswerText(),
                            question.studentAnswerText());
}

ViewPaperModel::QuestionView ViewPaperModel::ShowQuestionItem(const Paper& paper, const QString& dataCode,
                                                              const QString& recNo, int type,
                                                              const QString& standardText, const QString& studentText)
{
    QuestionView view;
    const QuestionSource source{paper.DataMdbPath, paper.LocalMdbPath, paper.IsNet, paper.SubjectCode};
    const ComPtr<QuestionItem> question = source.load(dataCode, recNo, showProcedure);
    // A question that does not load returns a view with loaded false and every other field at its
    // default.
    if (!question)
        return view;
    view.loaded = true;
    view.titleRtf = mText.TitleRtf(*question);
    if (QuestionTypeCode::isChoice(type)) {
        view.pane = Pane::Choices;
        view.caption = QStringLiteral("选择项：");
        view.answerLetters = AnswerText::AnswerLetters(question->Answer());
        const ComPtr<Collection> choices = question->ChoiceItems();
        // Without the choices collection the view keeps its caption and answer letters but has no
        // choices and no pane text.
        if (!choices)
            return view;
        // Builds that join choices hand the collection to the window; the others build the pane's
        // rich text here and use the ASCII colon in the caption.
        if (build().hasClipboardChoices) {
            view.choices = choices;
        } else {
            view.caption = QStringLiteral("选择项:");
            view.paneRtf = mText.BuildChoicesRtf(*choices, view.answerLetters);
        }
    } else if (type == QuestionTypeCode::FillIn || type == QuestionTypeCode::TrueOrFalse) {
        view.pane = Pane::Answers;
        view.caption = QStringLiteral("答案：");
        // The two answers come from the grid row's texts as passed in; nothing more is read.
        view.paneRtf = QStringLiteral("标准答案：") + standardText + QStringLiteral("\r\n考生答案：") + studentText;
    } else {
        view.pane = Pane::Grading;
        view.caption = QStringLiteral("错误信息：");
        auto result = ComPtr<TrainResult>::make();
        result->setClientPath(paper.ClientPath);
        // When the grading result cannot be loaded, paneRtf stays empty under the error caption.
        if (result->LoadTrainResultItem(paper.TrainID, dataCode, recNo))
            view.paneRtf = result->ErrInfo();
    }
    return view;
}
