// The database engine: opens database files. The library has one, created on first use by
// instance(); every database of every class is opened through it.
#pragma once

#include <QString>
#include <memory>

class Database;

class DBEngine
{
public:
    static DBEngine& instance();

    DBEngine() = default;
    DBEngine(const DBEngine&) = delete;
    DBEngine& operator=(const DBEngine&) = delete;

    // Opens an existing database file, shared; never creates one. The file name is matched
    // without regard to case when the exact spelling is missing. A missing file is error 3024,
    // a file that is not a database error 3343. The file's connection comes from the process's
    // pool (see ConnectionPool), so opening and closing costs no schema parse.
    //
    // Opened for writing (the default), the file stays in SQLite's rollback journal with
    // `synchronous` FULL: between writes it is one plain file, complete on its own. Opened
    // `readOnly`, the file is left exactly as it is, which keeps files that are only read
    // usable from read-only folders and media.
    std::shared_ptr<Database> OpenDatabase(const QString& path, bool readOnly = false);

    // The end of a library call: the automation boundary runs it when its outermost hold ends
    // (the library registers it at start-up). Lists hold no statement and no lock between calls;
    // the end of a call only means that each file is checked again before its next use.
    static void endOfCall();

    // How long a statement waits for another connection's lock before it fails (3218).
    int busyTimeout() const { return mBusyTimeoutMs; }
    void setBusyTimeout(int ms) { mBusyTimeoutMs = ms; }

private:
    int mBusyTimeoutMs = 10000;
};
