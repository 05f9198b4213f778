// The practice join's statement, piece by piece.
#include "records/PracticeJoin.h"

QString practiceJoin(qint32 userId, qint32 subjectCode, PracticeOrder order)
{
    QString sql = QStringLiteral("SELECT TI.TrainID,TI.UserID,TI.StartDate,TI.EndDate,"
                                 "TI.UseTime,TI.TheoryNo,TI.OperationNo,"
                                 " Sum(TR.QuestionScore) As PaperScore,"
                                 " Sum(TR.AnswerScore) As GetScore "
                                 " From TrainInfo TI,TrainResult TR"
                                 " Where TI.TrainID = TR.TrainID ");
    // The filters stand between the join condition and the grouping.
    if (userId != -1)
        sql += QStringLiteral(" And TI.UserID=") + QString::number(userId);
    if (subjectCode != -1)
        sql += QStringLiteral(" And TI.SubjectCode=") + QString::number(subjectCode);
    sql += QStringLiteral(" Group By TI.TrainID,TI.UserID,TI.StartDate,TI.EndDate,TI.UseTime,TI.TheoryNo,"
                          "TI.OperationNo");
    switch (order) {
    case PracticeOrder::NewestFirst: return sql + QStringLiteral(" Order By TI.StartDate Desc");
    case PracticeOrder::OldestFirst: return sql + QStringLiteral(" Order By TI.StartDate");
    case PracticeOrder::None: break;
    }
    return sql;
}
