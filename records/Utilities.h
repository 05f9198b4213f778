// Utilities: the component log writer and the text and answer helpers that the windows and
// the host use on answers and rich text. No fields: every member is a function of its
// arguments. Members are listed in the order of the class's dispatch slots.
#pragma once

#include "platform/com/DispatchObject.h"

#include <QString>
#include <QStringList>
#include <QVariant>

class Utilities : public DispatchObject
{
public:
    static DispatchTable& table();
    const DispatchTable& dispatchTable() const override { return table(); }

    // Appends one entry to "Pevrolog.Log" in the library folder: "[date time]", then
    // " 函数名:[name]" when a name is given; then the type, a blank and the message. Never raises.
    void CreateLog(int nLogType, const QString& strMsg, const QString& strFunName = {}) const;

    // Closes an open database or recordset and clears the reference; an empty reference is
    // left alone. An error of Close reaches the caller.
    template<class Handle>
    void CloseAdoObject(Handle& objAdoObject) const
    {
        if (!objAdoObject)
            return;
        objAdoObject->Close();
        objAdoObject = nullptr;
    }
    // The same for an automation object: its Close is called by name.
    void CloseAdoObject(DispatchPtr& objAdoObject) const;

    // Removes the first black-only colour table of each of its two spellings.
    QString DeleteRtfTxtColorMark(const QString& strSource) const;
    // The option letters of a choice answer's bit mask ("AC" for 5), or Empty below 1.
    QVariant GetChoiceAnswerString(int nAnswer) const;
    // The start of the last `strMatch` ending at or before `nStart` (-1: the end), or 0.
    QVariant InStrRevVb5(const QString& strCheck, const QString& strMatch, int nStart = -1, int nCompare = 0) const;
    // Splits `strSrc` at `strDelimit` into `strItem` (at most `nCount` pieces once a further
    // delimiter is found, -1 for all). Returns Empty.
    QVariant SplitVB5(const QString& strSrc, const QString& strDelimit, QStringList& strItem, int nCount = -1,
                      int nCompare = 0) const;
    // Strips every leading repetition of `strDel`, compared without regard to case.
    QString LTrimStr(const QString& strSrc, const QString& strDel) const;
    // Strips every trailing repetition of `strDel`, compared exactly.
    QString RTrimStr(const QString& strSource, const QString& strDel) const;
    // Replaces every occurrence of `strFind` by `strRepl` ("^p" in either stands for CR LF),
    // never searching a replacement again. `nType` is the compare mode.
    QString ReplaceStr(const QString& strSrc, const QString& strFind, const QString& strRepl, qint16 nType) const;
};
