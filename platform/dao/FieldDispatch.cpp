// The automation members of one field, each a call on the recordset that the field keeps
// alive, so a host's field stays valid after the host lets the recordset go.
#include "platform/dao/FieldDispatch.h"

#include "platform/dao/Field.h"
#include "platform/dao/Recordset.h"

FieldDispatch::FieldDispatch(std::shared_ptr<Recordset> recordset, int index)
    : mRecordset(std::move(recordset)), mIndex(index)
{}

DispatchTable& FieldDispatch::table()
{
    static DispatchTable table(
        u"DAO.Field", {
                          disp::property("Value", &FieldDispatch::Value, &FieldDispatch::setValue).withId(DISPID_VALUE),
                          disp::get("Name", &FieldDispatch::Name),
                          disp::get("Type", &FieldDispatch::Type),
                      });
    return table;
}

QVariant FieldDispatch::Value() const
{
    return mRecordset->value(mIndex);
}

void FieldDispatch::setValue(const QVariant& value)
{
    mRecordset->setValue(mIndex, value);
}

QString FieldDispatch::Name() const
{
    return mRecordset->fieldName(mIndex);
}

int FieldDispatch::Type() const
{
    return mRecordset->fieldType(mIndex);
}
