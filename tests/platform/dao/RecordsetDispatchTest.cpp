// Recordsets handed to a host as automation objects: the host reads them by name through
// IDispatch, including the default members (rs("Name"), rs.Fields("Name").Value).
#include "tests/platform/dao/DaoFixture.h"

#include "platform/com/Collection.h"
#include "platform/com/LateBinding.h"
#include "platform/com/VariantConversion.h"
#include "platform/dao/RecordsetDispatch.h"

#include <limits>

namespace {

// A call of an object's default member (dispatch id 0), as the host's runtime makes it for
// rs("Name") or for reading an object's value.
QVariant callDefault(const QVariant& object, WORD flags, const QVariantList& arguments = {})
{
    IDispatch* dispatch = object.value<DispatchPtr>().get();
    std::vector<VARIANT> reversed(std::size_t(arguments.size()));
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        VariantInit(&reversed[std::size_t(arguments.size() - 1 - i)]);
        toComVariant(arguments[i], &reversed[std::size_t(arguments.size() - 1 - i)]);
    }
    DISPID put = DISPID_PROPERTYPUT;
    const bool isPut = flags & DISPATCH_PROPERTYPUT;
    DISPPARAMS params = {reversed.data(), isPut ? &put : nullptr, UINT(reversed.size()), isPut ? 1u : 0u};
    ScopedVariant result;
    EXCEPINFO info = {};
    UINT failed = 0;
    const HRESULT hr = dispatch->Invoke(DISPID_VALUE, IID_NULL, 0, flags, &params, result.get(), &info, &failed);
    for (VARIANT& v : reversed)
        VariantClear(&v);
    SysFreeString(info.bstrSource);
    SysFreeString(info.bstrDescription);
    SysFreeString(info.bstrHelpFile);
    EXPECT_EQ(hr, S_OK);
    QVariant value;
    fromComVariant(*result, value);
    return value;
}

} // namespace

class RecordsetDispatchTest : public DaoTest
{
protected:
    void SetUp() override
    {
        DaoTest::SetUp();
        db = client();
        object = ComPtr<RecordsetDispatch>::make(
            db->OpenRecordset("Select * From TrainInfo Where TrainID<=2 Order By TrainID"));
    }

    IDispatch* rs() { return object->asDispatch(); }

    std::shared_ptr<Database> db;
    ComPtr<RecordsetDispatch> object;
};

TEST_F(RecordsetDispatchTest, HostReadsRowsByName)
{
    QVariantList useTimes;
    while (!getProperty(rs(), "eof").toBool()) {
        const QVariant field = callByName(rs(), "Fields", DISPATCH_PROPERTYGET, {QStringLiteral("usetime")});
        useTimes.append(getProperty(field.value<DispatchPtr>().get(), "Value"));
        callMethod(rs(), "MoveNext");
    }
    EXPECT_EQ(useTimes, (QVariantList{1815, 2700}));
    EXPECT_EQ(getProperty(rs(), "RecordCount"), QVariant(2));
    EXPECT_TRUE(getProperty(rs(), "EOF").toBool());
    callMethod(rs(), "MoveFirst");
    EXPECT_FALSE(getProperty(rs(), "BOF").toBool());
}

TEST_F(RecordsetDispatchTest, DefaultMembersReachTheFieldValue)
{
    const QVariant self = objectValue(object);
    // rs("StartDate"): the default member with a name gives the Field; its default is the value.
    const QVariant field = callDefault(self, DISPATCH_METHOD | DISPATCH_PROPERTYGET, {QStringLiteral("StartDate")});
    EXPECT_EQ(callDefault(field, DISPATCH_PROPERTYGET), QVariant(QDateTime(QDate(2011, 3, 1), QTime(9, 0))));
    EXPECT_EQ(getProperty(field.value<DispatchPtr>().get(), "Type"), QVariant(int(JetType::Date)));
    // rs(0) by position, and the Fields collection with its own default member.
    const QVariant first = callDefault(self, DISPATCH_PROPERTYGET, {0});
    EXPECT_EQ(getProperty(first.value<DispatchPtr>().get(), "Name"), QVariant(QStringLiteral("TrainID")));
    const QVariant fields = getProperty(rs(), "Fields");
    EXPECT_EQ(getProperty(fields.value<DispatchPtr>().get(), "Count"), QVariant(10));
    const QVariant score = callDefault(fields, DISPATCH_METHOD | DISPATCH_PROPERTYGET, {QStringLiteral("SCORE")});
    EXPECT_EQ(callDefault(score, DISPATCH_PROPERTYGET), QVariant(15.0f));
    // A Field keeps reading its recordset's current row.
    callMethod(rs(), "MoveNext");
    EXPECT_EQ(callDefault(score, DISPATCH_PROPERTYGET), QVariant(20.0f));
}

