// The host-style call helper of the tests.
#include "tests/support/DispatchCaller.h"

// Zeroes the whole 8-byte value union first, so setting a narrower member such as lVal leaves no
// stray bytes in the rest.
VARIANT variantOf(VARTYPE vt)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = vt;
    v.llVal = 0;
    return v;
}

VARIANT intArg(LONG value)
{
    VARIANT v = variantOf(VT_I4);
    v.lVal = value;
    return v;
}
VARIANT shortArg(SHORT value)
{
    VARIANT v = variantOf(VT_I2);
    v.iVal = value;
    return v;
}
VARIANT byteArg(BYTE value)
{
    VARIANT v = variantOf(VT_UI1);
    v.bVal = value;
    return v;
}
VARIANT floatArg(float value)
{
    VARIANT v = variantOf(VT_R4);
    v.fltVal = value;
    return v;
}
VARIANT doubleArg(double value)
{
    VARIANT v = variantOf(VT_R8);
    v.dblVal = value;
    return v;
}
VARIANT dateArg(DATE value)
{
    VARIANT v = variantOf(VT_DATE);
    v.date = value;
    return v;
}
VARIANT boolArg(bool value)
{
    VARIANT v = variantOf(VT_BOOL);
    v.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    return v;
}
VARIANT nullArg()
{
    return variantOf(VT_NULL);
}
VARIANT emptyArg()
{
    return variantOf(VT_EMPTY);
}
// An optional argument left out is passed as VT_ERROR carrying DISP_E_PARAMNOTFOUND, as IDispatch
// callers do.
VARIANT missingArg()
{
    VARIANT v = variantOf(VT_ERROR);
    v.scode = DISP_E_PARAMNOTFOUND;
    return v;
}
// The variant only points at target; clearing it after the call leaves target alone.
VARIANT byRef(VARTYPE vt, void* target)
{
    VARIANT v = variantOf(VT_BYREF | vt);
    v.byref = target;
    return v;
}

VARIANT textArg(const QString& text)
{
    VARIANT v = variantOf(VT_BSTR);
    // Passing the length keeps embedded null characters; the call that receives this argument
    // frees the BSTR.
    v.bstrVal = SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.utf16()), UINT(text.size()));
    return v;
}

DispatchCaller::~DispatchCaller()
{
    clear();
}

DISPID DispatchCaller::idOf(const QString& name) const
{
    std::u16string text(reinterpret_cast<const char16_t*>(name.utf16()), size_t(name.size()));
    LPOLESTR names[] = {text.data()};
    DISPID id = DISPID_UNKNOWN;
    // The HRESULT is ignored: a failed lookup leaves id at DISPID_UNKNOWN, which call reports as
    // DISP_E_UNKNOWNNAME.
    mObject->GetIDsOfNames(IID_NULL, names, 1, 0, &id);
    return id;
}

HRESULT DispatchCaller::call(const QString& name, WORD flags, std::initializer_list<VARIANT> arguments)
{
    clear();
    std::vector<VARIANT> args(arguments.begin(), arguments.end());
    // Invoke expects arguments last to first, so {a, b, c} is passed as c, b, a.
    std::vector<VARIANT> reversed(args.rbegin(), args.rend());
    DISPID put = DISPID_PROPERTYPUT;
    const bool isPut = flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF);
    // A property put must name its value argument DISPID_PROPERTYPUT.
    DISPPARAMS params = {reversed.data(), isPut ? &put : nullptr, UINT(reversed.size()), isPut ? 1u : 0u};
    const DISPID id = idOf(name);
    HRESULT hr = id == DISPID_UNKNOWN
                     ? DISP_E_UNKNOWNNAME
                     : mObject->Invoke(id, IID_NULL, 0, flags, &params, &mResult, &mException, &mFailedArgument);
    // The argument variants are cleared whether or not Invoke succeeded, so call owns them.
    for (VARIANT& v : reversed)
        VariantClear(&v);
    return hr;
}

QString DispatchCaller::resultText() const
{
    // Gives an empty string for any other result type, without converting it.
    return mResult.vt == VT_BSTR ? QString::fromUtf16(mResult.bstrVal, SysStringLen(mResult.bstrVal)) : QString();
}

void DispatchCaller::clear()
{
    VariantClear(&mResult);
    SysFreeString(mException.bstrSource);
    SysFreeString(mException.bstrDescription);
    SysFreeString(mException.bstrHelpFile);
    // Zeroing after freeing lets the destructor's clear run again without a double free.
    mException = {};
    mFailedArgument = 0;
}
