// The writer killed (SIGKILL, as by a power cut or the task manager) at a chosen point of its
// next writes: just before the n-th write into the client database, or into its journal, within
// the k-th transaction from now. The point is watched in SQLite's Unix file layer, through which
// the library's own layer reaches the files: each journal made starts a transaction, each write
// names its file.
#pragma once

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <string>
#include <unistd.h>

class CrashPoint
{
public:
    // `suffix` ends the path of the file whose write is the point (the client database or its
    // journal, from its '/' on).
    static void arm(const std::string& suffix, int transaction, int nth)
    {
        sSuffix = suffix;
        sTransactionsLeft = transaction;
        sWritesLeft = nth;
        sqlite3_vfs* unix = sqlite3_vfs_find("unix");
        sOpen = reinterpret_cast<Open>(unix->xGetSystemCall(unix, "open"));
        sWrite = reinterpret_cast<Write>(unix->xGetSystemCall(unix, "pwrite64"));
        unix->xSetSystemCall(unix, "open", reinterpret_cast<sqlite3_syscall_ptr>(&CrashPoint::open));
        unix->xSetSystemCall(unix, "pwrite64", reinterpret_cast<sqlite3_syscall_ptr>(&CrashPoint::write));
    }

private:
    using Open = int (*)(const char*, int, int);
    using Write = ssize_t (*)(int, const void*, size_t, off_t);

    static bool endsWith(const std::string& text, const std::string& end)
    {
        return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
    }

    static int open(const char* path, int flags, int mode)
    {
        if ((flags & O_CREAT) && endsWith(path, "-journal"))
            --sTransactionsLeft;
        return sOpen(path, flags, mode);
    }

    static ssize_t write(int fd, const void* buffer, size_t size, off_t offset)
    {
        if (sTransactionsLeft == 0) {
            char target[4096] = {};
            const std::string link = "/proc/self/fd/" + std::to_string(fd);
            if (::readlink(link.c_str(), target, sizeof target - 1) > 0 && endsWith(target, sSuffix)
                && --sWritesLeft == 0)
                std::raise(SIGKILL);
        }
        return sWrite(fd, buffer, size, offset);
    }

    static inline std::string sSuffix;
    static inline int sTransactionsLeft = -1;
    static inline int sWritesLeft = -1;
    static inline Open sOpen = nullptr;
    static inline Write sWrite = nullptr;
};
