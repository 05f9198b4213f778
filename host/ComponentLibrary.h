// A component library file as the host handles it: load it, call one of its registration
// exports, and say in words what happened. The default is the full build beside the host.
#pragma once

#include <QString>

class ComponentLibrary
{
public:
    // What a registration did, or what failed and why; `done` only when the export succeeded.
    struct Outcome
    {
        bool done = false;
        QString text;
    };

    // build/lib/92/libpevrolog92.so, found from the host's own folder.
    static QString defaultPath();

    // Calls DllRegisterServer of the library at `path`, and says how many classes it
    // registered, which other library it replaces for them and which classes of the same
    // library stay registered to another build.
    static Outcome registerServer(const QString& path);
    // Calls DllUnregisterServer; a library the registry does not name is not done. Says how
    // many classes it removed and which classes of the same library stay with another build.
    // A library file that no longer exists has its classes removed by its path.
    static Outcome unregisterServer(const QString& path);
};
