// Registration from the host's side. The library is unloaded as soon as its export returns,
// so whatever it has to say is read before then; the registry is read before and after to
// tell the user what changed.
#include "host/ComponentLibrary.h"

#include "host/RegisteredClasses.h"
#include "platform/com/runtime/ClassRegistry.h"
#include "platform/com/runtime/Com.h"
#include "platform/com/runtime/FileReason.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <dlfcn.h>

namespace {

// The calling thread's error object, taken and released.
QString takeErrorDescription()
{
    IErrorInfo* info = nullptr;
    if (GetErrorInfo(0, &info) != S_OK || !info)
        return {};
    BSTR description = nullptr;
    info->GetDescription(&description);
    info->Release();
    const QString text = QString::fromUtf16(description, SysStringLen(description));
    SysFreeString(description);
    return text;
}

QString hresultText(HRESULT hr)
{
    return QStringLiteral("0x%1").arg(quint32(hr), 8, 16, QLatin1Char('0'));
}

// The library as the registry will name it: an absolute path without "." or "..".
QString absolute(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// Loads `file`, calls its export `name` and unloads it. On failure `why` says what went wrong.
bool callExport(const QString& file, const char* name, QString& why)
{
    const QFileInfo info(file);
    if (!info.exists()) {
        why = QStringLiteral("there is no such file");
        return false;
    }
    if (!info.isFile()) {
        why = QStringLiteral("it is a folder, not a library");
        return false;
    }
    void* library = dlopen(QFile::encodeName(file).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        why = QStringLiteral("it cannot be loaded as a library (%1)").arg(QString::fromLocal8Bit(dlerror()));
        return false;
    }
    using Export = HRESULT (*)();
    const auto function = reinterpret_cast<Export>(dlsym(library, name));
    if (!function) {
        why = QStringLiteral("it is not a component library: it has no %1").arg(QLatin1String(name));
        dlclose(library);
        return false;
    }
    const HRESULT hr = function();
    const QString description = takeErrorDescription();
    dlclose(library);
    if (SUCCEEDED(hr))
        return true;
    // The description says what failed and why; the bare code only when there is none.
    why = description.isEmpty() ? QStringLiteral("%1 failed with %2").arg(QLatin1String(name), hresultText(hr))
                                : withinSentence(description);
    return false;
}

// Reads the registry; an unreadable one reads as empty, which the export itself then reports.
RegisteredClasses readRegistry()
{
    RegisteredClasses classes;
    classes.load(ClassRegistry::defaultPath());
    return classes;
}

// "1 class", "12 classes".
QString classCount(qsizetype count)
{
    return count == 1 ? QStringLiteral("1 class") : QStringLiteral("%1 classes").arg(count);
}

// One line per other library that still serves classes of `typeLib`: without them a user who
// registers or removes one build would think every class of the library went with it.
QString stayingLines(const RegisteredClasses& registry, const QString& typeLib, const QString& file)
{
    QString lines;
    const QMap<QString, QStringList> served = registry.servedElsewhere(typeLib, file);
    for (auto it = served.cbegin(); it != served.cend(); ++it) {
        lines += QStringLiteral("\n%1 %2 registered to %3: %4")
                     .arg(classCount(it.value().size()), it.value().size() == 1 ? u"stays" : u"stay", it.key(),
                          it.value().join(QStringLiteral(", ")));
    }
    return lines;
}

// Unregisters a library whose file is gone: its classes are removed by its path, which is
// all the registry needs.
ComponentLibrary::Outcome unregisterMissing(const QString& file)
{
    RegisteredClasses before;
    if (!before.load(ClassRegistry::defaultPath()))
        return {false, QStringLiteral("cannot unregister %1: %2").arg(file, before.errorString())};
    const qsizetype registered = before.progIdsOf(file).size();
    if (registered == 0)
        return {false, QStringLiteral("cannot unregister %1: there is no such file, and the class registry %2 "
                                      "names no class of it")
                           .arg(file, ClassRegistry::defaultPath())};
    QString why;
    const auto remove = [&](ClassRegistry& registry) {
        registry.removeLibrary(file);
        return true;
    };
    if (!ClassRegistry::update(remove, ClassRegistry::defaultPath(), &why))
        return {false, QStringLiteral("cannot unregister %1: %2").arg(file, why)};
    const QString text = QStringLiteral("unregistered %1, a file that no longer exists: %2 removed from %3")
                             .arg(file, classCount(registered), ClassRegistry::defaultPath());
    return {true, text + stayingLines(readRegistry(), before.typeLibOf(file), file)};
}

} // namespace

QString ComponentLibrary::defaultPath()
{
    return absolute(QCoreApplication::applicationDirPath() + QStringLiteral("/../lib/92/libpevrolog92.so"));
}

ComponentLibrary::Outcome ComponentLibrary::registerServer(const QString& path)
{
    if (path.isEmpty())
        return {false, QStringLiteral("cannot register: no library was named")};
    const QString file = absolute(path);
    const RegisteredClasses before = readRegistry();
    QString why;
    if (!callExport(file, "DllRegisterServer", why))
        return {false, QStringLiteral("cannot register %1: %2").arg(file, why)};

    const RegisteredClasses after = readRegistry();
    const QStringList progIds = after.progIdsOf(file);
    QString text
        = QStringLiteral("registered %1: %2 in %3").arg(file, classCount(progIds.size()), ClassRegistry::defaultPath());
    QStringList replaced;
    for (const QString& progId : progIds) {
        const QString previous = before.libraryOf(progId);
        if (!previous.isEmpty() && previous != file && !replaced.contains(previous))
            replaced.append(previous);
    }
    for (const QString& previous : replaced)
        text += QStringLiteral("\nit replaces %1").arg(previous);
    return {true, text + stayingLines(after, after.typeLibOf(file), file)};
}

ComponentLibrary::Outcome ComponentLibrary::unregisterServer(const QString& path)
{
    if (path.isEmpty())
        return {false, QStringLiteral("cannot unregister: no library was named")};
    const QString file = absolute(path);
    if (!QFileInfo(file).exists() && !QFileInfo(file).isSymLink())
        return unregisterMissing(file);
    const RegisteredClasses before = readRegistry();
    const qsizetype registered = before.progIdsOf(file).size();
    QString why;
    if (!callExport(file, "DllUnregisterServer", why))
        return {false, QStringLiteral("cannot unregister %1: %2").arg(file, why)};
    if (registered == 0)
        return {
            false,
            QStringLiteral("%1 is not registered in %2: nothing to remove").arg(file, ClassRegistry::defaultPath())};
    const QString text = QStringLiteral("unregistered %1: %2 removed from %3")
                             .arg(file, classCount(registered), ClassRegistry::defaultPath());
    return {true, text + stayingLines(readRegistry(), before.typeLibOf(file), file)};
}
