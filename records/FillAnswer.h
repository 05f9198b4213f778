// FillAnswer: takes a fill-in question's standard answer apart. Blanks are separated by "@",
// the accepted answers of one blank by "#"; neither can be escaped. Touches no database and
// catches nothing: a blank number below 1 is a subscript error of the call.
#pragma once

#include "platform/com/DispatchObject.h"

#include <QString>
#include <QStringList>

class FillAnswer : public DispatchObject
{
public:
    static DispatchTable& table();
    const DispatchTable& dispatchTable() const override { return table(); }

    QString Answer() const { return mAnswer; }
    void setAnswer(const QString& value) { mAnswer = value; }
    // The number of blanks: one more than the number of "@" (an empty text has one blank).
    int GetFillCount() const;
    // One line per blank, "答案：[a]或[b]" for a single blank, "第[i]空答案：..." for several,
    // joined by CR LF.
    QString ToString() const;
    // The accepted answers of blank `nIndex` (from 1) into `strAnswer` (from 0). Above the
    // count: False, `strAnswer` untouched. Below 1: runtime error 9.
    bool GetAnswer(int nIndex, QStringList& strAnswer) const;
    void InitClass(const QString& strAnswer) { mAnswer = strAnswer; }

private:
    QString GetFillPart(int n) const;

    QString mAnswer;
};
