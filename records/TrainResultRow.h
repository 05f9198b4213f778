// One row of a practice's results (TrainResult.GetRecordset) as the paper review lists it. Each
// column is read on its own, so one that is Null, missing or does not convert empties only its
// own value; and the row's type name, which for on-computer questions comes from its subject.
#pragma once

#include <QString>

#include <optional>

class Recordset;

struct TrainResultRow
{
    QString recNo;    // QuestionRecNo
    QString dataCode; // DataCode
    int type = -1;    // QuestionType, -1 for Null
    std::optional<float> questionScore;
    std::optional<float> answerScore;
    QString answer;
    QString studentAnswer;
    // C_TestStyle, except that on-computer questions of some subjects are named by their part
    // (Distin, 1 for Null). Any value that cannot be read ends the lookup with the name found
    // so far: C_TestStyle once read, else empty text.
    QString typeName;

    // Reads the rows of one results recordset; it finds the columns once, for all rows.
    class Reader
    {
    public:
        explicit Reader(const Recordset& results);
        // The row the recordset stands on.
        TrainResultRow current() const;

    private:
        QString text(int column) const;
        QString typeName() const;

        const Recordset& mResults;
        int mRecNo, mDataCode, mType, mQuestionScore, mAnswerScore, mAnswer, mStudentAnswer;
        int mTestStyle, mSubjectCode, mDistin;
    };
};
