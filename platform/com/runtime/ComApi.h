// The functions libcomrt.so exports, with the conventional names and signatures.
// They never throw: every failure is an HRESULT (or a null result where the convention
// has no HRESULT), and a NULL pointer argument is refused, never followed.
#pragma once

#include "platform/com/runtime/ComInterfaces.h"

#define COMRT_API extern "C" __attribute__((visibility("default")))

// Text.
COMRT_API BSTR SysAllocString(const OLECHAR* psz);
COMRT_API BSTR SysAllocStringLen(const OLECHAR* strIn, UINT ui);
COMRT_API void SysFreeString(BSTR bstrString);
COMRT_API UINT SysStringLen(BSTR pbstr);

// Variants.
COMRT_API void VariantInit(VARIANTARG* pvarg);
COMRT_API HRESULT VariantClear(VARIANTARG* pvarg);
COMRT_API HRESULT VariantCopy(VARIANTARG* pvargDest, const VARIANTARG* pvargSrc);
COMRT_API HRESULT VariantChangeType(VARIANTARG* pvargDest, const VARIANTARG* pvarSrc, USHORT wFlags, VARTYPE vt);

// Arrays.
COMRT_API SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lLbound, ULONG cElements);
COMRT_API HRESULT SafeArrayDestroy(SAFEARRAY* psa);
COMRT_API HRESULT SafeArrayGetLBound(SAFEARRAY* psa, UINT nDim, LONG* plLbound);
COMRT_API HRESULT SafeArrayGetUBound(SAFEARRAY* psa, UINT nDim, LONG* plUbound);
COMRT_API HRESULT SafeArrayAccessData(SAFEARRAY* psa, void** ppvData);
COMRT_API HRESULT SafeArrayUnaccessData(SAFEARRAY* psa);
COMRT_API HRESULT SafeArrayGetElement(SAFEARRAY* psa, LONG* rgIndices, void* pv);
COMRT_API HRESULT SafeArrayPutElement(SAFEARRAY* psa, LONG* rgIndices, void* pv);

// Class ids and object creation.
COMRT_API HRESULT CLSIDFromProgID(LPCOLESTR lpszProgID, CLSID* lpclsid);
COMRT_API int StringFromGUID2(REFGUID rguid, LPOLESTR lpsz, int cchMax);
COMRT_API HRESULT CLSIDFromString(LPCOLESTR lpsz, CLSID* pclsid);
COMRT_API HRESULT CoCreateInstance(REFCLSID rclsid, IUnknown* pUnkOuter, DWORD dwClsContext, REFIID riid, void** ppv);

// The calling thread's error object.
COMRT_API HRESULT GetErrorInfo(ULONG dwReserved, IErrorInfo** pperrinfo);
COMRT_API HRESULT SetErrorInfo(ULONG dwReserved, IErrorInfo* perrinfo);

// The entry points every component library exports (declared here for hosts that look
// them up with dlsym).
using DllGetClassObjectFunction = HRESULT (*)(REFCLSID rclsid, REFIID riid, void** ppv);
using DllCanUnloadNowFunction = HRESULT (*)();
using DllRegisterServerFunction = HRESULT (*)();
using DllUnregisterServerFunction = HRESULT (*)();
