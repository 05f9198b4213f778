// Reading the non-scalar argument types from variants.
#include "platform/com/ComValue.h"

HRESULT changeVariantType(const VARIANT& in, VARTYPE vt, VARIANT& out)
{
    // Booleans read as text are "True" and "False", as the original runtime writes them.
    return VariantChangeType(&out, &in, VARIANT_ALPHABOOL, vt);
}

HRESULT ComValue<QDateTime>::read(const VARIANT& in, QDateTime& out)
{
    ScopedVariant v;
    const HRESULT hr = changeVariantType(in, VT_DATE, *v.get());
    if (FAILED(hr))
        return hr;
    out = fromOleDate(v->date);
    return out.isValid() ? S_OK : DISP_E_OVERFLOW;
}

HRESULT ComValue<QDateTime>::write(const QDateTime& value, VARIANT* out)
{
    VariantInit(out);
    out->vt = VT_DATE;
    out->date = toOleDate(value);
    return S_OK;
}

HRESULT ComValue<QByteArray>::read(const VARIANT& in, QByteArray& out)
{
    const VARTYPE vt = in.vt == (VT_BYREF | VT_VARIANT) && in.pvarVal ? in.pvarVal->vt : in.vt & ~VT_BYREF;
    if (vt != (VT_ARRAY | VT_UI1))
        return DISP_E_TYPEMISMATCH;
    QVariant value;
    const HRESULT hr = fromComVariant(in, value);
    if (SUCCEEDED(hr))
        out = value.toByteArray();
    return hr;
}

HRESULT ComValue<QStringList>::read(const VARIANT& in, QStringList& out)
{
    const VARTYPE vt = in.vt == (VT_BYREF | VT_VARIANT) && in.pvarVal ? in.pvarVal->vt : in.vt & ~VT_BYREF;
    if (vt != (VT_ARRAY | VT_BSTR))
        return DISP_E_TYPEMISMATCH;
    QVariant value;
    const HRESULT hr = fromComVariant(in, value);
    if (SUCCEEDED(hr))
        out = value.toStringList();
    return hr;
}

HRESULT ComValue<DispatchPtr>::read(const VARIANT& in, DispatchPtr& out)
{
    ScopedVariant v;
    const HRESULT hr = changeVariantType(in, VT_DISPATCH, *v.get());
    if (SUCCEEDED(hr))
        out = DispatchPtr(v->pdispVal);
    return hr;
}
