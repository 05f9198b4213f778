// Calls one of a built library's exported functions the way a setup program does: load the
// library, call the function, unload it.
#pragma once

#include "platform/com/runtime/Com.h"

#include <QFile>
#include <QString>

#include <dlfcn.h>

inline HRESULT callExport(const QString& path, const char* name)
{
    void* library = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return E_FAIL;
    auto function = reinterpret_cast<HRESULT (*)()>(dlsym(library, name));
    const HRESULT hr = function ? function() : E_FAIL;
    dlclose(library);
    return hr;
}
