// ComEnumerator: the IEnumXxx pattern over a snapshot of items (connection points or
// connections), each handed out with a reference of its own.
#pragma once

#include "platform/com/ApartmentLock.h"
#include "platform/com/ServerLock.h"
#include "platform/com/runtime/ComObject.h"

#include <vector>

namespace enumerator {

inline void addRef(IConnectionPoint* p)
{
    if (p)
        p->AddRef();
}
inline void addRef(const CONNECTDATA& c)
{
    if (c.pUnk)
        c.pUnk->AddRef();
}
inline void release(IConnectionPoint* p)
{
    if (p)
        p->Release();
}
inline void release(const CONNECTDATA& c)
{
    if (c.pUnk)
        c.pUnk->Release();
}

} // namespace enumerator

template<class Interface, class Item, const IID& InterfaceId>
class ComEnumerator final : public ComObject<Interface, InterfaceId>
{
public:
    // Takes a reference to each item.
    explicit ComEnumerator(std::vector<Item> items, std::size_t position = 0)
        : mItems(std::move(items)), mPosition(position)
    {
        for (const Item& item : mItems)
            enumerator::addRef(item);
        ServerLock::objectCreated();
    }

    HRESULT Next(ULONG count, Item* out, ULONG* fetched) override
    {
        if (!out || (count > 1 && !fetched))
            return E_POINTER;
        const ApartmentLock apartment;
        ULONG n = 0;
        while (n < count && mPosition < mItems.size()) {
            out[n] = mItems[mPosition++];
            enumerator::addRef(out[n]);
            ++n;
        }
        if (fetched)
            *fetched = n;
        return n == count ? S_OK : S_FALSE;
    }
    HRESULT Skip(ULONG count) override
    {
        const ApartmentLock apartment;
        const std::size_t left = mItems.size() - mPosition;
        mPosition += std::min<std::size_t>(count, left);
        return count <= left ? S_OK : S_FALSE;
    }
    HRESULT Reset() override
    {
        const ApartmentLock apartment;
        mPosition = 0;
        return S_OK;
    }
    HRESULT Clone(Interface** ppEnum) override
    {
        if (!ppEnum)
            return E_POINTER;
        const ApartmentLock apartment;
        *ppEnum = new ComEnumerator(mItems, mPosition);
        return S_OK;
    }

private:
    ~ComEnumerator() override
    {
        for (const Item& item : mItems)
            enumerator::release(item);
        ServerLock::objectDestroyed();
    }

    std::vector<Item> mItems;
    std::size_t mPosition;
};

using ConnectionPointEnumerator = ComEnumerator<IEnumConnectionPoints, IConnectionPoint*, IID_IEnumConnectionPoints>;
using ConnectionEnumerator = ComEnumerator<IEnumConnections, CONNECTDATA, IID_IEnumConnections>;
