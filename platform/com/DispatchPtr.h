// DispatchPtr: an automation object held inside a QVariant (what the library's values
// carry for VT_DISPATCH). It holds one reference; a null DispatchPtr is Nothing.
#pragma once

#include "platform/com/runtime/ComPtr.h"

#include <QMetaType>
#include <QVariant>

using DispatchPtr = ComPtr<IDispatch>;
Q_DECLARE_METATYPE(DispatchPtr)

// True when the value carries an object reference (Nothing included).
inline bool holdsObject(const QVariant& value)
{
    return value.metaType() == QMetaType::fromType<DispatchPtr>();
}
