// The rules kept for one database file opened through JournalGuardVfs. SQLite's lock moves on the
// file pass through here, and two of them are where the journal beside the file is looked at:
//
//   none -> shared      A journal with no transaction in it (empty, or its header still zeros:
//                       its writer was killed before the write reached the file) is removed.
//                       Every writer holds the reserved lock from before it makes its journal
//                       until after it has removed it, so it is removed only under that lock:
//                       a live writer's journal is never touched.
//   shared -> exclusive Taken this way only to roll back a hot journal. The journal is matched
//                       against the file (HotJournal): one written for another file is moved
//                       aside under a name that says so, kept and logged, and SQLite then finds
//                       no journal and reads the file as it is; one that cannot be matched is
//                       played back and logged. Where the journal could be neither played back
//                       and removed nor moved aside (a read-only folder), the lock is refused
//                       with SQLITE_READONLY_ROLLBACK and nothing is written.
//
// Every other move is passed on as it is.
#pragma once

#include <string>

struct sqlite3_file;

class JournalGuard
{
public:
    // `file` is the layer below's open file for the database at `path`.
    JournalGuard(sqlite3_file* file, const char* path);

    int lock(int level);
    int unlock(int level);

private:
    void removeEmptyJournal();
    int matchHotJournal();
    int moveJournalAside();

    sqlite3_file* mFile;
    std::string mPath;
    std::string mJournal;
    int mLock;
};
