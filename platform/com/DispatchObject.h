// DispatchObject: the base of every public class. It counts references, answers
// QueryInterface for IUnknown, IDispatch, the class's own interface and ISupportErrorInfo,
// and implements IDispatch over the class's dispatch table. A ComError raised by a member
// reaches the host as DISP_E_EXCEPTION with EXCEPINFO and as the thread's error object.
//
// Objects start with one reference, so create them with ComPtr<T>::make(...) (or on the
// stack, when nothing keeps a reference beyond the scope).
#pragma once

#include "platform/com/DispatchTable.h"
#include "platform/com/runtime/ComPtr.h"

#include <atomic>

class ComError;

class DispatchObject : public IDispatch, public ISupportErrorInfo
{
public:
    DispatchObject();
    DispatchObject(const DispatchObject&) = delete;
    DispatchObject& operator=(const DispatchObject&) = delete;
    virtual ~DispatchObject();

    virtual const DispatchTable& dispatchTable() const = 0;

    // IUnknown
    HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
    ULONG AddRef() override;
    ULONG Release() override;

    // IDispatch
    HRESULT GetTypeInfoCount(UINT* pctinfo) override;
    HRESULT GetTypeInfo(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo) override;
    HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid, DISPID* rgDispId) override;
    HRESULT Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags, DISPPARAMS* pDispParams,
                   VARIANT* pVarResult, EXCEPINFO* pExcepInfo, UINT* puArgErr) override;

    // ISupportErrorInfo
    HRESULT InterfaceSupportsErrorInfo(REFIID riid) override;

    // This object as an IDispatch (the interface every holder uses).
    IDispatch* asDispatch() { return static_cast<IDispatch*>(this); }

    // The library object of class T behind an interface pointer, or empty when the object is
    // not a T of this library.
    template<class T>
    static ComPtr<T> castFrom(IUnknown* object)
    {
        return ComPtr<T>(dynamic_cast<T*>(fromInterface(object)));
    }

protected:
    // Further interfaces of a derived class (the connection point container): the pointer
    // to hand out without a reference added, or null.
    virtual void* queryMoreInterfaces(REFIID riid);

private:
    static DispatchObject* fromInterface(IUnknown* object);
    HRESULT raise(const ComError& error, EXCEPINFO* info);

    std::atomic<ULONG> mRefs{1};
};

// Turns a library object into the value a QVariant carries.
template<class T>
QVariant objectValue(const ComPtr<T>& object)
{
    return QVariant::fromValue(DispatchPtr(object ? object->asDispatch() : nullptr));
}

// The library object of class T inside a QVariant, or empty.
template<class T>
ComPtr<T> objectFrom(const QVariant& value)
{
    return holdsObject(value) ? DispatchObject::castFrom<T>(value.value<DispatchPtr>().get()) : ComPtr<T>();
}
