// Conversion between the library's values (QVariant) and VARIANT: Empty = invalid QVariant,
// Null = nullptr, Integer = qint16, Long = int, Single = float, Double = double,
// Date = QDateTime (wall clock), String = QString, Boolean = bool, Byte = uchar,
// byte array = QByteArray, text array = QStringList, object = DispatchPtr.
#pragma once

#include "platform/com/DispatchPtr.h"
#include "platform/com/runtime/Com.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

// Writes `value` into `out`, which must hold nothing (VariantInit or VariantClear).
// A type with no automation counterpart is DISP_E_BADVARTYPE.
HRESULT toComVariant(const QVariant& value, VARIANT* out);
// Reads a variant, following a by-reference one. An error value or an unknown type is
// DISP_E_TYPEMISMATCH or DISP_E_BADVARTYPE.
HRESULT fromComVariant(const VARIANT& value, QVariant& out);

// Dates: days since 30 December 1899 and back. An invalid QDateTime reads as day 0;
// a day number out of range gives an invalid QDateTime.
double toOleDate(const QDateTime& date);
QDateTime fromOleDate(double value);

// Text: a new BSTR (the caller frees it), and a BSTR read without its terminating NUL.
BSTR toBstr(const QString& text);
QString fromBstr(BSTR text);

// A VARIANT that frees what it holds when it goes out of scope.
class ScopedVariant
{
public:
    ScopedVariant() { VariantInit(&mValue); }
    ~ScopedVariant() { VariantClear(&mValue); }
    ScopedVariant(const ScopedVariant&) = delete;
    ScopedVariant& operator=(const ScopedVariant&) = delete;

    VARIANT* get() { return &mValue; }
    const VARIANT& operator*() const { return mValue; }
    const VARIANT* operator->() const { return &mValue; }

private:
    VARIANT mValue;
};
