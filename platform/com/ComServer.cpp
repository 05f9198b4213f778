// Class objects, unload checks and registration for a component library.
#include "platform/com/ComServer.h"

#include "platform/com/ApartmentLock.h"
#include "platform/com/ClassFactory.h"
#include "platform/com/ServerLock.h"
#include "platform/com/runtime/ClassRegistry.h"
#include "platform/com/runtime/ErrorInfo.h"
#include "platform/com/runtime/FileReason.h"
#include "platform/com/runtime/GuidText.h"

#include <QFile>
#include <QFileInfo>
#include <dlfcn.h>
#include <new>

namespace {

QString clsidKey(const ClassEntry& entry, const char* name)
{
    return QStringLiteral("CLSID/%1/%2").arg(guidToText(entry.clsid), QLatin1String(name));
}

QString progIdKey(const ClassEntry& entry)
{
    return QStringLiteral("ProgID/%1/CLSID").arg(QLatin1String(entry.progId));
}

QString typeLibKey(const ServerInfo& info, const char* name)
{
    return QStringLiteral("TypeLib/%1/%2").arg(guidToText(info.typeLibId), QLatin1String(name));
}

bool writeRegistration(ClassRegistry& registry, const ServerInfo& info, const QString& path)
{
    const QString typeLib = guidToText(info.typeLibId);
    bool written = registry.setValue(typeLibKey(info, "Path"), path)
                   && registry.setValue(typeLibKey(info, "Version"), QLatin1String(info.typeLibVersion));
    for (const ClassEntry& entry : info.classes) {
        const QString clsid = guidToText(entry.clsid);
        written = written && registry.setValue(progIdKey(entry), clsid)
                  && registry.setValue(clsidKey(entry, "InprocServer32"), path)
                  && registry.setValue(clsidKey(entry, "ProgID"), QLatin1String(entry.progId))
                  && registry.setValue(clsidKey(entry, "TypeLib"), typeLib);
        if (entry.instancing == Instancing::Global)
            written = written && registry.setValue(clsidKey(entry, "Global"), QStringLiteral("1"));
        else
            registry.remove(clsidKey(entry, "Global"));
    }
    return written;
}

void removeRegistration(ClassRegistry& registry, const ServerInfo& info, const QString& path)
{
    for (const ClassEntry& entry : info.classes)
        registry.removeClass(guidToText(entry.clsid), QLatin1String(entry.progId), path);
    registry.removeTypeLib(guidToText(info.typeLibId), path);
}

// `what` is a clause ("cannot write the class registry ..."), given to the host as a sentence.
HRESULT registrationFailed(const char* source, const QString& what)
{
    ErrorInfo::set(GUID_NULL, QLatin1String(source), asSentence(what));
    return SELFREG_E_CLASS;
}

} // namespace

void ComServer::start(const ServerInfo& info)
{
    for (const ClassEntry& entry : info.classes)
        entry.table().setInterfaceIds(entry.interfaceId, entry.eventInterfaceId);
}

HRESULT ComServer::getClassObject(const ServerInfo& info, REFCLSID rclsid, REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    try {
        const ApartmentLock apartment;
        start(info);
        for (const ClassEntry& entry : info.classes) {
            if (entry.clsid != rclsid)
                continue;
            ClassFactory* factory = new ClassFactory(entry);
            const HRESULT hr = factory->QueryInterface(riid, ppv);
            factory->Release();
            return hr;
        }
        return CLASS_E_CLASSNOTAVAILABLE;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_UNEXPECTED;
    }
}

HRESULT ComServer::canUnloadNow()
{
    return ServerLock::canUnload() ? S_OK : S_FALSE;
}

HRESULT ComServer::registerServer(const ServerInfo& info)
{
    try {
        const ApartmentLock apartment;
        const QString path = libraryPath();
        if (path.isEmpty())
            return registrationFailed("DllRegisterServer", QStringLiteral("cannot tell the path of the library"));
        QString why;
        if (!ClassRegistry::update([&](ClassRegistry& r) { return writeRegistration(r, info, path); },
                                   ClassRegistry::defaultPath(), &why))
            return registrationFailed("DllRegisterServer", why);
        return S_OK;
    } catch (...) {
        return E_UNEXPECTED;
    }
}

HRESULT ComServer::unregisterServer(const ServerInfo& info)
{
    try {
        const ApartmentLock apartment;
        const QString path = libraryPath();
        QString why;
        if (!ClassRegistry::update(
                [&](ClassRegistry& r) {
                    removeRegistration(r, info, path);
                    return true;
                },
                ClassRegistry::defaultPath(), &why))
            return registrationFailed("DllUnregisterServer", why);
        return S_OK;
    } catch (...) {
        return E_UNEXPECTED;
    }
}

QString ComServer::libraryPath()
{
    Dl_info where = {};
    if (!dladdr(reinterpret_cast<void*>(&ComServer::libraryPath), &where) || !where.dli_fname)
        return {};
    return QFileInfo(QFile::decodeName(where.dli_fname)).absoluteFilePath();
}
