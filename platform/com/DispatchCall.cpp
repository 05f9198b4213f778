// Argument access, defaults and by-reference write-back for one dispatched call.
#include "platform/com/DispatchCall.h"

#include <cstring>

DispatchCall::DispatchCall(const DISPPARAMS& params, VARIANT* result, int parameterCount,
                           const QList<QVariant>& defaults)
    : mParams(params), mResult(result), mParameterCount(parameterCount), mDefaults(defaults)
{}

HRESULT DispatchCall::checkCount() const
{
    const int given = int(mParams.cArgs);
    const int required = mParameterCount - int(mDefaults.size());
    return given > mParameterCount || given < required ? DISP_E_BADPARAMCOUNT : S_OK;
}

VARIANT* DispatchCall::argument(int i) const
{
    if (i < 0 || i >= int(mParams.cArgs))
        return nullptr;
    VARIANT* v = &mParams.rgvarg[mParams.cArgs - 1 - UINT(i)];
    if (v->vt == VT_ERROR && v->scode == DISP_E_PARAMNOTFOUND)
        return nullptr;
    return v;
}

HRESULT DispatchCall::defaultValue(int i, VARIANT* out) const
{
    const int firstOptional = mParameterCount - int(mDefaults.size());
    if (i < firstOptional)
        return DISP_E_PARAMNOTOPTIONAL;
    return toComVariant(mDefaults[i - firstOptional], out);
}

HRESULT DispatchCall::failAt(int i, HRESULT hr)
{
    if (FAILED(hr) && i < int(mParams.cArgs))
        mFailedArgument = mParams.cArgs - 1 - UINT(i);
    return hr;
}

HRESULT DispatchCall::storeByReference(VARIANT& target, VARIANT& value)
{
    if (!target.byref)
        return E_INVALIDARG;
    const VARTYPE vt = target.vt & ~VT_BYREF;
    if (vt == VT_VARIANT) {
        const HRESULT hr = VariantClear(target.pvarVal);
        if (FAILED(hr))
            return hr;
        std::memcpy(target.pvarVal, &value, sizeof value);
        VariantInit(&value);
        return S_OK;
    }
    ScopedVariant converted;
    HRESULT hr = value.vt == vt ? VariantCopy(converted.get(), &value) : changeVariantType(value, vt, *converted.get());
    if (FAILED(hr))
        return hr;
    VARIANT& v = *converted.get();
    if (vt & VT_ARRAY) {
        hr = SafeArrayDestroy(*target.pparray);
        if (FAILED(hr))
            return hr;
        *target.pparray = v.parray;
    } else {
        switch (vt) {
        case VT_BSTR:
            SysFreeString(*target.pbstrVal);
            *target.pbstrVal = v.bstrVal;
            break;
        case VT_DISPATCH:
        case VT_UNKNOWN:
            if (*target.ppunkVal)
                (*target.ppunkVal)->Release();
            *target.ppunkVal = v.punkVal;
            break;
        case VT_UI1: *target.pbVal = v.bVal; break;
        case VT_I2:
        case VT_BOOL: *target.piVal = v.iVal; break;
        case VT_I4:
        case VT_R4:
        case VT_ERROR: *target.plVal = v.lVal; break;
        case VT_R8:
        case VT_DATE: *target.pdblVal = v.dblVal; break;
        default: return DISP_E_BADVARTYPE;
        }
    }
    // The caller's variable now owns what `converted` held.
    VariantInit(&v);
    return S_OK;
}
