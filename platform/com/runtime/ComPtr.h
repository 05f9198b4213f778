// ComPtr<T>: a holder of one reference to a COM object (an interface or one of the
// library's own classes). Copying adds a reference, destruction releases it.
#pragma once

#include "platform/com/runtime/ComInterfaces.h"

#include <utility>

template<class T>
class ComPtr
{
public:
    ComPtr() = default;
    ComPtr(std::nullptr_t) {}
    // Takes a new reference to `p`.
    ComPtr(T* p) : mPtr(p) { addRef(); }
    ComPtr(const ComPtr& other) : mPtr(other.mPtr) { addRef(); }
    ComPtr(ComPtr&& other) noexcept : mPtr(std::exchange(other.mPtr, nullptr)) {}
    template<class U>
    ComPtr(const ComPtr<U>& other) : mPtr(other.get())
    {
        addRef();
    }
    ~ComPtr() { release(); }

    ComPtr& operator=(const ComPtr& other)
    {
        ComPtr(other).swap(*this);
        return *this;
    }
    ComPtr& operator=(ComPtr&& other) noexcept
    {
        ComPtr(std::move(other)).swap(*this);
        return *this;
    }
    ComPtr& operator=(std::nullptr_t)
    {
        reset();
        return *this;
    }

    // Takes over a reference the caller already owns (a fresh object, an out parameter).
    static ComPtr adopt(T* p)
    {
        ComPtr result;
        result.mPtr = p;
        return result;
    }
    // Builds a new object of a class whose references start at one.
    template<class... Args>
    static ComPtr make(Args&&... args)
    {
        return adopt(new T(std::forward<Args>(args)...));
    }

    T* get() const { return mPtr; }
    T* operator->() const { return mPtr; }
    T& operator*() const { return *mPtr; }
    explicit operator bool() const { return mPtr != nullptr; }

    void reset() { ComPtr().swap(*this); }
    // Hands the reference to the caller (for out parameters).
    T* detach() { return std::exchange(mPtr, nullptr); }
    // Releases what is held and returns the slot for an out parameter.
    T** put()
    {
        reset();
        return &mPtr;
    }
    void swap(ComPtr& other) noexcept { std::swap(mPtr, other.mPtr); }

    // Asks the object for another interface; empty when it has none.
    template<class U>
    ComPtr<U> query(REFIID iid) const
    {
        ComPtr<U> result;
        if (mPtr)
            mPtr->QueryInterface(iid, reinterpret_cast<void**>(result.put()));
        return result;
    }

    friend bool operator==(const ComPtr& a, const ComPtr& b) { return a.mPtr == b.mPtr; }

private:
    void addRef()
    {
        if (mPtr)
            mPtr->AddRef();
    }
    void release()
    {
        if (T* p = std::exchange(mPtr, nullptr))
            p->Release();
    }

    T* mPtr = nullptr;
};
