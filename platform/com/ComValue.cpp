// Reading the non-scalar argument types from variants.
#include "platform/com/ComValue.h"

namespace {

// An array argument must be an array of that very element type; nothing converts to one.
template<class T>
HRESULT readArray(const VARIANT& in, VARTYPE element, T& out)
{
    const VARTYPE vt = in.vt == (VT_BYREF | VT_VARIANT) && in.pvarVal ? in.pvarVal->vt : in.vt & ~VT_BYREF;
    if (vt != (VT_ARRAY | element))
        return DISP_E_TYPEMISMATCH;
    QVariant value;
    const HRESULT hr = fromComVariant(in, value);
    if (SUCCEEDED(hr))
        out = value.value<T>();
    return hr;
}

} // namespace

HRESULT changeVariantType(const VARIANT& in, VARTYPE vt, VARIANT& out)
{
    // Booleans read as text are "True" and "False", as the runtime writes them.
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
    return readArray(in, VT_UI1, out);
}

HRESULT ComValue<QStringList>::read(const VARIANT& in, QStringList& out)
{
    return readArray(in, VT_BSTR, out);
}

HRESULT ComValue<DispatchPtr>::read(const VARIANT& in, DispatchPtr& out)
{
    ScopedVariant v;
    const HRESULT hr = changeVariantType(in, VT_DISPATCH, *v.get());
    if (SUCCEEDED(hr))
        out = DispatchPtr(v->pdispVal);
    return hr;
}
