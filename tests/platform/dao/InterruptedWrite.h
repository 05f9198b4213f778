// A write interrupted as a power cut or a killed process interrupts it: the statements run through
// plain SQLite on a database, and at the moment SQLite is about to make its n-th write into the
// database file, the file and its journal are taken as they lie on the disk. Written back into a
// folder, they are what the next opening finds after the crash: the file and its hot journal.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

class InterruptedWrite
{
public:
    QByteArray file;
    QByteArray journal;

    // Runs `sql` on `path` and keeps the files as they are just before the `nth` write into it.
    static InterruptedWrite at(const QString& path, const char* sql, int nth)
    {
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
        sqlite3_exec(db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
        struct stat info = {};
        ::stat(QFile::encodeName(path).constData(), &info);
        sState = State{info.st_dev, info.st_ino, nth, QFile::encodeName(path + QStringLiteral("-journal")), {}, {}};
        sqlite3_vfs* unix = sqlite3_vfs_find("unix");
        sRealWrite = reinterpret_cast<Write>(unix->xGetSystemCall(unix, "pwrite64"));
        unix->xSetSystemCall(unix, "pwrite64", reinterpret_cast<sqlite3_syscall_ptr>(&write));
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        unix->xSetSystemCall(unix, "pwrite64", nullptr);
        sqlite3_close(db);
        EXPECT_EQ(sState.left, 0) << "the write made fewer than " << nth << " writes into the file";
        return InterruptedWrite{sState.file, sState.journal};
    }

    // Writes the file and its journal into `clientMdb` and the journal beside it.
    void leaveAt(const QString& clientMdb) const
    {
        writeFile(clientMdb, file);
        writeFile(clientMdb + QStringLiteral("-journal"), journal);
    }

    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(out.write(bytes), bytes.size());
    }

    // The page numbers saved in the journal's first segment, read straight from its format.
    std::vector<quint32> savedPages() const
    {
        auto number = [&](qint64 at) {
            const auto* b = reinterpret_cast<const unsigned char*>(journal.constData() + at);
            return quint32(b[0]) << 24 | quint32(b[1]) << 16 | quint32(b[2]) << 8 | b[3];
        };
        std::vector<quint32> pages;
        const qint64 sector = number(20);
        const qint64 pageSize = number(24);
        for (qint64 i = 0, at = sector; i < number(8) && at + 4 <= journal.size(); ++i, at += pageSize + 8)
            pages.push_back(number(at));
        return pages;
    }

private:
    using Write = ssize_t (*)(int, const void*, size_t, off_t);
    struct State
    {
        dev_t device;
        ino_t inode;
        int left;
        QByteArray journalPath;
        QByteArray file;
        QByteArray journal;
    };
    static inline State sState;
    static inline Write sRealWrite = nullptr;

    static ssize_t write(int fd, const void* buffer, size_t size, off_t offset)
    {
        struct stat info = {};
        if (sState.left > 0 && ::fstat(fd, &info) == 0 && info.st_dev == sState.device && info.st_ino == sState.inode
            && --sState.left == 0) {
            // Read through the writer's own descriptor: closing another one on the file would
            // drop the writer's locks.
            sState.file.resize(info.st_size);
            if (::pread(fd, sState.file.data(), size_t(info.st_size), 0) != info.st_size)
                ADD_FAILURE() << "the file could not be read as it was";
            QFile journal(QFile::decodeName(sState.journalPath));
            if (journal.open(QIODevice::ReadOnly))
                sState.journal = journal.readAll();
        }
        return sRealWrite(fd, buffer, size, offset);
    }
};
