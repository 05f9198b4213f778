// Calls on an object by member name: the runtime's late-bound calls (the library
// closing "whatever it was given" by name, the host driving the library's classes).
// Failures are ComErrors with the runtime's numbers: 91 for Nothing, 438 for a member the
// object lacks, 450 for a wrong argument count, 13 for a type mismatch, 449 for a missing
// argument, 6 for an overflow; an error the member raised arrives as it was raised.
#pragma once

#include "platform/com/DispatchPtr.h"
#include "platform/com/runtime/Com.h"

#include <QVariantList>

QVariant callByName(IDispatch* object, const QString& name, WORD flags, const QVariantList& arguments = {});

inline QVariant callMethod(IDispatch* object, const QString& name, const QVariantList& arguments = {})
{
    return callByName(object, name, DISPATCH_METHOD | DISPATCH_PROPERTYGET, arguments);
}
inline QVariant getProperty(IDispatch* object, const QString& name)
{
    return callByName(object, name, DISPATCH_PROPERTYGET);
}
inline void setProperty(IDispatch* object, const QString& name, const QVariant& value)
{
    callByName(object, name, holdsObject(value) ? DISPATCH_PROPERTYPUTREF : DISPATCH_PROPERTYPUT, {value});
}

// The runtime's CreateObject: a new object of the class that the class registry lists under
// `progId`. A class that is not registered, or whose library cannot make it, is error 429.
DispatchPtr createObject(const QString& progId);
