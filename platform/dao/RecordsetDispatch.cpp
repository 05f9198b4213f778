// The automation members of a recordset, each handed to the recordset it keeps; Fields with an
// argument reads one field, without one hands out the fields object.
#include "platform/dao/RecordsetDispatch.h"

#include "platform/dao/FieldsDispatch.h"
#include "platform/dao/Recordset.h"

RecordsetDispatch::RecordsetDispatch(std::shared_ptr<Recordset> recordset) : mRecordset(std::move(recordset))
{}

DispatchTable& RecordsetDispatch::table()
{
    static DispatchTable table(u"DAO.Recordset",
                               {
                                   disp::get("Fields", &RecordsetDispatch::Fields, {QVariant()}).withId(DISPID_VALUE),
                                   disp::get("BOF", &RecordsetDispatch::isBOF),
                                   disp::get("EOF", &RecordsetDispatch::isEOF),
                                   disp::get("RecordCount", &RecordsetDispatch::RecordCount),
                                   disp::get("Updatable", &RecordsetDispatch::Updatable),
                                   disp::get("EditMode", &RecordsetDispatch::EditMode),
                                   disp::method("MoveFirst", &RecordsetDispatch::MoveFirst),
                                   disp::method("MoveLast", &RecordsetDispatch::MoveLast),
                                   disp::method("MoveNext", &RecordsetDispatch::MoveNext),
                                   disp::method("MovePrevious", &RecordsetDispatch::MovePrevious),
                                   disp::method("Edit", &RecordsetDispatch::Edit),
                                   disp::method("AddNew", &RecordsetDispatch::AddNew),
                                   disp::method("Update", &RecordsetDispatch::Update),
                                   disp::method("CancelUpdate", &RecordsetDispatch::CancelUpdate),
                                   disp::method("Delete", &RecordsetDispatch::Delete),
                                   disp::method("Close", &RecordsetDispatch::Close),
                               });
    return table;
}

QVariant RecordsetDispatch::Fields(const QVariant& index) const
{
    if (!index.isValid()) {
        mRecordset->fieldCount(); // a closed recordset fails here, as it does for a field
        return objectValue(ComPtr<FieldsDispatch>::make(mRecordset));
    }
    return FieldsDispatch::fieldOf(mRecordset, index);
}

bool RecordsetDispatch::isBOF() const
{
    return mRecordset->isBOF();
}
bool RecordsetDispatch::isEOF() const
{
    return mRecordset->isEOF();
}
int RecordsetDispatch::RecordCount() const
{
    return mRecordset->RecordCount();
}
bool RecordsetDispatch::Updatable() const
{
    return mRecordset->Updatable();
}
int RecordsetDispatch::EditMode() const
{
    return mRecordset->EditMode();
}
void RecordsetDispatch::MoveFirst()
{
    mRecordset->MoveFirst();
}
void RecordsetDispatch::MoveLast()
{
    mRecordset->MoveLast();
}
void RecordsetDispatch::MoveNext()
{
    mRecordset->MoveNext();
}
void RecordsetDispatch::MovePrevious()
{
    mRecordset->MovePrevious();
}
void RecordsetDispatch::Edit()
{
    mRecordset->Edit();
}
void RecordsetDispatch::AddNew()
{
    mRecordset->AddNew();
}
void RecordsetDispatch::Update()
{
    mRecordset->Update();
}
void RecordsetDispatch::CancelUpdate()
{
    mRecordset->CancelUpdate();
}
void RecordsetDispatch::Delete()
{
    mRecordset->Delete();
}
void RecordsetDispatch::Close()
{
    mRecordset->Close();
}
