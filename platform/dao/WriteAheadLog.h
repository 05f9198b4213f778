// The write-ahead log of one file the library writes. While connections are open the log lets a
// reader keep its snapshot without holding up writers; at rest the file is one plain file in its
// rollback journal, complete on its own, so it can be copied, backed up and restored alone.
#pragma once

#include <QString>
#include <utility>

struct sqlite3;

class WriteAheadLog
{
public:
    explicit WriteAheadLog(QString path) : mPath(std::move(path)) {}

    // Switches the file to the log unless it is there already; true when it is there now. The
    // file stays in its rollback journal, and works as before, where the log cannot be used: a
    // file or folder that cannot be written, a file system that cannot share memory between
    // processes, or another connection holding a lock at this moment. In that last case another
    // connection may still put the file in the log later, and this one then follows it there,
    // so folding and leaving apply to every connection that may use the log, switched or not.
    bool enter(sqlite3* db);

    // Copies what the log holds into the file and empties the log (a truncating checkpoint).
    // A reader that still needs the log, or a connection writing at this moment, puts it off:
    // the file is folded again when that read ends or after that write.
    void fold(sqlite3* db) const;

    // Called after the connection closed. When it was the last connection to the file, SQLite
    // has folded the log in and removed it, but the file's header still asks for the log: the
    // file is returned to its rollback journal here. While another connection is open, whether
    // in this process or another, the file stays in the log for that one to leave.
    void leave() const;

private:
    bool switchOnOwnConnection() const;
    bool holdsFrames() const;

    QString mPath;
    bool mMayUse = false;   // the connection writes, on a file system that shares memory
};
