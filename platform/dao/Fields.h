// The fields of a recordset, by position (from 0) or by name without regard to case.
// A light handle, valid while its Recordset object lives.
#pragma once

#include "platform/dao/Field.h"

#include <QAnyStringView>

class Fields
{
public:
    explicit Fields(Recordset* recordset) : mRecordset(recordset) {}

    int Count() const;
    // Error 3265 when there is no such field.
    Field Item(int index) const;
    Field Item(QAnyStringView name) const;

private:
    Recordset* mRecordset;
};
