// QVariant <-> VARIANT for the values the library exchanges with its hosts.
#include "platform/com/VariantConversion.h"

#include "platform/com/runtime/OleDate.h"

#include <cstring>
#include <limits>

namespace {

HRESULT writeInteger(qint64 value, VARIANT* out)
{
    if (value >= std::numeric_limits<qint32>::min() && value <= std::numeric_limits<qint32>::max()) {
        out->vt = VT_I4;
        out->lVal = LONG(value);
    } else {
        out->vt = VT_R8;
        out->dblVal = double(value);
    }
    return S_OK;
}

SAFEARRAY* byteArray(const QByteArray& bytes)
{
    SAFEARRAY* array = SafeArrayCreateVector(VT_UI1, 0, ULONG(bytes.size()));
    if (array && !bytes.isEmpty())
        std::memcpy(array->pvData, bytes.constData(), size_t(bytes.size()));
    return array;
}

SAFEARRAY* textArray(const QStringList& texts)
{
    SAFEARRAY* array = SafeArrayCreateVector(VT_BSTR, 0, ULONG(texts.size()));
    if (!array)
        return nullptr;
    auto* items = static_cast<BSTR*>(array->pvData);
    for (qsizetype i = 0; i < texts.size(); ++i) {
        items[i] = toBstr(texts[i]);
        if (!items[i]) {
            SafeArrayDestroy(array);
            return nullptr;
        }
    }
    return array;
}

qsizetype elementCount(const SAFEARRAY* array)
{
    return array ? qsizetype(array->rgsabound[0].cElements) : 0;
}

HRESULT readArray(VARTYPE vt, const SAFEARRAY* array, QVariant& out)
{
    if (array && array->cDims != 1)
        return DISP_E_TYPEMISMATCH;
    if (vt == (VT_ARRAY | VT_UI1)) {
        const qsizetype n = elementCount(array);
        out = n ? QByteArray(static_cast<const char*>(array->pvData), n) : QByteArray();
        return S_OK;
    }
    if (vt == (VT_ARRAY | VT_BSTR)) {
        QStringList texts;
        for (qsizetype i = 0; i < elementCount(array); ++i)
            texts << fromBstr(static_cast<BSTR*>(array->pvData)[i]);
        out = texts;
        return S_OK;
    }
    return DISP_E_TYPEMISMATCH;
}

} // namespace

BSTR toBstr(const QString& text)
{
    return SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.utf16()), UINT(text.size()));
}

QString fromBstr(BSTR text)
{
    return text ? QString::fromUtf16(text, SysStringLen(text)) : QString();
}

double toOleDate(const QDateTime& date)
{
    return date.isValid() ? OleDate::fromDateTime(date.date(), date.time()) : 0.0;
}

QDateTime fromOleDate(double value)
{
    const auto dt = OleDate::toDateTime(value);
    return dt ? QDateTime(dt->first, dt->second) : QDateTime();
}

