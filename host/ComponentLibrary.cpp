#include "host/ComponentLibrary.h"

#include "platform/com/runtime/Com.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <dlfcn.h>

namespace {

bool callExport(const QString& path, const char* name, QString& message)
{
    const QString file = QFileInfo(path).absoluteFilePath();
    void* library = dlopen(QFile::encodeName(file).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        message = QStringLiteral("cannot load %1: %2").arg(file, QString::fromLocal8Bit(dlerror()));
        return false;
    }
    using Export = HRESULT (*)();
    auto function = reinterpret_cast<Export>(dlsym(library, name));
    if (!function) {
        message = QStringLiteral("%1 has no %2").arg(file, QLatin1String(name));
        dlclose(library);
        return false;
    }
    const HRESULT hr = function();
    dlclose(library);
    if (FAILED(hr)) {
        message = QStringLiteral("%1 failed with 0x%2").arg(QLatin1String(name)).arg(quint32(hr), 8, 16, QLatin1Char('0'));
        return false;
    }
    message = file;
    return true;
}

} // namespace

QString ComponentLibrary::defaultPath()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../lib/92/libpevrolog92.so"));
}

bool ComponentLibrary::registerServer(const QString& path, QString& message)
{
    return callExport(path, "DllRegisterServer", message);
}

bool ComponentLibrary::unregisterServer(const QString& path, QString& message)
{
    return callExport(path, "DllUnregisterServer", message);
}
