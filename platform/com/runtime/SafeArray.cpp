// One-dimensional SAFEARRAYs (vectors), the only arrays the library exchanges: byte
// arrays and text arrays passed by reference. The element type is kept in the four bytes
// before the descriptor, where the automation runtime keeps it (FADF_HAVEVARTYPE).
#include "platform/com/runtime/RuntimeInternal.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// The descriptor follows a 16-byte prefix whose last four bytes hold the element type.
constexpr std::size_t kPrefix = 16;

ULONG elementSize(VARTYPE vt)
{
    switch (vt) {
    case VT_UI1:
    case VT_I1: return 1;
    case VT_I2:
    case VT_UI2:
    case VT_BOOL: return 2;
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
    case VT_R4:
    case VT_ERROR: return 4;
    case VT_R8:
    case VT_DATE:
    case VT_CY:
    case VT_I8:
    case VT_UI8: return 8;
    case VT_BSTR:
    case VT_DISPATCH:
    case VT_UNKNOWN: return sizeof(void*);
    case VT_VARIANT: return sizeof(VARIANT);
    default: return 0;
    }
}

USHORT typeFeatures(VARTYPE vt)
{
    switch (vt) {
    case VT_BSTR: return FADF_BSTR;
    case VT_DISPATCH: return FADF_DISPATCH;
    case VT_UNKNOWN: return FADF_UNKNOWN;
    case VT_VARIANT: return FADF_VARIANT;
    default: return 0;
    }
}

char* blockOf(SAFEARRAY* psa)
{
    return reinterpret_cast<char*>(psa) - kPrefix;
}

// The address of element `index` of a vector, or null when the index is out of bounds.
char* elementAt(SAFEARRAY* psa, LONG index)
{
    const SAFEARRAYBOUND& b = psa->rgsabound[0];
    const long long offset = static_cast<long long>(index) - b.lLbound;
    if (offset < 0 || offset >= static_cast<long long>(b.cElements))
        return nullptr;
    return static_cast<char*>(psa->pvData) + offset * psa->cbElements;
}

void clearElements(SAFEARRAY* psa)
{
    const ULONG n = psa->rgsabound[0].cElements;
    char* data = static_cast<char*>(psa->pvData);
    for (ULONG i = 0; i < n; ++i) {
        void* element = data + std::size_t(i) * psa->cbElements;
        if (psa->fFeatures & FADF_BSTR) {
            SysFreeString(*static_cast<BSTR*>(element));
        } else if (psa->fFeatures & (FADF_DISPATCH | FADF_UNKNOWN)) {
            if (IUnknown* p = *static_cast<IUnknown**>(element))
                p->Release();
        } else if (psa->fFeatures & FADF_VARIANT) {
            VariantClear(static_cast<VARIANT*>(element));
        }
    }
}

bool isVector(const SAFEARRAY* psa)
{
    return psa && psa->cDims == 1;
}

// The element a vector's index names.
HRESULT locate(SAFEARRAY* psa, const LONG* rgIndices, char*& element)
{
    if (!isVector(psa) || !rgIndices)
        return E_INVALIDARG;
    element = elementAt(psa, rgIndices[0]);
    return element ? S_OK : DISP_E_BADINDEX;
}

// The bounds of dimension nDim (counted from 1; they are stored last dimension first).
HRESULT boundOf(const SAFEARRAY* psa, UINT nDim, const LONG* out, const SAFEARRAYBOUND*& bound)
{
    if (!psa || !out)
        return E_INVALIDARG;
    if (nDim < 1 || nDim > psa->cDims)
        return DISP_E_BADINDEX;
    bound = &psa->rgsabound[psa->cDims - nDim];
    return S_OK;
}

} // namespace

namespace comrt {

VARTYPE safeArrayType(const SAFEARRAY* psa)
{
    if (!psa || !(psa->fFeatures & FADF_HAVEVARTYPE))
        return VT_EMPTY;
    VARTYPE vt;
    std::memcpy(&vt, reinterpret_cast<const char*>(psa) - 4, sizeof vt);
    return vt;
}

HRESULT copySafeArray(const SAFEARRAY* psa, SAFEARRAY** ppsaOut)
{
    if (!ppsaOut)
        return E_INVALIDARG;
    *ppsaOut = nullptr;
    if (!psa)
        return S_OK;
    if (!isVector(psa))
        return E_INVALIDARG;
    const VARTYPE vt = safeArrayType(psa);
    SAFEARRAY* copy = SafeArrayCreateVector(vt, psa->rgsabound[0].lLbound, psa->rgsabound[0].cElements);
    if (!copy)
        return vt == VT_EMPTY ? E_INVALIDARG : E_OUTOFMEMORY;
    const ULONG n = psa->rgsabound[0].cElements;
    const char* from = static_cast<const char*>(psa->pvData);
    char* to = static_cast<char*>(copy->pvData);
    for (ULONG i = 0; i < n; ++i) {
        const std::size_t offset = std::size_t(i) * psa->cbElements;
        if (vt == VT_BSTR) {
            BSTR s = *reinterpret_cast<const BSTR*>(from + offset);
            *reinterpret_cast<BSTR*>(to + offset) = s ? SysAllocStringLen(s, SysStringLen(s)) : nullptr;
        } else if (vt == VT_DISPATCH || vt == VT_UNKNOWN) {
            IUnknown* p = *reinterpret_cast<IUnknown* const*>(from + offset);
            if (p)
                p->AddRef();
            *reinterpret_cast<IUnknown**>(to + offset) = p;
        } else if (vt == VT_VARIANT) {
            const HRESULT hr = VariantCopy(reinterpret_cast<VARIANT*>(to + offset),
                                           reinterpret_cast<const VARIANT*>(from + offset));
            if (FAILED(hr)) {
                SafeArrayDestroy(copy);
                return hr;
            }
        } else {
            std::memcpy(to + offset, from + offset, psa->cbElements);
        }
    }
    *ppsaOut = copy;
    return S_OK;
}

} // namespace comrt

SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lLbound, ULONG cElements)
{
    const ULONG size = elementSize(vt);
    if (size == 0)
        return nullptr;
    // Keeps the upper bound representable and the byte count sane.
    if (cElements > 0x7FFFFFFFu / size || static_cast<long long>(lLbound) + cElements - 1 > 0x7FFFFFFF)
        return nullptr;
    char* block = static_cast<char*>(std::calloc(1, kPrefix + sizeof(SAFEARRAY)));
    if (!block)
        return nullptr;
    void* data = std::calloc(cElements ? cElements : 1, size);
    if (!data) {
        std::free(block);
        return nullptr;
    }
    std::memcpy(block + kPrefix - 4, &vt, sizeof vt);
    auto* psa = reinterpret_cast<SAFEARRAY*>(block + kPrefix);
    psa->cDims = 1;
    psa->fFeatures = FADF_HAVEVARTYPE | typeFeatures(vt);
    psa->cbElements = size;
    psa->cLocks = 0;
    psa->pvData = data;
    psa->rgsabound[0].cElements = cElements;
    psa->rgsabound[0].lLbound = lLbound;
    return psa;
}

HRESULT SafeArrayDestroy(SAFEARRAY* psa)
{
    if (!psa)
        return S_OK;
    if (!isVector(psa))
        return E_INVALIDARG;
    if (psa->cLocks > 0)
        return DISP_E_ARRAYISLOCKED;
    clearElements(psa);
    std::free(psa->pvData);
    std::free(blockOf(psa));
    return S_OK;
}

HRESULT SafeArrayGetLBound(SAFEARRAY* psa, UINT nDim, LONG* plLbound)
{
    const SAFEARRAYBOUND* bound = nullptr;
    const HRESULT hr = boundOf(psa, nDim, plLbound, bound);
    if (SUCCEEDED(hr))
        *plLbound = bound->lLbound;
    return hr;
}

HRESULT SafeArrayGetUBound(SAFEARRAY* psa, UINT nDim, LONG* plUbound)
{
    const SAFEARRAYBOUND* bound = nullptr;
    const HRESULT hr = boundOf(psa, nDim, plUbound, bound);
    if (SUCCEEDED(hr))
        *plUbound = static_cast<LONG>(static_cast<long long>(bound->lLbound) + bound->cElements - 1);
    return hr;
}

HRESULT SafeArrayAccessData(SAFEARRAY* psa, void** ppvData)
{
    if (!psa || !ppvData)
        return E_INVALIDARG;
    ++psa->cLocks;
    *ppvData = psa->pvData;
    return S_OK;
}

HRESULT SafeArrayUnaccessData(SAFEARRAY* psa)
{
    if (!psa)
        return E_INVALIDARG;
    if (psa->cLocks == 0)
        return E_UNEXPECTED;
    --psa->cLocks;
    return S_OK;
}

HRESULT SafeArrayGetElement(SAFEARRAY* psa, LONG* rgIndices, void* pv)
{
    char* element = nullptr;
    const HRESULT hr = pv ? locate(psa, rgIndices, element) : E_INVALIDARG;
    if (FAILED(hr))
        return hr;
    if (psa->fFeatures & FADF_BSTR) {
        BSTR s = *reinterpret_cast<BSTR*>(element);
        BSTR copy = s ? SysAllocStringLen(s, SysStringLen(s)) : nullptr;
        if (s && !copy)
            return E_OUTOFMEMORY;
        *static_cast<BSTR*>(pv) = copy;
    } else if (psa->fFeatures & (FADF_DISPATCH | FADF_UNKNOWN)) {
        IUnknown* p = *reinterpret_cast<IUnknown**>(element);
        if (p)
            p->AddRef();
        *static_cast<IUnknown**>(pv) = p;
    } else if (psa->fFeatures & FADF_VARIANT) {
        auto* out = static_cast<VARIANT*>(pv);
        VariantInit(out);
        return VariantCopy(out, reinterpret_cast<VARIANT*>(element));
    } else {
        std::memcpy(pv, element, psa->cbElements);
    }
    return S_OK;
}

HRESULT SafeArrayPutElement(SAFEARRAY* psa, LONG* rgIndices, void* pv)
{
    char* element = nullptr;
    const HRESULT hr = locate(psa, rgIndices, element);
    if (FAILED(hr))
        return hr;
    if (psa->fFeatures & FADF_BSTR) {
        // The element is given as the BSTR itself, not a pointer to one.
        BSTR s = static_cast<BSTR>(pv);
        BSTR copy = s ? SysAllocStringLen(s, SysStringLen(s)) : nullptr;
        if (s && !copy)
            return E_OUTOFMEMORY;
        SysFreeString(*reinterpret_cast<BSTR*>(element));
        *reinterpret_cast<BSTR*>(element) = copy;
    } else if (psa->fFeatures & (FADF_DISPATCH | FADF_UNKNOWN)) {
        auto* p = static_cast<IUnknown*>(pv);
        if (p)
            p->AddRef();
        IUnknown*& slot = *reinterpret_cast<IUnknown**>(element);
        if (slot)
            slot->Release();
        slot = p;
    } else if (!pv) {
        return E_INVALIDARG;
    } else if (psa->fFeatures & FADF_VARIANT) {
        return VariantCopy(reinterpret_cast<VARIANT*>(element), static_cast<VARIANT*>(pv));
    } else {
        std::memcpy(element, pv, psa->cbElements);
    }
    return S_OK;
}
