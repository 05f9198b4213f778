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
