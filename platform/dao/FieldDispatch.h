// A field of a recordset as an automation object, for hosts that read recordsets handed out
// by the library: Value (the default member), Name and Type. It keeps its recordset alive and
// always reads that recordset's current row.
#pragma once

#include "platform/com/DispatchObject.h"

#include <memory>

class Recordset;

class FieldDispatch : public DispatchObject
{
public:
    FieldDispatch(std::shared_ptr<Recordset> recordset, int index);

    static DispatchTable& table();
    const DispatchTable& dispatchTable() const override { return table(); }

    QVariant Value() const;
    void setValue(const QVariant& value);
    QString Name() const;
    int Type() const;

private:
    std::shared_ptr<Recordset> mRecordset;
    int mIndex;
};