TEST_F(RecordsetDispatchTest, HostWritesThroughEditAndUpdate)
{
    callMethod(rs(), "Edit");
    const QVariant field = callDefault(objectValue(object), DISPATCH_PROPERTYGET, {QStringLiteral("UseTime")});
    callDefault(field, DISPATCH_PROPERTYPUT, {QStringLiteral("1900")});
    EXPECT_EQ(getProperty(rs(), "EditMode"), QVariant(int(Recordset::dbEditInProgress)));
    callMethod(rs(), "Update");
    EXPECT_EQ(query(*db, "Select UseTime From TrainInfo Where TrainID=1"), (Rows{{1900}}));
}

TEST_F(RecordsetDispatchTest, ErrorsReachTheHostWithTheirNumbers)
{
    EXPECT_EQ(errorOf([&] { callByName(rs(), "Fields", DISPATCH_PROPERTYGET, {QStringLiteral("Nothing")}); }), 3265);
    EXPECT_EQ(errorOf([&] { callMethod(rs(), "Update"); }), 3020);
    const QVariant field = callByName(rs(), "Fields", DISPATCH_PROPERTYGET, {QStringLiteral("TrainID")});
    db->Close();
    EXPECT_EQ(errorOf([&] { getProperty(rs(), "EOF"); }), 3420);
    EXPECT_EQ(errorOf([&] { getProperty(field.value<DispatchPtr>().get(), "Value"); }), 3420);
    EXPECT_EQ(errorOf([&] { getProperty(rs(), "Fields"); }), 3420);
    try {
        callMethod(rs(), "MoveNext");
        FAIL() << "no error";
    } catch (const ComError& e) {
        EXPECT_EQ(e.description(), QStringLiteral("Object invalid or no longer set."));
        EXPECT_EQ(e.source(), QStringLiteral("DAO.Recordset"));
    }
}

// A value that fits no field is refused as the host assigns it, with the error any value past
// the field's range gets; the row stays as it was, also when the host goes on to Update.
TEST_F(RecordsetDispatchTest, ValuesThatFitNoFieldAreRefusedAndTheRowStaysAsItWas)
{
    const char* fields[] = {"UserId", "UseTime", "Score", "AnswerScore", "StartDate"};
    const QVariant values[] = {
        std::numeric_limits<double>::quiet_NaN(),
        std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(),
        std::numeric_limits<float>::quiet_NaN(),
    };
    const Rows before = query(*db, "Select * From TrainInfo Where TrainID=1");
    for (const char* name : fields) {
        for (const QVariant& value : values) {
            SCOPED_TRACE(std::string(name) + " = " + value.toString().toStdString());
            callMethod(rs(), "Edit");
            const QVariant field = callByName(rs(), "Fields", DISPATCH_PROPERTYGET, {QString::fromLatin1(name)});
            EXPECT_EQ(errorOf([&] { setProperty(field.value<DispatchPtr>().get(), "Value", value); }), 3349);
            callMethod(rs(), "Update");
        }
    }
    EXPECT_EQ(query(*db, "Select * From TrainInfo Where TrainID=1"), before);
}

// A field's position rounds as a collection's does (halves to even); a position that fits no
// whole number, or names no field, is error 3265.
TEST_F(RecordsetDispatchTest, FieldPositionsRoundLikeCollectionItemsAndOutOfRangeIs3265)
{
    struct Case
    {
        QVariant index;
        int position; // -1: error 3265
    };
    const Case cases[] = {
        {2.5, 2},
        {3.5, 4},
        {1.5f, 2},
        {-0.5, 0},
        {0.4999, 0},
        {9.0, 9},
        {9.5, -1},
        {-1.0, -1},
        {1e300, -1},
        {-1e300, -1},
        {4294967296.0, -1},
        {qint64(1) << 32, -1},
        {qint64(2), 2},
        {std::numeric_limits<double>::quiet_NaN(), -1},
        {std::numeric_limits<double>::infinity(), -1},
    };
    // Items 1 to 10 hold their own positions, so an item read back is the position it rounded to.
    auto numbers = ComPtr<Collection>::make();
    for (int i = 1; i <= 10; ++i)
        numbers->Add(i);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index.toString().toStdString());
        if (c.position < 0) {
            EXPECT_EQ(errorOf([&] { callByName(rs(), "Fields", DISPATCH_PROPERTYGET, {c.index}); }), 3265);
            continue;
        }
        const QVariant field = callByName(rs(), "Fields", DISPATCH_PROPERTYGET, {c.index});
        EXPECT_EQ(getProperty(field.value<DispatchPtr>().get(), "Name"),
                  QVariant(db->OpenRecordset("Select * From TrainInfo")->Fields(c.position).Name()));
        if (c.position > 0) {
            EXPECT_EQ(numbers->Item(c.index), QVariant(c.position));
        }
    }
}
