// A field reads and writes through its recordset by position, so it never holds a value that
// could go stale when the recordset moves.
#include "platform/dao/Field.h"

#include "platform/dao/Recordset.h"

QString Field::Name() const
{
    return mRecordset->fieldName(mIndex);
}

int Field::Type() const
{
    return mRecordset->fieldType(mIndex);
}

QVariant Field::Value() const
{
    return mRecordset->value(mIndex);
}

void Field::setValue(const QVariant& value) const
{
    mRecordset->setValue(mIndex, value);
}
