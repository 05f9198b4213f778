// VARIANT life cycle: initialise, clear (free the text, release the object, destroy the
// array it owns) and deep copy. A by-reference variant owns nothing it points at.
#include "platform/com/runtime/RuntimeInternal.h"

#include <cstring>

namespace {

// Base types a variant may carry here; any base type not listed, VT_DECIMAL or VT_RECORD among
// them, fails the check and is refused with DISP_E_BADVARTYPE by the callers.
bool isValidBaseType(VARTYPE base)
{
    switch (base) {
    case VT_EMPTY:
    case VT_NULL:
    case VT_I2:
    case VT_I4:
    case VT_R4:
    case VT_R8:
    case VT_CY:
    case VT_DATE:
    case VT_BSTR:
    case VT_DISPATCH:
    case VT_ERROR:
    case VT_BOOL:
    case VT_VARIANT:
    case VT_UNKNOWN:
    case VT_I1:
    case VT_UI1:
    case VT_UI2:
    case VT_UI4:
    case VT_I8:
    case VT_UI8:
    case VT_INT:
    case VT_UINT: return true;
    default: return false;
    }
}

bool isValidType(VARTYPE vt)
{
    // Any flag bit besides VT_ARRAY and VT_BYREF, such as VT_VECTOR, makes the type invalid.
    if (vt & ~(VT_TYPEMASK | VT_ARRAY | VT_BYREF))
        return false;
    const VARTYPE base = vt & VT_TYPEMASK;
    if (!isValidBaseType(base))
        return false;
    // A plain variant holds a value, never another variant; Empty and Null have no arrays.
    if (base == VT_VARIANT && !(vt & (VT_BYREF | VT_ARRAY)))
        return false;
    if ((base == VT_EMPTY || base == VT_NULL) && (vt & (VT_BYREF | VT_ARRAY)))
        return false;
    return true;
}

} // namespace

void VariantInit(VARIANTARG* pvarg)
{
    if (!pvarg)
        return;
    // Only the type and reserved words are reset; the value union keeps whatever bytes it held,
    // which is harmless because an empty variant reads none of them.
    pvarg->vt = VT_EMPTY;
    pvarg->wReserved1 = pvarg->wReserved2 = pvarg->wReserved3 = 0;
}

HRESULT VariantClear(VARIANTARG* pvarg)
{
    if (!pvarg)
        return E_INVALIDARG;
    // An unknown type is refused before anything is freed, so the variant is left exactly as it
    // was.
    if (!isValidType(pvarg->vt))
        return DISP_E_BADVARTYPE;
    if (!(pvarg->vt & VT_BYREF)) {
        if (pvarg->vt & VT_ARRAY) {
            // On failure the function returns before the reset below, so the variant still names
            // the array it could not destroy.
            const HRESULT hr = SafeArrayDestroy(pvarg->parray);
            if (FAILED(hr))
                return hr;
        } else if (pvarg->vt == VT_BSTR) {
            SysFreeString(pvarg->bstrVal);
        } else if (pvarg->vt == VT_DISPATCH || pvarg->vt == VT_UNKNOWN) {
            if (pvarg->punkVal)
                pvarg->punkVal->Release();
        }
    }
    pvarg->vt = VT_EMPTY;
    // Zeroes the first eight bytes of the value, so a cleared variant reads as zero through any
    // numeric member.
    pvarg->llVal = 0;
    return S_OK;
}

HRESULT VariantCopy(VARIANTARG* pvargDest, const VARIANTARG* pvargSrc)
{
    if (!pvargDest || !pvargSrc)
        return E_INVALIDARG;
    // Copying a variant onto itself leaves it as it is, with nothing duplicated or released.
    if (pvargDest == pvargSrc)
        return S_OK;
    if (!isValidType(pvargSrc->vt))
        return DISP_E_BADVARTYPE;
    VARIANT copy;
    // A bitwise copy first; the branches below then give the copy its own string, array or
    // reference, so it owns what the source owns.
    std::memcpy(&copy, pvargSrc, sizeof copy);
    if (!(copy.vt & VT_BYREF)) {
        if (copy.vt & VT_ARRAY) {
            const HRESULT hr = comrt::copySafeArray(pvargSrc->parray, &copy.parray);
            if (FAILED(hr))
                return hr;
        } else if (copy.vt == VT_BSTR && copy.bstrVal) {
            // Duplicated with its explicit length, so embedded null characters survive; a null
            // string stays null.
            copy.bstrVal = SysAllocStringLen(copy.bstrVal, SysStringLen(copy.bstrVal));
            if (!copy.bstrVal)
                return E_OUTOFMEMORY;
        } else if ((copy.vt == VT_DISPATCH || copy.vt == VT_UNKNOWN) && copy.punkVal) {
            // The extra reference is the one that clearing the copy, or later the destination,
            // releases.
            copy.punkVal->AddRef();
        }
    }
    // The destination is cleared only once the copy is complete, so a failed duplication leaves it
    // untouched; if clearing it fails, the duplicate is freed and the error returned.
    const HRESULT hr = VariantClear(pvargDest);
    if (FAILED(hr)) {
        VariantClear(&copy);
        return hr;
    }
    // Ownership passes bitwise from the local copy, which is therefore not cleared.
    std::memcpy(pvargDest, &copy, sizeof copy);
    return S_OK;
}
