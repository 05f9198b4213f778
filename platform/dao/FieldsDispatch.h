// The fields of a recordset as an automation object: Item (the default member, by position
// from 0 or by name without regard to case) and Count.
#pragma once

#include "platform/com/DispatchObject.h"

#include <memory>

class Recordset;

class FieldsDispatch : public DispatchObject
{
public:
    explicit FieldsDispatch(std::shared_ptr<Recordset> recordset);

    static DispatchTable& table();
    const DispatchTable& dispatchTable() const override { return table(); }

    // A Field object; error 3265 when the index names no field.
    QVariant Item(const QVariant& index) const;
    int Count() const;

    // The Field object that `index` (a position or a name) names, for the Recordset's default member too.
    static QVariant fieldOf(const std::shared_ptr<Recordset>& recordset, const QVariant& index);

private:
    std::shared_ptr<Recordset> mRecordset;
};
