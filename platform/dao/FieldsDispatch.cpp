#include "platform/dao/FieldsDispatch.h"

#include "platform/dao/DaoError.h"
#include "platform/dao/Field.h"
#include "platform/dao/FieldDispatch.h"
#include "platform/dao/Recordset.h"

FieldsDispatch::FieldsDispatch(std::shared_ptr<Recordset> recordset) : mRecordset(std::move(recordset)) {}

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
    case QMetaType::QString:
        position = recordset->Fields(index.toString()).index();
        break;
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::UChar:
    case QMetaType::LongLong:
    case QMetaType::Float:
    case QMetaType::Double:
        position = recordset->Fields(index.toInt()).index();
        break;
    default:
        throw DaoError::make(DaoError::ItemNotFound, QStringLiteral("DAO.Fields"));
    }
    return objectValue(ComPtr<FieldDispatch>::make(recordset, position));
}
