// The component library opener and the recording event sink of the host tests.
#include "tests/platform/com/runtime/ComponentLibrary.h"

#include <dlfcn.h>

ComponentLibrary::ComponentLibrary(const char* path)
{
    void* handle = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return;
    mRegister = reinterpret_cast<DllRegisterServerFunction>(dlsym(handle, "DllRegisterServer"));
    mUnregister = reinterpret_cast<DllUnregisterServerFunction>(dlsym(handle, "DllUnregisterServer"));
    mCanUnloadNow = reinterpret_cast<DllCanUnloadNowFunction>(dlsym(handle, "DllCanUnloadNow"));
}

RecordingSink::~RecordingSink()
{
    for (Event& event : mEvents)
        for (VARIANT& v : event.arguments)
            VariantClear(&v);
}

HRESULT RecordingSink::Invoke(DISPID dispIdMember, REFIID, LCID, WORD, DISPPARAMS* pDispParams, VARIANT*, EXCEPINFO*,
                              UINT*)
{
    Event event{dispIdMember, {}};
    for (UINT i = pDispParams->cArgs; i-- > 0;) {
        VARIANT copy;
        VariantInit(&copy);
        VariantCopy(&copy, &pDispParams->rgvarg[i]);
        event.arguments.push_back(copy);
    }
    mEvents.push_back(std::move(event));
    return S_OK;
}
