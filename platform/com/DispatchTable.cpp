// Building a dispatch table: ids in slot order, lookups by name and by id.
#include "platform/com/DispatchTable.h"

#include <QSet>

MemberList& MemberList::withId(DISPID id)
{
    for (DispatchMember& member : mMembers) {
        member.id = id;
        member.fixedId = true;
    }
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

    // A fixed id holds for every member of that name; the others number the names 1, 2, 3...
    // in the order of their first slot, passing over ids that are fixed.
    QHash<QString, DISPID> ids;
    QSet<DISPID> fixed;
    for (const DispatchMember& member : mMembers) {
        if (member.fixedId) {
            ids.insert(member.name.toLower(), member.id);
            fixed.insert(member.id);
        }
    }
    DISPID next = 1;
    for (DispatchMember& member : mMembers) {
        const QString key = member.name.toLower();
        if (!ids.contains(key)) {
            while (fixed.contains(next))
                ++next;
            ids.insert(key, next++);
        }
        member.id = ids.value(key);
    }
}

DISPID DispatchTable::idOf(QStringView memberName) const
{
    for (const DispatchMember& member : mMembers)
        if (member.isAvailable() && memberName.compare(member.name, Qt::CaseInsensitive) == 0)
            return member.id;
    return DISPID_UNKNOWN;
}

const DispatchMember* DispatchTable::find(DISPID id, WORD flags) const
{
    for (const DispatchMember& member : mMembers) {
        if (member.id != id || !member.isAvailable())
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
