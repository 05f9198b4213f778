// ClassEntry: one row of a component library's class table: programmatic id, class id,
// creatable or global, how to make an object, and the interface ids of the build.
#pragma once

#include "platform/com/DispatchObject.h"

enum class Instancing { Creatable, Global };

struct ClassEntry
{
    const char* progId;
    CLSID clsid;
    Instancing instancing;
    ComPtr<DispatchObject> (*create)();
    DispatchTable& (*table)();
    IID interfaceId;
    IID eventInterfaceId;

    // The row of class T (a DispatchObject with a static table() and a default constructor).
    template<class T>
    static ClassEntry of(const char* progId, const CLSID& clsid, Instancing instancing, const IID& interfaceId,
                         const IID& eventInterfaceId = GUID_NULL)
    {
        return {progId,    clsid,       instancing,      [] { return ComPtr<DispatchObject>(ComPtr<T>::make()); },
                &T::table, interfaceId, eventInterfaceId};
    }
};
