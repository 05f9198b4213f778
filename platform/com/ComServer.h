// ComServer: the four exports of a component library, implemented over its class table.
// A library lists its classes and lets COM_SERVER_EXPORTS define the exports:
//
//     const ServerInfo& pevrologServer()
//     {
//         static const ClassEntry classes[] = {
//             ClassEntry::of<TrainInfo>("Pevrolog.TrainInfo", kTrainInfoClsid, Instancing::Global,
//                                       kTrainInfoIid),
//             ...
//         };
//         static const ServerInfo info{kTypeLibId, "2.0", classes};
//         return info;
//     }
//     COM_SERVER_EXPORTS(pevrologServer())
//
// Registration writes, per class: ProgID/<progid>/CLSID, CLSID/<clsid>/InprocServer32 (this
// library's path), CLSID/<clsid>/ProgID, CLSID/<clsid>/TypeLib and, for a global class,
// CLSID/<clsid>/Global = 1; and TypeLib/<libid>/Path and TypeLib/<libid>/Version.
// Unregistration removes exactly those keys, but leaves a class (or the type library) alone
// when the registry names another library for it, so removing an old copy never breaks the
// registration of the one installed since.
#pragma once

#include "platform/com/ClassEntry.h"

#include <span>

struct ServerInfo
{
    GUID typeLibId;
    const char* typeLibVersion;
    std::span<const ClassEntry> classes;
};

class ComServer
{
public:
    // Gives each class's table the interface ids of this build (done by getClassObject;
    // in-process tests call it themselves).
    static void start(const ServerInfo& info);

    static HRESULT getClassObject(const ServerInfo& info, REFCLSID rclsid, REFIID riid, void** ppv);
    static HRESULT canUnloadNow();
    static HRESULT registerServer(const ServerInfo& info);
    static HRESULT unregisterServer(const ServerInfo& info);

    // The file of the shared library (or program) this code is linked into.
    static QString libraryPath();
};

#define COM_SERVER_EXPORT extern "C" __attribute__((visibility("default")))

#define COM_SERVER_EXPORTS(info)                                                                                       \
    COM_SERVER_EXPORT HRESULT DllGetClassObject(REFCLSID rclsid, REFIID riid, void** ppv)                              \
    {                                                                                                                  \
        return ComServer::getClassObject(info, rclsid, riid, ppv);                                                     \
    }                                                                                                                  \
    COM_SERVER_EXPORT HRESULT DllCanUnloadNow()                                                                        \
    {                                                                                                                  \
        return ComServer::canUnloadNow();                                                                              \
    }                                                                                                                  \
    COM_SERVER_EXPORT HRESULT DllRegisterServer()                                                                      \
    {                                                                                                                  \
        return ComServer::registerServer(info);                                                                        \
    }                                                                                                                  \
    COM_SERVER_EXPORT HRESULT DllUnregisterServer()                                                                    \
    {                                                                                                                  \
        return ComServer::unregisterServer(info);                                                                      \
    }
