// A recordset as an automation object, for the recordsets the library hands to its host:
// the members of a DAO Recordset, with Fields as the default member, so that
// rs("Name") and rs.Fields("Name").Value read the current row's field. Every member but Fields
// is the recordset's own, called on it straight from the dispatch table.
#pragma once

#include "platform/com/DispatchObject.h"

#include <memory>

class Recordset;

class RecordsetDispatch : public DispatchObject
{
public:
    explicit RecordsetDispatch(std::shared_ptr<Recordset> recordset);

    static DispatchTable& table();
    const DispatchTable& dispatchTable() const override { return table(); }

    const std::shared_ptr<Recordset>& recordset() const { return mRecordset; }

    // Without an argument the Fields collection; with a position or a name, that Field.
    QVariant Fields(const QVariant& index) const;

private:
    std::shared_ptr<Recordset> mRecordset;
};
