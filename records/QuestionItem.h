// QuestionItem: one question read out of a question bank for display: its text, standard answer,
// type text, the options of a choice question and the two documents of an operation question.
// Standalone, each load finds the bank file through the bank folder's index; networked, every
// load reads the local paper database. The object holds that bank file or local paper database
// between loads and closes it when it is released.
#pragma once

#include "platform/com/Collection.h"
#include "platform/com/DispatchObject.h"

#include <QByteArray>
#include <QString>
#include <memory>

class Database;
class Recordset;

class QuestionItem : public DispatchObject
{
public:
    static DispatchTable& table();
    const DispatchTable& dispatchTable() const override { return table(); }

    void setQuestionType(const QString& value) { mQuestionType = value; }
    // Opens the bank and loads question `RecNo`. On failure `strErrMsg` tells which step failed
    // and the question reads as cleared; nothing is raised.
    bool InitQuestionItem(QString& strErrMsg);
    QString DataCode() const { return mDataCode; }
    void setDataCode(const QString& value) { mDataCode = value; }
    QString RecNo() const { return mRecNo; }
    void setRecNo(const QString& value) { mRecNo = value; }
    // The subject of the networked edition; -1 stands for every subject.
    int SubjectCode() const { return mSubjectCode; }
    void setSubjectCode(int value) { mSubjectCode = value; }
    // The bank folder; stored without any check.
    QString DataMdbPath() const { return mDataMdbPath; }
    void setDataMdbPath(const QString& value) { mDataMdbPath = value; }
    // The local paper database; a file that does not exist is refused (error 0x80040001) in
    // either edition.
    QString LocalPaperMdb() const { return mLocalPaperMdb; }
    void setLocalPaperMdb(const QString& value);
    bool IsNet() const { return mIsNet; }
    void setIsNet(bool value) { mIsNet = value; }
    // The options of a choice question in key order, keyed by option; empty when a choice
    // question has no options, nothing when no options were loaded.
    ComPtr<Collection> ChoiceItems() const { return mChoiceItems; }
    void setChoiceItems(const ComPtr<Collection>& value) { mChoiceItems = value; }
    void GetResultDocBin(QByteArray& byteArr) const { byteArr = mResultDoc; }
    void SetResultDocBin(QByteArray& byteArr) { mResultDoc = byteArr; }
    void GetInitDocBin(QByteArray& byteArr) const { byteArr = mInitDoc; }
    void SetInitDocBin(QByteArray& byteArr) { mInitDoc = byteArr; }
    QString QuestionType() const { return mQuestionType; }
    QString Title() const { return mTitle; }
    void setTitle(const QString& value) { mTitle = value; }
    QString Answer() const { return mAnswer; }
    void setAnswer(const QString& value) { mAnswer = value; }
    bool IsTheory() const { return mIsTheory; }
    void setIsTheory(bool value) { mIsTheory = value; }

private:
    void ClearQuestion();
    bool LoadQuesitonFromRecNo(const QString& recNo, const QString& dataCode);
    QString GetQuestionTypeTblName(const QString& tableCode, const QString& dataCode);
    ComPtr<Collection> GetChoiceVice(const QString& recNo, const QString& dataCode);
    bool InitDbQuestion();

    // Opens `path` in place of the database held so far; that one stays when the open fails.
    void hold(const QString& path);
    Database& heldDatabase() const;
    // The rows of `table` (as it stands in a statement) that belong to question `recNo`.
    std::shared_ptr<Recordset> openQuestionRows(const QString& table, const QString& recNo, const QString& dataCode,
                                                const QString& order = {}) const;

    QString mQuestionType;
    QString mTitle;
    QString mAnswer;
    bool mIsTheory = false;
    QByteArray mInitDoc;
    QByteArray mResultDoc;
    ComPtr<Collection> mChoiceItems;
    QString mDataMdbPath;
    QString mLocalPaperMdb;
    bool mIsNet = false;
    // Released (and so closed) with the object.
    std::shared_ptr<Database> mDatabase;
    // The path `mDatabase` was opened from, as given: the engine names the file as found on
    // disk, which may be spelled otherwise.
    QString mHeldPath;
    QString mRecNo;
    QString mDataCode;
    int mSubjectCode = 0;
};
