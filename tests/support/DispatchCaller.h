// Test helper: calls an IDispatch member by name the way a host does (GetIDsOfNames, then
// Invoke with the arguments last-first), keeping the result, the exception and the index
// of a failing argument for the test to check.
#pragma once

#include "platform/com/runtime/Com.h"

#include <QString>
#include <initializer_list>
#include <vector>

// A variant of type vt with a zero value.
VARIANT variantOf(VARTYPE vt);
VARIANT intArg(LONG value);
VARIANT shortArg(SHORT value);
VARIANT byteArg(BYTE value);
VARIANT floatArg(float value);
VARIANT doubleArg(double value);
VARIANT dateArg(DATE value);
VARIANT boolArg(bool value);
// The caller frees the text (VariantClear) unless the arguments are handed to a DispatchCaller.
VARIANT textArg(const QString& text);
VARIANT nullArg();
VARIANT emptyArg();
// The marker of an argument left out.
VARIANT missingArg();
VARIANT byRef(VARTYPE vt, void* target);

class DispatchCaller
{
public:
    explicit DispatchCaller(IDispatch* object) : mObject(object) {}
    ~DispatchCaller();

    DISPID idOf(const QString& name) const;
    // Calls `name` with the arguments in natural order; owns and clears them afterwards.
    HRESULT call(const QString& name, WORD flags, std::initializer_list<VARIANT> arguments = {});
    HRESULT get(const QString& name, std::initializer_list<VARIANT> arguments = {})
    {
        return call(name, DISPATCH_PROPERTYGET, arguments);
    }
    HRESULT put(const QString& name, VARIANT value) { return call(name, DISPATCH_PROPERTYPUT, {value}); }

    const VARIANT& result() const { return mResult; }
    const EXCEPINFO& exception() const { return mException; }
    UINT failedArgument() const { return mFailedArgument; }
    QString resultText() const;

private:
    void clear();

    IDispatch* mObject;
    VARIANT mResult = {};
    EXCEPINFO mException = {};
    UINT mFailedArgument = 0;
};
