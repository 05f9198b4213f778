// UITrain: the public class through which the host shows a candidate's practice log and hears
// what the candidate wants to practise next. ShowUI copies the properties into a new
// practice-log window and shows it modally; the window's re-do, wrong-question and mark
// requests reach the host as the events ReDoQuestionPaper (1), ReDoWrongQuestion (2) and
// ReDoMarkQuestion (3) while ShowUI is still running.
#pragma once

#include "platform/com/ConnectionPointContainer.h"
#include "platform/com/DispatchObject.h"
#include "practice_log/PracticeLogModel.h"

#include <QString>

class FrmTrain;

class UITrain : public DispatchObject
{
public:
    static DispatchTable& table();
    const DispatchTable& dispatchTable() const override { return table(); }

    QString LocalPaperMdbPath() const { return mSettings.LocalPaperMdbPath; }
    void setLocalPaperMdbPath(const QString& value) { mSettings.LocalPaperMdbPath = value; }
    QString ClientPath() const { return mSettings.ClientPath; }
    void setClientPath(const QString& value) { mSettings.ClientPath = value; }
    QString DataMdbPath() const { return mSettings.DataMdbPath; }
    void setDataMdbPath(const QString& value) { mSettings.DataMdbPath = value; }
    bool IsNet() const { return mSettings.IsNet; }
    void setIsNet(bool value) { mSettings.IsNet = value; }
    qint32 UserId() const { return mSettings.UserId; }
    void setUserId(qint32 value) { mSettings.UserId = value; }
    qint32 SubjectCode() const { return mSettings.SubjectCode; }
    void setSubjectCode(qint32 value) { mSettings.SubjectCode = value; }
    // Shows the practice-log window and returns when it has closed; an error of its loading
    // (a missing "Client.mdb") is the error of this call.
    void ShowUI();
    QString KaoShiPath() const { return mKaoShiPath; }
    void setKaoShiPath(const QString& value) { mKaoShiPath = value; }

    // The window of the ShowUI in progress (the innermost one when a host re-enters ShowUI);
    // null while idle.
    FrmTrain* shownWindow() const { return mFrmTrainInfo; }

protected:
    void* queryMoreInterfaces(REFIID riid) override { return mEvents.query(riid); }

private:
    void mFrmTrainInfo_RdDoQuestionPaper(qint32 nTrainId, bool blnbs, bool blnre);
    void mFrmTrainInfo_RdDoWrongQuestion(qint32 nTrainId, bool blnbs);
    void mFrmTrainInfo_RdDoMarkQuestion(qint32 nTrainId, bool blnbs);

    PracticeLogSettings mSettings;
    QString mKaoShiPath;
    FrmTrain* mFrmTrainInfo = nullptr;
    ConnectionPointContainer mEvents{*this};
};
