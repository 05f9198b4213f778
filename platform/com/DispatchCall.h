// One call through IDispatch::Invoke as a member sees it: the arguments in their natural
// order (DISPPARAMS holds them last-first), the defaults of the optional ones, the result
// slot, and the by-reference arguments to write back after the member returns.
#pragma once

#include "platform/com/ComValue.h"

#include <QList>

class DispatchCall
{
public:
    // `defaults` belong to the last defaults.size() of `parameterCount` parameters.
    DispatchCall(const DISPPARAMS& params, VARIANT* result, int parameterCount, const QList<QVariant>& defaults);

    // Checks the count of arguments against the member's parameters.
    HRESULT checkCount() const;

    // Reads argument i (0 = first) into `out`; a missing optional argument takes its default.
    template<class T>
    HRESULT read(int i, T& out)
    {
        if (const VARIANT* given = argument(i))
            return failAt(i, ComValue<T>::read(*given, out));
        ScopedVariant fallback;
        HRESULT hr = defaultValue(i, fallback.get());
        if (SUCCEEDED(hr))
            hr = ComValue<T>::read(*fallback, out);
        return failAt(i, hr);
    }

    // Writes a by-reference argument back into the caller's variable, converted to its type.
    // An argument passed by value (or left out) is not written.
    template<class T>
    HRESULT writeBack(int i, const T& value)
    {
        VARIANT* given = argument(i);
        if (!given || !(given->vt & VT_BYREF))
            return S_OK;
        ScopedVariant natural;
        HRESULT hr = ComValue<T>::write(value, natural.get());
        if (SUCCEEDED(hr))
            hr = storeByReference(*given, *natural.get());
        return failAt(i, hr);
    }

    template<class T>
    HRESULT setResult(const T& value)
    {
        if (!mResult)
            return S_OK;
        VariantInit(mResult);
        return ComValue<T>::write(value, mResult);
    }

    // The index into DISPPARAMS::rgvarg of the argument that failed (for puArgErr).
    UINT failedArgument() const { return mFailedArgument; }

private:
    // The given argument i, or null when it was left out or passed as the missing marker.
    VARIANT* argument(int i) const;
    HRESULT defaultValue(int i, VARIANT* out) const;
    HRESULT failAt(int i, HRESULT hr);
    static HRESULT storeByReference(VARIANT& target, VARIANT& value);

    const DISPPARAMS& mParams;
    VARIANT* mResult;
    int mParameterCount;
    const QList<QVariant>& mDefaults;
    UINT mFailedArgument = 0;
};
