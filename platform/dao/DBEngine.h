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
    // a file that is not a database error 3343.
    //
    // Opened for writing (the default), the file is switched to the write-ahead log while it is
    // open, so that a recordset left open never blocks another connection's writes; each write
    // is folded back into the file at once, and the last connection to close returns the file
    // to its rollback journal, so at rest it is one plain file, complete on its own. Where the
    // log cannot be used the file stays in its rollback journal. Opened `readOnly`, the file is
    // left exactly as it is, which keeps files that are only read usable from read-only folders
    // and media.
    std::shared_ptr<Database> OpenDatabase(const QString& path, bool readOnly = false);

    // How long a statement waits for another connection's lock before it fails (3218).
    int busyTimeout() const { return mBusyTimeoutMs; }
    void setBusyTimeout(int ms) { mBusyTimeoutMs = ms; }

private:
    int mBusyTimeoutMs = 10000;
};
