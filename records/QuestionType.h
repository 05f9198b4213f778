// QuestionType: one question type of the client database (Tbl_QuestionType), looked up by its
// code with Init. A found type has TypeCode set to that code; a missing one leaves it -1.
#pragma once

#include "platform/com/DispatchObject.h"

#include <QString>

class QuestionType : public DispatchObject
{
public:
    static DispatchTable& table();
    const DispatchTable& dispatchTable() const override { return table(); }

    // The program kept for the type (C_Startexe), handed to the host.
    QString AppExeName() const { return mAppExeName; }
    void setAppExeName(const QString& value) { mAppExeName = value; }
    // The type's name (C_TestStyle).
    QString Description() const { return mDescription; }
    void setDescription(const QString& value) { mDescription = value; }
    // The folder of "Client.mdb"; setting it checks that the file is there (error 0x80040001).
    QString ClientPath() const { return mClientPath; }
    void setClientPath(const QString& value);
    void Init(int nQuestionType);
    int TypeCode() const { return mTypeCode; }
    void setTypeCode(int value) { mTypeCode = value; }

private:
    void ClearQuestionType();
    void LoadFromID(int nQuestionType);

    QString mAppExeName;
    QString mDescription;
    QString mClientPath;
    int mTypeCode = 0;
};
