// The runtime folder made for a process: one per process, made with mkdtemp on the first call
// that needs it and removed with its contents when the process exits.
#include "platform/com/RuntimeFolder.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

// The folder made, removed at exit after Qt's own clean-up: std::filesystem rather than Qt, whose
// global objects may be gone by then.
std::string& madeFolder()
{
    static std::string folder;
    return folder;
}

void removeMadeFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(madeFolder(), ignored);
}

} // namespace

void RuntimeFolder::provide()
{
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    if (madeFolder().empty()) {
        QByteArray folder = QFile::encodeName(QDir::tempPath()) + "/pevrolog-runtime-XXXXXX";
        // mkdtemp makes the folder with mode 0700. Without one, Qt's fallback and its warning remain.
        if (!mkdtemp(folder.data()))
            return;
        madeFolder() = folder.toStdString();
        std::atexit(removeMadeFolder);
    }
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(madeFolder()));
}
