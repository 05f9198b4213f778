// Files and folders made read-only for as long as the guard lives, as on a read-only medium.
// Tests often run as root, who writes through permission bits; while the guard lives the
// calling thread also gives up that privilege, so the protection holds for every user.
#pragma once

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

class WriteProtected
{
public:
    explicit WriteProtected(const QStringList& paths)
    {
        for (const QString& path : paths) {
            mKept.push_back({path, QFile::permissions(path)});
            const bool folder = QFileInfo(path).isDir();
            QFile::setPermissions(
                path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther
                          | (folder ? QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther : QFile::Permissions()));
        }
        mDropped = setOverride(false);
    }

    ~WriteProtected()
    {
        if (mDropped)
            setOverride(true);
        for (const auto& [path, permissions] : mKept)
            QFile::setPermissions(path, permissions);
    }

    WriteProtected(const WriteProtected&) = delete;
    WriteProtected& operator=(const WriteProtected&) = delete;

private:
    // Takes CAP_DAC_OVERRIDE out of (or back into) the thread's effective capabilities; true
    // when it changed anything.
    static bool setOverride(bool on)
    {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct data[2] = {};
        if (syscall(SYS_capget, &header, data) != 0)
            return false;
        const __u32 bit = 1u << CAP_DAC_OVERRIDE;
        if (!(data[0].permitted & bit) || bool(data[0].effective & bit) == on)
            return false;
        data[0].effective = on ? data[0].effective | bit : data[0].effective & ~bit;
        return syscall(SYS_capset, &header, data) == 0;
    }

    std::vector<std::pair<QString, QFile::Permissions>> mKept;
    bool mDropped = false;
};
