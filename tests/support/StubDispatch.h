// StubDispatch: an IDispatch for tests to derive from. It answers IUnknown and IDispatch,
// counts references without ever deleting itself (it lives on the test's stack), and
// answers every call with E_NOTIMPL unless the test overrides Invoke.
#pragma once

#include "platform/com/runtime/Com.h"

struct StubDispatch : IDispatch
{
    virtual ~StubDispatch() = default;

    HRESULT QueryInterface(REFIID riid, void** p) override
    {
        if (!p)
            return E_POINTER;
        *p = riid == IID_IUnknown || riid == IID_IDispatch ? static_cast<IDispatch*>(this) : nullptr;
        if (!*p)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++refs; }
    ULONG Release() override { return --refs; }
    HRESULT GetTypeInfoCount(UINT* count) override
    {
        *count = 0;
        return S_OK;
    }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override { return E_NOTIMPL; }

    ULONG refs = 1;
};
