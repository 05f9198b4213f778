// Reading a rollback journal (its header, then its saved pages with their checksums, segment by
// segment) and matching its saved first page, or its header, against the file.
#include "platform/dao/HotJournal.h"

#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char journalMagic[8] = {'\xd9', '\xd5', '\x05', '\xf9', '\x20', '\xa1', '\x63', '\xd7'};
constexpr int journalHeaderSize = 28;
// A segment's page count when the journal was written without syncs: its pages run to the end.
constexpr quint32 pagesToTheEnd = 0xffffffff;
constexpr int databaseHeaderSize = 100;

quint32 bigEndian32(const char* bytes)
{
    const auto* b = reinterpret_cast<const unsigned char*>(bytes);
    return quint32(b[0]) << 24 | quint32(b[1]) << 16 | quint32(b[2]) << 8 | b[3];
}

bool powerOfTwoWithin(quint32 value, quint32 least, quint32 most)
{
    return value >= least && value <= most && (value & (value - 1)) == 0;
}

// Each saved page carries the sum of the segment's nonce and every 200th byte of the page,
// counted from its end; SQLite stops playing back at the first page whose sum is wrong.
quint32 pageChecksum(quint32 nonce, const char* page, int pageSize)
{
    quint32 sum = nonce;
    for (int i = pageSize - 200; i > 0; i -= 200)
        sum += static_cast<unsigned char>(page[i]);
    return sum;
}

bool readAt(int fd, qint64 offset, char* buffer, qint64 length)
{
    qint64 done = 0;
    while (done < length) {
        const ssize_t n = ::pread(fd, buffer + done, size_t(length - done), off_t(offset + done));
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

// The database header's bytes that no write changes: the format string, page size, versions,
// reserved space and payload fractions (0 to 23), the text encoding (56 to 59) and the space
// reserved for expansion (72 to 91). A write changes the change counter, page count, free list,
// schema cookie and format, cache size, largest root page, user version, vacuum mode,
// application id and the writer's version marks.
bool headersAlike(const QByteArray& a, const QByteArray& b)
{
    struct Range
    {
        int from;
        int to;
    };
    // clang-format off
    constexpr Range unchanging[] = {
        {0,  24},
        {56, 60},
        {72, 92},
    };
    // clang-format on
    for (const Range& range : unchanging) {
        if (std::memcmp(a.constData() + range.from, b.constData() + range.from, size_t(range.to - range.from)) != 0)
            return false;
    }
    return true;
}

class Descriptor
{
public:
    explicit Descriptor(int fd) : mFd(fd) {}
    ~Descriptor()
    {
        if (mFd >= 0)
            ::close(mFd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    operator int() const { return mFd; }

private:
    int mFd;
};

} // namespace

bool HotJournal::holdsTransaction(const std::string& path)
{
    const Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    char first = 0;
    return fd >= 0 && readAt(fd, 0, &first, 1) && first != 0;
}

HotJournal::HotJournal(const std::string& path)
{
    const Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat info = {};
    char header[journalHeaderSize] = {};
    if (fd < 0 || ::fstat(fd, &info) != 0 || !readAt(fd, 0, header, 1) || header[0] == 0)
        return;
    mHoldsTransaction = true;
    if (!readAt(fd, 0, header, journalHeaderSize) || std::memcmp(header, journalMagic, sizeof journalMagic) != 0)
        return;
    const quint32 sectorSize = bigEndian32(header + 20);
    const quint32 pageSize = bigEndian32(header + 24);
    if (!powerOfTwoWithin(pageSize, 512, 65536) || !powerOfTwoWithin(sectorSize, 32, 65536))
        return;
    mValidHeader = true;
    mPageSize = int(pageSize);
    mPagesBefore = bigEndian32(header + 16);
    readSavedPages(fd, info.st_size, sectorSize);
}

void HotJournal::readSavedPages(int fd, qint64 size, qint64 sectorSize)
{
    // A saved page: its number, the page as it was, the checksum.
    const qint64 recordSize = 4 + mPageSize + 4;
    QByteArray record(recordSize, Qt::Uninitialized);
    for (qint64 header = 0; header + sectorSize <= size;) {
        char fields[journalHeaderSize];
        if (!readAt(fd, header, fields, journalHeaderSize)
            || std::memcmp(fields, journalMagic, sizeof journalMagic) != 0)
            return;
        quint32 pages = bigEndian32(fields + 8);
        const quint32 nonce = bigEndian32(fields + 12);
        qint64 offset = header + sectorSize;
        if (pages == pagesToTheEnd)
            pages = quint32((size - offset) / recordSize);
        for (quint32 i = 0; i < pages; ++i, offset += recordSize) {
            if (!readAt(fd, offset, record.data(), recordSize))
                return;
            const quint32 number = bigEndian32(record.constData());
            const char* page = record.constData() + 4;
            if (number == 0 || bigEndian32(page + mPageSize) != pageChecksum(nonce, page, mPageSize))
                return;
            if (number == 1) {
                mFirstPage = QByteArray(page, mPageSize);
                return;
            }
        }
        // The next segment's header starts at the next sector boundary.
        header = (offset + sectorSize - 1) / sectorSize * sectorSize;
    }
}

HotJournal::Verdict HotJournal::verdictFor(const QByteArray& fileStart, qint64 fileSize) const
{
    if (!mValidHeader)
        return Verdict::Belongs;
    if (mFirstPage) {
        if (fileStart.size() < mPageSize)
            return Verdict::NotItsFile;
        const quint32 then = bigEndian32(mFirstPage->constData() + 24);
        const quint32 now = bigEndian32(fileStart.constData() + 24);
        // Every write of the first page moves the counter on by one from where the write began.
        if (now == then)
            return fileStart.left(mPageSize) == *mFirstPage ? Verdict::Belongs : Verdict::NotItsFile;
        if (now == then + 1 && headersAlike(fileStart, *mFirstPage))
            return Verdict::Belongs;
        return Verdict::NotItsFile;
    }
    // Without a saved first page the file's header is still as the write found it.
    if (fileStart.size() < databaseHeaderSize || !fileStart.startsWith(QByteArrayView("SQLite format 3", 16)))
        return Verdict::NotItsFile;
    const quint32 pageSizeField = quint32(static_cast<unsigned char>(fileStart[16])) << 8
                                  | static_cast<unsigned char>(fileStart[17]);
    if ((pageSizeField == 1 ? 65536 : pageSizeField) != quint32(mPageSize))
        return Verdict::NotItsFile;
    // The header's page count is valid only where the writer marked it so (offset 92 equal to
    // the change counter); older writers did not.
    const quint32 pageCount = bigEndian32(fileStart.constData() + 28);
    if (pageCount == 0 || bigEndian32(fileStart.constData() + 24) != bigEndian32(fileStart.constData() + 92))
        return Verdict::CannotTell;
    return pageCount == mPagesBefore && fileSize >= qint64(mPagesBefore) * mPageSize ? Verdict::Belongs
                                                                                     : Verdict::NotItsFile;
}
