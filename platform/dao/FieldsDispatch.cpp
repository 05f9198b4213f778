// The automation members of a recordset's fields: Item takes a position or a name as a host
// passes it (any number type, or text) and hands out a field object that keeps its recordset.
#include "platform/dao/FieldsDispatch.h"

#include "platform/com/ComValue.h"
#include "platform/dao/DaoError.h"
#include "platform/dao/Field.h"
#include "platform/dao/FieldDispatch.h"
#include "platform/dao/Recordset.h"

namespace {

// A position converts as every whole-number argument converts (halves to even, as
// Collection.Item does); one that does not fit a Long names no field.
int positionOf(const QVariant& index)
{
    ScopedVariant given, position;
    if (FAILED(toComVariant(index, given.get())) || FAILED(changeVariantType(*given, VT_I4, *position.get())))
        throw DaoError::make(DaoError::ItemNotFound, QStringLiteral("DAO.Fields"));
    return position->lVal;
}

} // namespace

FieldsDispatch::FieldsDispatch(std::shared_ptr<Recordset> recordset) : mRecordset(std::move(recordset))
{}

DispatchTable& FieldsDispatch::table()
{
    static DispatchTable table(u"DAO.Fields", {
                                                  disp::method("Item", &FieldsDispatch::Item).withId(DISPID_VALUE),
                                                  disp::get("Count", &FieldsDispatch::Count),
                                              });
    return table;
}

QVariant FieldsDispatch::Item(const QVariant& index) const
{
    return fieldOf(mRecordset, index);
}

int FieldsDispatch::Count() const
{
    return mRecordset->fieldCount();
}

QVariant FieldsDispatch::fieldOf(const std::shared_ptr<Recordset>& recordset, const QVariant& index)
{
    int position = -1;
    switch (index.typeId()) {
    case QMetaType::QString: position = recordset->Fields(index.toString()).index(); break;
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::UChar:
    case QMetaType::LongLong:
    case QMetaType::Float:
    case QMetaType::Double: position = recordset->Fields(positionOf(index)).index(); break;
    default: throw DaoError::make(DaoError::ItemNotFound, QStringLiteral("DAO.Fields"));
    }
    return objectValue(ComPtr<FieldDispatch>::make(recordset, position));
}
