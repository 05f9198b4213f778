// The automation members of a recordset: the table binds the recordset's own members, called on
// the recordset the object keeps; Fields with an argument reads one field, without one hands
// out the fields object.
#include "platform/dao/RecordsetDispatch.h"

#include "platform/dao/FieldsDispatch.h"
#include "platform/dao/Recordset.h"

namespace {

template<class F, class R, class... A>
DispatchMember recordsetMember(const char* name, MemberKind kind, F Recordset::*fn, std::tuple<A...>*)
{
    DispatchMember member;
    member.name = QString::fromLatin1(name);
    member.kind = kind;
    member.parameterCount = int(sizeof...(A));
    member.invoke = [fn](DispatchObject& self, DispatchCall& call) {
        Recordset& recordset = *static_cast<RecordsetDispatch&>(self).recordset();
        return disp::detail::invokeMember<Recordset, F Recordset::*, R, A...>(recordset, fn, call,
                                                                              std::index_sequence_for<A...>{});
    };
    return member;
}

// A row of the table for the recordset's own member `fn`.
template<class F>
MemberList onRecordset(const char* name, MemberKind kind, F Recordset::*fn)
{
    using S = disp::detail::Signature<F>;
    return MemberList(
        {recordsetMember<F, typename S::Result>(name, kind, fn, static_cast<typename S::Arguments*>(nullptr))});
}

} // namespace

RecordsetDispatch::RecordsetDispatch(std::shared_ptr<Recordset> recordset) : mRecordset(std::move(recordset))
{}

DispatchTable& RecordsetDispatch::table()
{
    using enum MemberKind;
    // clang-format off
    static DispatchTable table(u"DAO.Recordset", {
        disp::get("Fields", &RecordsetDispatch::Fields, {QVariant()}).withId(DISPID_VALUE),
        onRecordset("BOF",          Get,    &Recordset::isBOF),
        onRecordset("EOF",          Get,    &Recordset::isEOF),
        onRecordset("RecordCount",  Get,    &Recordset::RecordCount),
        onRecordset("Updatable",    Get,    &Recordset::Updatable),
        onRecordset("EditMode",     Get,    &Recordset::EditMode),
        onRecordset("MoveFirst",    Method, &Recordset::MoveFirst),
        onRecordset("MoveLast",     Method, &Recordset::MoveLast),
        onRecordset("MoveNext",     Method, &Recordset::MoveNext),
        onRecordset("MovePrevious", Method, &Recordset::MovePrevious),
        onRecordset("Edit",         Method, &Recordset::Edit),
        onRecordset("AddNew",       Method, &Recordset::AddNew),
        onRecordset("Update",       Method, &Recordset::Update),
        onRecordset("CancelUpdate", Method, &Recordset::CancelUpdate),
        onRecordset("Delete",       Method, &Recordset::Delete),
        onRecordset("Close",        Method, &Recordset::Close),
    });
    // clang-format on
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
