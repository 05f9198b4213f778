// SubjectInfo: one exam subject of the client database (Tbl_SubjectBrief), read by Init.
// A read-only view; Init logs its own failures and returns normally.
#pragma once

#include "platform/com/DispatchObject.h"

#include <QString>

class SubjectInfo : public DispatchObject
{
public:
    static DispatchTable& table();
    const DispatchTable& dispatchTable() const override { return table(); }

    QString StudentKnow() const { return mStudentKnow; }
    void setStudentKnow(const QString& value) { mStudentKnow = value; }
    QString Description() const { return mDescription; }
    void setDescription(const QString& value) { mDescription = value; }
    QString Brief() const { return mBrief; }
    void setBrief(const QString& value) { mBrief = value; }
    // The subject code as decimal text; a text that is not a number is error 13.
    QString SubjectCode() const;
    void setSubjectCode(const QString& value);
    // The folder of "Client.mdb"; setting it checks that the file is there (error 0x80040001).
    QString ClientPath() const { return mClientPath; }
    void setClientPath(const QString& value);
    // Loads subject `nSubjectCode`; when there is no such row the fields keep their values.
    void Init(int nSubjectCode);

private:
    void LoadFromID(int nSubjectCode);

    QString mStudentKnow;
    QString mDescription;
    QString mBrief;
    QString mClientPath;
    int mSubjectCode = 0;
};
