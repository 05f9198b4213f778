// ViewPaperModel. Every value of a result row is read on its own, so one that is Null or does
// not convert empties its own cell and nothing else; the colour needs both scores and is red
// when either is missing.
#include "practice_log/ViewPaperModel.h"

#include "platform/com/Collection.h"
#include "platform/com/ComError.h"
#include "platform/dao/Field.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/ResumeNext.h"
#include "platform/vb/VbConvert.h"
#include "question_text/AnswerText.h"
#include "records/Build.h"
#include "records/DataAccess.h"
#include "records/QuestionItem.h"
#include "records/TrainResult.h"
#include "records/Utilities.h"

#include <functional>
#include <optional>

namespace {

const QString showProcedure = QStringLiteral("FrmViewPaper.ShowQuestionItem");

// The text `read` gives, or empty text when it raises.
QString cellText(const std::function<QString()>& read)
{
    QString text;
    resumeNext([&] { text = read(); });
    return text;
}

std::optional<float> score(const Recordset& results, const char* column)
{
    std::optional<float> value;
    resumeNext([&] {
        const QVariant stored = results.Fields(column).Value();
        if (!IsNull(stored))
            value = CSng(stored);
    });
    return value;
}

QString scoreText(const std::optional<float>& value)
{
    return value ? CStr(QVariant::fromValue(*value)) : QString();
}

// The fixed names of the on-computer parts by subject; empty where the type's own name stands.
QString partName(int subject, int distin)
{
    switch (subject) {
    case 1: case 9: case 10: case 11: case 12: {
        const char16_t* names[] = {u"基本操作题", u"简单应用题", u"综合应用题"};
        return distin >= 1 && distin <= 3 ? QString::fromUtf16(names[distin - 1]) : QString();
    }
    case 8: {
        const char16_t* names[] = {u"程序填空题", u"程序修改题", u"程序设计题"};
        return distin >= 1 && distin <= 3 ? QString::fromUtf16(names[distin - 1]) : QString();
    }
    case 4: case 5: case 6: case 7:
        return QStringLiteral("程序设计题");
    default:
        return {};
    }
}

} // namespace

const QStringList ViewPaperModel::Headers = {
    QStringLiteral("题号"), QStringLiteral("题库号"), QStringLiteral("总题号"), QStringLiteral("题号"), QStringLiteral("分值"),
    QStringLiteral("考生得分"), QStringLiteral("试题类型"), QStringLiteral("标准答案"), QStringLiteral("考生答案"),
};

const QString ViewPaperModel::FormatString = QStringLiteral(
    "<#####|<#####|<#####|<#####|<#########|<#########|<#########|<#########|<########");

QList<ViewPaperModel::GridRow> ViewPaperModel::LoadPaperQuestions(const QString& clientPath, int nTrainId)
{
    auto result = ComPtr<TrainResult>::make();
    result->setClientPath(clientPath);
    const std::shared_ptr<Recordset> results = result->GetRecordset(nTrainId);
    QList<GridRow> rows;
    if (!results)
        return rows;
    try {
        for (int number = 1; !results->isEOF(); ++number, results->MoveNext()) {
            const Recordset& r = *results;
            int type = -1;
            resumeNext([&] { type = readLong(r, "QuestionType", -1); });
            GridRow row;
            row.cells = QStringList(ColumnCount);
            row.cells[RecNoColumn] = cellText([&] { return readText(r, "QuestionRecNo"); });
            row.cells[DataCodeColumn] = cellText([&] { return readText(r, "DataCode"); });
            row.cells[TypeColumn] = type == -1 ? QString() : QString::number(type);
            row.cells[NumberColumn] = QString::number(number);
            const std::optional<float> full = score(r, "QuestionScore");
            const std::optional<float> got = score(r, "AnswerScore");
            row.cells[QuestionScoreColumn] = scoreText(full);
            row.cells[AnswerScoreColumn] = scoreText(got);
            row.cells[TypeNameColumn] = GetQuestionTypeName(r);
            row.cells[StandardAnswerColumn] =
                cellText([&] { return AnswerText::FormatAnswerText(type, readText(r, "Answer")); });
            row.cells[StudentAnswerColumn] =
                cellText([&] { return AnswerText::FormatAnswerText(type, readText(r, "StudentAnswer")); });
            row.color = full && got && *full == *got ? RightColor : WrongColor;
            rows << row;
        }
    } catch (const ComError& e) {
        // A recordset that fails while moving keeps the rows read so far.
        logFailure(QStringLiteral("FrmViewPaper.LoadPaperQuestions"), e.description());
    }
    results->Close();
    return rows;
}

QString ViewPaperModel::GetQuestionTypeName(const Recordset& results)
{
    // A value that cannot be read leaves the name read so far.
    QString name;
    resumeNext([&] {
        const int type = readLong(results, "QuestionType", 0);
        name = readText(results, "C_TestStyle");
        if (type == AnswerText::SingleChoice || type == AnswerText::MultipleChoice || type == AnswerText::FillIn
            || type == AnswerText::TrueOrFalse)
            return;
        const QVariant subjectValue = results.Fields("SubjectCode").Value();
        const QString subjectText = IsNull(subjectValue) ? QStringLiteral("0") : CStr(subjectValue);
        if (!IsNumeric(subjectText))
            return;
        const QString part = partName(CLng(subjectText), readLong(results, "Distin", 1));
        if (!part.isEmpty())
            name = part;
    });
    return name;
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

ViewPaperModel::ViewPaperModel(RichTextBox& scratch)
    : mText(scratch)
{
}

ViewPaperModel::~ViewPaperModel() = default;

ViewPaperModel::QuestionView ViewPaperModel::ShowQuestionItem(const Paper& paper, const QString& dataCode,
                                                              const QString& recNo, int type,
                                                              const QString& standardText, const QString& studentText)
{
    QuestionView view;
    try {
        if (!mQuestion)
            mQuestion = ComPtr<QuestionItem>::make();
        mQuestion->setDataMdbPath(paper.DataMdbPath);
        mQuestion->setLocalPaperMdb(paper.LocalMdbPath);
        mQuestion->setIsNet(paper.IsNet);
        mQuestion->setDataCode(dataCode);
        mQuestion->setRecNo(recNo);
        mQuestion->setSubjectCode(paper.SubjectCode);
        QString message;
        if (!mQuestion->InitQuestionItem(message)) {
            Utilities().CreateLog(4, message, showProcedure);
            return view;
        }
    } catch (const ComError& e) {
        // A local paper database that does not exist is refused before anything loads.
        Utilities().CreateLog(4, e.description(), showProcedure);
        return view;
    }
    view.loaded = true;
    view.titleRtf = mText.TitleRtf(*mQuestion);
    if (type == AnswerText::SingleChoice || type == AnswerText::MultipleChoice) {
        view.pane = Pane::Choices;
        view.caption = QStringLiteral("选择项：");
        view.answerLetters = AnswerText::AnswerLetters(mQuestion->Answer());
        const ComPtr<Collection> choices = mQuestion->ChoiceItems();
        if (!choices)
            return view;
        if (build().hasClipboardChoices) {
            view.choices = choices;
        } else {
            view.caption = QStringLiteral("选择项:");
            view.paneRtf = mText.BuildChoicesRtf(*choices, view.answerLetters);
        }
    } else if (type == AnswerText::FillIn || type == AnswerText::TrueOrFalse) {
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
