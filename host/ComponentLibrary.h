// A component library file as the host handles it: load it and call its registration
// exports. The default is the full variant built beside the host.
#pragma once

#include <QString>

class ComponentLibrary
{
public:
    // build/lib/92/libpevrolog92.so, found from the host's own folder.
    static QString defaultPath();

    // Calls DllRegisterServer (or DllUnregisterServer) of the library at `path`. On failure
    // returns false and says why in `message`.
    static bool registerServer(const QString& path, QString& message);
    static bool unregisterServer(const QString& path, QString& message);
};
