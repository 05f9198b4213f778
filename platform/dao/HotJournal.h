// What a rollback journal left by an unfinished write says about the file it was written for,
// read as SQLite reads it when it plays the journal back: the header, then the saved pages up to
// the first that is torn or cut short. It tells whether the journal belongs to the file beside it.
//
// A journal saves each page as it was before the write changed it. Every commit saves the first
// page (it moves the change counter there), so most journals hold it: the file belongs when its
// first page now is that copy (counter equal), or the copy with the counter moved on by one and
// the rest of the header alike (the write had reached the first page). A large write spills pages
// into the file before it changes the first page, and its journal holds no copy of it; the file's
// first page is then still as it was before the write, so its header must give the page size and
// page count the journal's header recorded.
#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <optional>
#include <string>

class HotJournal
{
public:
    enum class Verdict {
        Belongs,    // play it back: it was written for this file, or holds nothing SQLite plays
        NotItsFile, // never play it back: it was written for another file
        CannotTell, // nothing decides: the file's header does not give its page count
    };

    // False for an empty journal or one whose header is still zeros: its write never reached the
    // file (SQLite plays back only a journal whose first byte is not zero). A journal that cannot
    // be read holds none.
    static bool holdsTransaction(const std::string& path);

    // Reads the journal at `path`.
    explicit HotJournal(const std::string& path);

    bool holdsTransaction() const { return mHoldsTransaction; }
    // How many bytes of the file's start verdictFor needs.
    int pageSize() const { return mPageSize; }

    // `fileStart` holds the first pageSize() bytes of the file (fewer when it is shorter).
    Verdict verdictFor(const QByteArray& fileStart, qint64 fileSize) const;

private:
    void readSavedPages(int fd, qint64 size, qint64 sectorSize);

    bool mHoldsTransaction = false;
    bool mValidHeader = false;
    int mPageSize = 512;
    quint32 mPagesBefore = 0;
    std::optional<QByteArray> mFirstPage;
};
