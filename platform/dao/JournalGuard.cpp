// The lock moves of one database file, the removal of a journal with no transaction in it, and
// the match of a hot journal against the file before SQLite plays it back.
#include "platform/dao/JournalGuard.h"

#include "platform/dao/HotJournal.h"
#include "platform/dao/JournalGuardVfs.h"

#include <QDateTime>
#include <QFile>
#include <algorithm>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Whether this process may write `path`, with its effective rights (as the writes would be made).
bool writable(const std::string& path, int mode = W_OK)
{
    return ::faccessat(AT_FDCWD, path.c_str(), mode, AT_EACCESS) == 0;
}

std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : slash == 0 ? std::string("/") : path.substr(0, slash);
}

QString pathText(const std::string& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}

} // namespace

JournalGuard::JournalGuard(sqlite3_file* file, const char* path)
    : mFile(file), mPath(path), mJournal(mPath + "-journal"), mLock(SQLITE_LOCK_NONE)
{}

int JournalGuard::lock(int level)
{
    const int before = mLock;
    int rc = mFile->pMethods->xLock(mFile, level);
    if (rc != SQLITE_OK)
        return rc;
    mLock = std::max(mLock, level);
    if (before == SQLITE_LOCK_NONE && level == SQLITE_LOCK_SHARED) {
        removeEmptyJournal();
    } else if (before == SQLITE_LOCK_SHARED && level == SQLITE_LOCK_EXCLUSIVE) {
        rc = matchHotJournal();
        if (rc != SQLITE_OK) {
            mFile->pMethods->xUnlock(mFile, SQLITE_LOCK_SHARED);
            mLock = SQLITE_LOCK_SHARED;
        }
    }
    return rc;
}

int JournalGuard::unlock(int level)
{
    const int rc = mFile->pMethods->xUnlock(mFile, level);
    if (rc == SQLITE_OK)
        mLock = std::min(mLock, level);
    return rc;
}

void JournalGuard::removeEmptyJournal()
{
    struct stat info = {};
    if (::stat(mJournal.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || HotJournal::holdsTransaction(mJournal))
        return;
    // A writer may be between making its journal and writing its first page; it holds the
    // reserved lock all that time, so taking it proves the journal is left over.
    if (mFile->pMethods->xLock(mFile, SQLITE_LOCK_RESERVED) != SQLITE_OK)
        return;
    if (!HotJournal::holdsTransaction(mJournal))
        ::unlink(mJournal.c_str());
    mFile->pMethods->xUnlock(mFile, SQLITE_LOCK_SHARED);
}

int JournalGuard::matchHotJournal()
{
    const HotJournal journal(mJournal);
    if (!journal.holdsTransaction())
        return SQLITE_OK;
    // Played back or moved aside, the journal leaves the folder: where it cannot, the file is
    // left untouched rather than rolled back by a write that cannot be finished.
    if (!writable(folderOf(mJournal), W_OK | X_OK))
        return SQLITE_READONLY_ROLLBACK;
    sqlite3_int64 size = 0;
    if (mFile->pMethods->xFileSize(mFile, &size) != SQLITE_OK)
        return SQLITE_OK; // SQLite meets the same failure and reports it
    QByteArray start(journal.pageSize(), '\0');
    const int rc = mFile->pMethods->xRead(mFile, start.data(), int(start.size()), 0);
    if (rc != SQLITE_OK && rc != SQLITE_IOERR_SHORT_READ)
        return SQLITE_OK;
    start.truncate(int(std::min<sqlite3_int64>(size, start.size())));
    switch (journal.verdictFor(start, size)) {
    case HotJournal::Verdict::NotItsFile: return moveJournalAside();
    case HotJournal::Verdict::CannotTell:
        JournalGuardVfs::report(QStringLiteral("Whether the journal of an unfinished write beside '%1' was written for "
                                               "this file cannot be told; it is played back.")
                                    .arg(pathText(mPath)));
        break;
    case HotJournal::Verdict::Belongs: break;
    }
    return writable(mJournal, R_OK | W_OK) ? SQLITE_OK : SQLITE_READONLY_ROLLBACK;
}

int JournalGuard::moveJournalAside()
{
    const std::string stem = mJournal + ".not-for-this-file-"
                             + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")).toStdString();
    std::string aside = stem;
    for (int n = 2; ::access(aside.c_str(), F_OK) == 0; ++n)
        aside = stem + "-" + std::to_string(n);
    if (::rename(mJournal.c_str(), aside.c_str()) != 0)
        return SQLITE_READONLY_ROLLBACK;
    JournalGuardVfs::report(QStringLiteral("The journal of an unfinished write beside '%1' was written for another "
                                           "file (this one was replaced or restored since); it is not played back, "
                                           "it is kept as '%2', and the file is opened as it is.")
                                .arg(pathText(mPath), pathText(aside)));
    return SQLITE_OK;
}
