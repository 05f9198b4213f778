// Building a dispatch table and numbering its members for the running build: lookups by
// name and by id.
#include "platform/com/DispatchTable.h"

MemberList& MemberList::withId(DISPID id)
{
    for (DispatchMember& member : mMembers)
        member.id = id;
    return *this;
}

MemberList& MemberList::when(bool (*available)())
{
    for (DispatchMember& member : mMembers)
        member.available = available;
    return *this;
}

DispatchTable::DispatchTable(QStringView name, std::initializer_list<MemberList> rows) : mName(name.toString())
{
    for (const MemberList& row : rows)
        mMembers.append(row.members());

    // A fixed id holds for every member of that name.
    for (qsizetype i = 0; i < mMembers.size(); ++i) {
        qsizetype first = 0;
        while (mMembers[first].name.compare(mMembers[i].name, Qt::CaseInsensitive) != 0)
            ++first;
        mFirstOfName.append(first);
        if (mMembers[i].id != DISPID_UNKNOWN)
            mMembers[first].id = mMembers[i].id;
    }
    for (qsizetype i = 0; i < mMembers.size(); ++i)
        mMembers[i].id = mMembers[mFirstOfName[i]].id;
}

DispatchTable::Ids DispatchTable::currentIds() const
{
    const qsizetype count = mMembers.size();
    Ids ids(count, DISPID_UNKNOWN);
    QVarLengthArray<bool, 64> present(count);
    Ids fixed;
    for (qsizetype i = 0; i < count; ++i) {
        present[i] = mMembers[i].isAvailable();
        if (present[i] && mMembers[i].id != DISPID_UNKNOWN)
            fixed.append(mMembers[i].id);
    }
    // The others number the names 1, 2, 3... in the order of their first present slot,
    // passing over ids that are fixed. Two rows of one name (a member whose arguments differ
    // between builds) share the id of whichever is present.
    Ids named(count, DISPID_UNKNOWN);
    DISPID next = 1;
    for (qsizetype i = 0; i < count; ++i) {
        if (!present[i])
            continue;
        if (mMembers[i].id != DISPID_UNKNOWN) {
            ids[i] = mMembers[i].id;
            continue;
        }
        DISPID& id = named[mFirstOfName[i]];
        if (id == DISPID_UNKNOWN) {
            while (fixed.contains(next))
                ++next;
            id = next++;
        }
        ids[i] = id;
    }
    return ids;
}

DISPID DispatchTable::idOf(QStringView memberName) const
{
    const Ids ids = currentIds();
    for (qsizetype i = 0; i < mMembers.size(); ++i)
        if (ids[i] != DISPID_UNKNOWN && memberName.compare(mMembers[i].name, Qt::CaseInsensitive) == 0)
            return ids[i];
    return DISPID_UNKNOWN;
}

const DispatchMember* DispatchTable::find(DISPID id, WORD flags) const
{
    const Ids ids = currentIds();
    for (qsizetype i = 0; i < mMembers.size(); ++i) {
        const DispatchMember& member = mMembers[i];
        if (ids[i] != id || id == DISPID_UNKNOWN)
            continue;
        switch (member.kind) {
        case MemberKind::Method:
        case MemberKind::Get:
            if (flags & (DISPATCH_METHOD | DISPATCH_PROPERTYGET))
                return &member;
            break;
        case MemberKind::Put:
            if (flags & DISPATCH_PROPERTYPUT)
                return &member;
            break;
        case MemberKind::PutRef:
            if (flags & DISPATCH_PROPERTYPUTREF)
                return &member;
            break;
        }
    }
    return nullptr;
}

void DispatchTable::setInterfaceIds(const IID& interfaceId, const IID& eventInterfaceId)
{
    mInterfaceId = interfaceId;
    mEventInterfaceId = eventInterfaceId;
}
