// Collection: the runtime's ordered collection of values with optional text keys.
// Items are counted from 1; a key matches without regard to case and may be given once.
// Errors: 9 for a position out of range, 5 for a key that is not there, 457 for a key
// already there, 13 for an index that is neither a number nor a text, 94 for Null.
#pragma once

#include "platform/com/DispatchObject.h"

class Collection : public DispatchObject
{
public:
    static DispatchTable& table();
    const DispatchTable& dispatchTable() const override { return table(); }

    // The default member (dispatch id 0): the item at a position or under a key.
    QVariant Item(const QVariant& index) const;
    void Add(const QVariant& item, const QVariant& key = QVariant());
    int Count() const { return int(mItems.size()); }
    void Remove(const QVariant& index);

private:
    struct Entry
    {
        QVariant item;
        QString key;
    };

    // The position (from 0) that `index` names, or an error.
    qsizetype positionOf(const QVariant& index) const;

    QList<Entry> mItems;
};
