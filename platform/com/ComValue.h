// ComValue<T>: how a member's argument or result of C++ type T is read from and written
// to a VARIANT. Reading converts as the runtime does (VariantChangeType: a Single 2.5
// for a Long is 2, "12" is 12, "abc" a type mismatch, True as text "True").
// Supported: bool, qint16, int, uchar, float, double, QString, QDateTime, QVariant,
// QByteArray, QStringList, DispatchPtr and ComPtr<C> of the library's own classes.
#pragma once

#include "platform/com/VariantConversion.h"

#include <QByteArray>
#include <QStringList>

// Reads a variant as the scalar type vt and leaves the result in `out`.
HRESULT changeVariantType(const VARIANT& in, VARTYPE vt, VARIANT& out);

template<class T>
struct ComValue;

template<class T, VARTYPE Vt>
struct ComScalar
{
    static HRESULT read(const VARIANT& in, T& out)
    {
        ScopedVariant v;
        const HRESULT hr = changeVariantType(in, Vt, *v.get());
        if (SUCCEEDED(hr))
            out = extract(*v);
        return hr;
    }
    static HRESULT write(const T& value, VARIANT* out) { return toComVariant(QVariant::fromValue(value), out); }

private:
    static T extract(const VARIANT& v)
    {
        if constexpr (Vt == VT_BOOL)
            return v.boolVal != VARIANT_FALSE;
        else if constexpr (Vt == VT_I2)
            return v.iVal;
        else if constexpr (Vt == VT_I4)
            return v.lVal;
        else if constexpr (Vt == VT_UI1)
            return v.bVal;
        else if constexpr (Vt == VT_R4)
            return v.fltVal;
        else if constexpr (Vt == VT_R8)
            return v.dblVal;
        else
            return fromBstr(v.bstrVal);
    }
};

template<>
struct ComValue<bool> : ComScalar<bool, VT_BOOL>
{};
template<>
struct ComValue<qint16> : ComScalar<qint16, VT_I2>
{};
template<>
struct ComValue<int> : ComScalar<int, VT_I4>
{};
template<>
struct ComValue<uchar> : ComScalar<uchar, VT_UI1>
{};
template<>
struct ComValue<float> : ComScalar<float, VT_R4>
{};
template<>
struct ComValue<double> : ComScalar<double, VT_R8>
{};
template<>
struct ComValue<QString> : ComScalar<QString, VT_BSTR>
{};

template<>
struct ComValue<QDateTime>
{
    static HRESULT read(const VARIANT& in, QDateTime& out);
    static HRESULT write(const QDateTime& value, VARIANT* out);
};

template<>
struct ComValue<QVariant>
{
    static HRESULT read(const VARIANT& in, QVariant& out) { return fromComVariant(in, out); }
    static HRESULT write(const QVariant& value, VARIANT* out) { return toComVariant(value, out); }
};

template<>
struct ComValue<QByteArray>
{
    static HRESULT read(const VARIANT& in, QByteArray& out);
    static HRESULT write(const QByteArray& value, VARIANT* out) { return toComVariant(value, out); }
};

template<>
struct ComValue<QStringList>
{
    static HRESULT read(const VARIANT& in, QStringList& out);
    static HRESULT write(const QStringList& value, VARIANT* out) { return toComVariant(value, out); }
};

template<>
struct ComValue<DispatchPtr>
{
    static HRESULT read(const VARIANT& in, DispatchPtr& out);
    static HRESULT write(const DispatchPtr& value, VARIANT* out)
    {
        return toComVariant(QVariant::fromValue(value), out);
    }
};

// An object of one of the library's own classes (C derives from DispatchObject): an
// object of another class or another library is a type mismatch.
template<class C>
struct ComValue<ComPtr<C>>
{
    static HRESULT read(const VARIANT& in, ComPtr<C>& out)
    {
        DispatchPtr object;
        const HRESULT hr = ComValue<DispatchPtr>::read(in, object);
        if (FAILED(hr))
            return hr;
        out = C::template castFrom<C>(object.get());
        return object && !out ? DISP_E_TYPEMISMATCH : S_OK;
    }
    static HRESULT write(const ComPtr<C>& value, VARIANT* out)
    {
        VariantInit(out);
        out->vt = VT_DISPATCH;
        out->pdispVal = value ? static_cast<IDispatch*>(value.get()) : nullptr;
        if (out->pdispVal)
            out->pdispVal->AddRef();
        return S_OK;
    }
};
