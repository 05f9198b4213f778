// The lookups of a recordset's fields: by position, or by name through the recordset's
// case-insensitive column table.
#include "platform/dao/Fields.h"

#include "platform/dao/Recordset.h"

int Fields::Count() const
{
    return mRecordset->fieldCount();
}

Field Fields::Item(int index) const
{
    return mRecordset->Fields(index);
}

Field Fields::Item(QAnyStringView name) const
{
    return mRecordset->Fields(name);
}
