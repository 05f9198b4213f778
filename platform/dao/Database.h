// An open database file: Execute for action statements, OpenRecordset for SELECTs, both in the
// Jet dialect, with text values passed as parameters (`?`). No transaction is ever opened here:
// each Execute and each Recordset.Update stands alone. Closing (or releasing) the database
// leaves its recordsets failing with error 3420.
#pragma once

#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>

class ConnectionLease;
class Recordset;

class Database
{
public:
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // The path of the file opened, as it is spelled on disk.
    QString Name() const;

    // Runs one SELECT. An action statement, or more than one statement, is error 3219.
    std::shared_ptr<Recordset> OpenRecordset(const QString& statement, const QVariantList& parameters = {});
    // Runs one action statement (or a table definition); a SELECT is error 3065.
    void Execute(const QString& statement, const QVariantList& parameters = {});
    // Rows changed by the last Execute.
    int RecordsAffected() const;
    void Close();

    bool isOpen() const;
    // Called on each wait for another connection's lock (see ConnectionLease).
    void setBusyObserver(std::function<void(int)> observer);

private:
    friend class DBEngine;
    explicit Database(std::shared_ptr<ConnectionLease> lease);

    void checkOpen() const;

    std::shared_ptr<ConnectionLease> mLease;
    int mRecordsAffected = 0;
};
