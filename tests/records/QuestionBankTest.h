// Fixture of the question-bank tests (QuestionBank, QuestionItem, DataInfo): the component log
// read back as entries, copies of the sample bank files to alter, and host-style calls of the
// by-reference members.
#pragma once

#include "platform/com/runtime/Com.h"
#include "tests/records/RecordsTest.h"

#include <QList>
#include <QString>
#include <QStringList>

struct LogEntry
{
    QString procedure;
    int type = 0;
    QString message;
};

class BankTest : public RecordsTest
{
protected:
    // The entries of "Pevrolog.Log" in the library folder, oldest first.
    QList<LogEntry> logEntries() const;
    // A copy of the sample bank folder (Total.mdb and the bank files) at `name` in the
    // temporary folder; returns the copy's path.
    QString copyBankFolder(const QString& name);
    // A copy of one file at `name` in the temporary folder; returns the copy's path.
    QString copyFile(const QString& from, const QString& name);
    // Each file of `folder` by name with a hash of its bytes: equal lists mean nothing in the
    // folder was written, added or removed.
    static QStringList folderFingerprint(const QString& folder);
    // Runs `sql` on an existing database file (the engine is not involved).
    static void runSql(const QString& path, const QString& sql);
    // The single text that `sql` selects from a database file, or "<none>".
    static QString selectText(const QString& path, const QString& sql);
    // Calls a method whose only argument is a text passed by reference, as a host does:
    // returns the member's Boolean result and leaves the text in `text`.
    static bool callWithText(IDispatch* object, const QString& method, QString& text);
    // Calls a method whose only argument is a byte array passed by reference, as a host does.
    static QByteArray callWithBytes(IDispatch* object, const QString& method, const QByteArray& bytes);
};

// The same cases under each variant's feature set.
class BankVariantTest : public BankTest, public testing::WithParamInterface<Build>
{
protected:
    void SetUp() override
    {
        BankTest::SetUp();
        setBuild(GetParam());
    }
};
