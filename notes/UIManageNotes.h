// UIManageNotes: the host's way into the notes: it holds the installation's folders and the
// user and subject filters, and ShowDlg shows a fresh notes window modally with them. The only
// public class that is creatable alone, never a global object. It reads no database itself.
#pragma once

#include "platform/com/DispatchObject.h"

#include <QString>

class UIManageNotes : public DispatchObject
{
public:
    UIManageNotes();

    static DispatchTable& table();
    const DispatchTable& dispatchTable() const override { return table(); }

    QString DataMdbPath() const { return mDataMdbPath; }
    void setDataMdbPath(const QString& value) { mDataMdbPath = value; }
    QString ClientPath() const { return mClientPath; }
    void setClientPath(const QString& value) { mClientPath = value; }
    QString TotalPath() const { return mTotalPath; }
    void setTotalPath(const QString& value) { mTotalPath = value; }
    QString LocalPaperPath() const { return mLocalPaperPath; }
    void setLocalPaperPath(const QString& value) { mLocalPaperPath = value; }
    bool IsNet() const { return mIsNet; }
    void setIsNet(bool value) { mIsNet = value; }
    int SubjectCode() const { return mSubjectCode; }
    void setSubjectCode(int value) { mSubjectCode = value; }
    int UserId() const { return mUserId; }
    void setUserId(int value) { mUserId = value; }
    // Shows the notes window and returns when it closes. An error while the window loads (a
    // ClientPath without Client.mdb) is the error of this call, and no window shows.
    void ShowDlg();
    // Builds without the exam-folder setting have no such property.
    QString KaoShiPath() const { return mKaoShiPath; }
    void setKaoShiPath(const QString& value) { mKaoShiPath = value; }

private:
    QString mClientPath;
    QString mTotalPath;
    QString mLocalPaperPath;
    bool mIsNet = false;
    int mSubjectCode = 0;
    int mUserId = 0;
    QString mDataMdbPath;
    QString mKaoShiPath;
};