HRESULT toComVariant(const QVariant& value, VARIANT* out)
{
    if (!out)
        return E_POINTER;
    VariantInit(out);
    if (!value.isValid())
        return S_OK;
    switch (value.typeId()) {
    case QMetaType::Nullptr: out->vt = VT_NULL; return S_OK;
    case QMetaType::Bool:
        out->vt = VT_BOOL;
        out->boolVal = value.toBool() ? VARIANT_TRUE : VARIANT_FALSE;
        return S_OK;
    case QMetaType::Short:
        out->vt = VT_I2;
        out->iVal = value.value<qint16>();
        return S_OK;
    case QMetaType::UChar:
        out->vt = VT_UI1;
        out->bVal = value.value<uchar>();
        return S_OK;
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULong: return writeInteger(value.toLongLong(), out);
    case QMetaType::ULongLong:
        if (value.toULongLong() > quint64(std::numeric_limits<qint64>::max())) {
            out->vt = VT_R8;
            out->dblVal = double(value.toULongLong());
            return S_OK;
        }
        return writeInteger(value.toLongLong(), out);
    case QMetaType::Float:
        out->vt = VT_R4;
        out->fltVal = value.toFloat();
        return S_OK;
    case QMetaType::Double:
        out->vt = VT_R8;
        out->dblVal = value.toDouble();
        return S_OK;
    case QMetaType::QDateTime:
    case QMetaType::QDate: {
        const QDateTime date = value.toDateTime();
        if (!date.isValid())
            return DISP_E_TYPEMISMATCH;
        out->vt = VT_DATE;
        out->date = toOleDate(date);
        return S_OK;
    }
    case QMetaType::QString:
        out->bstrVal = toBstr(value.toString());
        if (!out->bstrVal)
            return E_OUTOFMEMORY;
        out->vt = VT_BSTR;
        return S_OK;
    case QMetaType::QByteArray:
        out->parray = byteArray(value.toByteArray());
        if (!out->parray)
            return E_OUTOFMEMORY;
        out->vt = VT_ARRAY | VT_UI1;
        return S_OK;
    case QMetaType::QStringList:
        out->parray = textArray(value.toStringList());
        if (!out->parray)
            return E_OUTOFMEMORY;
        out->vt = VT_ARRAY | VT_BSTR;
        return S_OK;
    default: break;
    }
    if (holdsObject(value)) {
        DispatchPtr object = value.value<DispatchPtr>();
        out->vt = VT_DISPATCH;
        out->pdispVal = object.detach();
        return S_OK;
    }
    return DISP_E_BADVARTYPE;
}

HRESULT fromComVariant(const VARIANT& value, QVariant& out)
{
    if (value.vt == (VT_BYREF | VT_VARIANT)) {
        if (!value.pvarVal)
            return E_INVALIDARG;
        if (value.pvarVal->vt & VT_BYREF)
            return DISP_E_BADVARTYPE;
        return fromComVariant(*value.pvarVal, out);
    }
    if (value.vt & VT_BYREF) {
        // Changing to its own type reads the value behind the reference.
        ScopedVariant plain;
        const HRESULT hr = VariantChangeType(plain.get(), &value, 0, value.vt & ~VT_BYREF);
        if (FAILED(hr))
            return hr;
        return fromComVariant(*plain, out);
    }
    const VARIANT& v = value;
    if (v.vt & VT_ARRAY)
        return readArray(v.vt, v.parray, out);
    switch (v.vt) {
    case VT_EMPTY: out = QVariant(); return S_OK;
    case VT_NULL: out = QVariant::fromValue(nullptr); return S_OK;
    case VT_BOOL: out = bool(v.boolVal); return S_OK;
    case VT_UI1: out = QVariant::fromValue<uchar>(v.bVal); return S_OK;
    case VT_I2: out = QVariant::fromValue<qint16>(v.iVal); return S_OK;
    case VT_I4:
    case VT_INT: out = int(v.lVal); return S_OK;
    case VT_R4: out = v.fltVal; return S_OK;
    case VT_R8: out = v.dblVal; return S_OK;
    case VT_DATE: {
        const QDateTime date = fromOleDate(v.date);
        if (!date.isValid())
            return DISP_E_OVERFLOW;
        out = date;
        return S_OK;
    }
    case VT_BSTR: out = fromBstr(v.bstrVal); return S_OK;
    case VT_DISPATCH: out = QVariant::fromValue(DispatchPtr(v.pdispVal)); return S_OK;
    case VT_UNKNOWN: {
        DispatchPtr object;
        if (v.punkVal && FAILED(v.punkVal->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(object.put()))))
            return DISP_E_TYPEMISMATCH;
        out = QVariant::fromValue(object);
        return S_OK;
    }
    case VT_ERROR: return DISP_E_TYPEMISMATCH;
    default: {
        // The other whole-number types arrive as Long.
        ScopedVariant asLong;
        if (FAILED(VariantChangeType(asLong.get(), &v, 0, VT_I4)))
            return DISP_E_BADVARTYPE;
        out = int(asLong->lVal);
        return S_OK;
    }
    }
}
