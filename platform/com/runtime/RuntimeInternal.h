// Helpers shared by the runtime's own source files; none of them leaves libcomrt.so.
#pragma once

#include "platform/com/runtime/ComApi.h"

#include <QString>

namespace comrt {

// The element type an array was created with (VT_EMPTY when it carries none).
VARTYPE safeArrayType(const SAFEARRAY* psa);
// A deep copy: texts duplicated, interfaces referenced again, variants copied.
HRESULT copySafeArray(const SAFEARRAY* psa, SAFEARRAY** ppsaOut);

inline QString fromOle(const OLECHAR* s)
{
    return s ? QString::fromUtf16(s) : QString();
}
inline QString fromBstr(BSTR s)
{
    return QString::fromUtf16(s, SysStringLen(s));
}
inline BSTR toBstr(const QString& s)
{
    return SysAllocStringLen(reinterpret_cast<const OLECHAR*>(s.utf16()), UINT(s.size()));
}

// Records an error object for the calling thread, so a failed call explains itself.
void setRuntimeError(const QString& source, const QString& description);

} // namespace comrt
