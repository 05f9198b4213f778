// The dispatch layer as a host sees it: names in any case, ids in slot order, arguments
// converted as the runtime converts them, optional and by-reference arguments, arrays,
// objects, and every conventional error.
#include "tests/platform/com/component/TestGadget.h"
#include "tests/support/DispatchCaller.h"
#include "tests/support/StubDispatch.h"

#include "platform/com/runtime/ComPtr.h"

#include <gtest/gtest.h>

namespace {

QString text(BSTR s)
{
    return QString::fromUtf16(s, SysStringLen(s));
}

class DispatchObjectTest : public testing::Test
{
protected:
    void TearDown() override { TestGadget::setExtraAvailable(true); }

    ComPtr<TestGadget> gadget = ComPtr<TestGadget>::make();
    DispatchCaller host{gadget->asDispatch()};
};

TEST_F(DispatchObjectTest, NamesMatchWithoutCaseAndIdsFollowSlotOrder)
{
    EXPECT_EQ(host.idOf("Caption"), 1);
    EXPECT_EQ(host.idOf("CAPTION"), 1);
    EXPECT_EQ(host.idOf("count"), 2);
    EXPECT_EQ(host.idOf("addITEMS"), 3);
    // A property's reader and writer, and an object property's reader and object writer,
    // share one id.
    EXPECT_EQ(host.idOf("Child"), 12);
    EXPECT_EQ(host.idOf("Forget"), 13);
    EXPECT_EQ(host.idOf("Nothing"), DISPID_UNKNOWN);
}

TEST_F(DispatchObjectTest, PropertyWriteThenReadReturnsTheValue)
{
    ASSERT_EQ(host.put("caption", textArg("Hello")), S_OK);
    EXPECT_EQ(gadget->Caption(), "Hello");
    ASSERT_EQ(host.get("Caption"), S_OK);
    EXPECT_EQ(host.resultText(), "Hello");
    // Invoked as a method, a property reader answers too.
    ASSERT_EQ(host.call("Caption", DISPATCH_METHOD | DISPATCH_PROPERTYGET), S_OK);
    EXPECT_EQ(host.resultText(), "Hello");
}

struct Conversion
{
    const char* name;
    VARIANT (*argument)();
    HRESULT expected;
    int value;
};

TEST_F(DispatchObjectTest, LongArgumentsConvertLikeTheRuntime)
{
    const Conversion cases[] = {
        {"single 2.5 rounds to even", [] { return floatArg(2.5f); }, S_OK, 2},
        {"single 3.5 rounds to even", [] { return floatArg(3.5f); }, S_OK, 4},
        {"double -2.5 rounds to even", [] { return doubleArg(-2.5); }, S_OK, -2},
        {"text 12", [] { return textArg(" 12 "); }, S_OK, 12},
        {"text 1,234.5", [] { return textArg("1,234.5"); }, S_OK, 1234},
        {"True", [] { return boolArg(true); }, S_OK, -1},
        {"Empty", [] { return emptyArg(); }, S_OK, 0},
        {"text abc", [] { return textArg("abc"); }, DISP_E_TYPEMISMATCH, 0},
        {"empty text", [] { return textArg(""); }, DISP_E_TYPEMISMATCH, 0},
        {"Null", [] { return nullArg(); }, DISP_E_TYPEMISMATCH, 0},
        {"beyond Long", [] { return doubleArg(2147483647.5); }, DISP_E_OVERFLOW, 0},
    };
    for (const Conversion& c : cases) {
        gadget->setCount(0);
        EXPECT_EQ(host.put("Count", c.argument()), c.expected) << c.name;
        EXPECT_EQ(gadget->Count(), c.value) << c.name;
    }
}

TEST_F(DispatchObjectTest, ValuesOfEachTypeComeBackWithTheirVariantType)
{
    ASSERT_EQ(host.put("Small", intArg(-7)), S_OK);
    ASSERT_EQ(host.get("Small"), S_OK);
    EXPECT_EQ(host.result().vt, VT_I2);
    EXPECT_EQ(host.result().iVal, -7);
    EXPECT_EQ(host.put("Small", intArg(40000)), DISP_E_OVERFLOW);

    ASSERT_EQ(host.put("Ratio", textArg("0.25")), S_OK);
    ASSERT_EQ(host.get("Ratio"), S_OK);
    EXPECT_EQ(host.result().vt, VT_R4);
    EXPECT_FLOAT_EQ(host.result().fltVal, 0.25f);

    ASSERT_EQ(host.put("Flag", textArg("true")), S_OK);
    ASSERT_EQ(host.get("Flag"), S_OK);
    EXPECT_EQ(host.result().vt, VT_BOOL);
    EXPECT_EQ(host.result().boolVal, VARIANT_TRUE);

    VARIANT date = {};
    date.vt = VT_DATE;
    date.date = 45297.75; // 2024-01-06 18:00
    ASSERT_EQ(host.put("Stamp", date), S_OK);
    EXPECT_EQ(gadget->Stamp(), QDateTime(QDate(2024, 1, 6), QTime(18, 0)));
    ASSERT_EQ(host.get("Stamp"), S_OK);
    EXPECT_EQ(host.result().vt, VT_DATE);
    EXPECT_DOUBLE_EQ(host.result().date, 45297.75);

    // A Boolean read as text is "True", as the runtime writes it.
    ASSERT_EQ(host.put("Caption", boolArg(true)), S_OK);
    EXPECT_EQ(gadget->Caption(), "True");
}

TEST_F(DispatchObjectTest, OptionalArgumentsTakeTheirDefaultsAndByRefArgumentsAreWrittenBack)
{
    LONG total = 10;
    ASSERT_EQ(host.call("AddItems", DISPATCH_METHOD, {textArg("ab"), byRef(VT_I4, &total)}), S_OK);
    EXPECT_EQ(host.result().vt, VT_BOOL);
    EXPECT_EQ(host.result().boolVal, VARIANT_TRUE);
    EXPECT_EQ(gadget->Caption(), "ab");
    EXPECT_EQ(total, 12);

    // Missing in the middle, given at the end.
    ASSERT_EQ(host.call("AddItems", DISPATCH_METHOD, {textArg("c"), byRef(VT_I4, &total), missingArg(), boolArg(true)}),
              S_OK);
    EXPECT_EQ(gadget->Caption(), "abC");
    EXPECT_EQ(total, 15);

    // By value: the member's change stays with the member.
    ASSERT_EQ(host.call("AddItems", DISPATCH_METHOD, {textArg("d"), intArg(0), intArg(2)}), S_OK);
    EXPECT_EQ(gadget->Caption(), "abCdd");

    // A by-reference Variant receives the member's own type.
    VARIANT inner = shortArg(1);
    ASSERT_EQ(host.call("AddItems", DISPATCH_METHOD, {textArg(""), byRef(VT_VARIANT, &inner)}), S_OK);
    EXPECT_EQ(inner.vt, VT_I4);
    EXPECT_EQ(inner.lVal, 6);

    // A by-reference Double is written back as a Double.
    double wide = 0.5;
    ASSERT_EQ(host.call("AddItems", DISPATCH_METHOD, {textArg(""), byRef(VT_R8, &wide)}), S_OK);
    EXPECT_DOUBLE_EQ(wide, 5.0);
}

TEST_F(DispatchObjectTest, ArraysPassedByReferenceAreReplaced)
{
    SAFEARRAY* words = SafeArrayCreateVector(VT_BSTR, 0, 0);
    ASSERT_EQ(host.call("SplitWords", DISPATCH_METHOD, {textArg("one two  three"), byRef(VT_ARRAY | VT_BSTR, &words)}),
              S_OK);
    EXPECT_EQ(host.result().lVal, 3);
    LONG lower = -1, upper = -1;
    ASSERT_EQ(SafeArrayGetLBound(words, 1, &lower), S_OK);
    ASSERT_EQ(SafeArrayGetUBound(words, 1, &upper), S_OK);
    EXPECT_EQ(lower, 0);
    EXPECT_EQ(upper, 2);
    LONG index = 2;
    BSTR word = nullptr;
    ASSERT_EQ(SafeArrayGetElement(words, &index, &word), S_OK);
    EXPECT_EQ(text(word), "three");
    SysFreeString(word);
    SafeArrayDestroy(words);

    SAFEARRAY* bytes = SafeArrayCreateVector(VT_UI1, 0, 3);
    for (LONG i = 0; i < 3; ++i) {
        BYTE b = BYTE('a' + i);
        SafeArrayPutElement(bytes, &i, &b);
    }
    ASSERT_EQ(host.call("ReverseBytes", DISPATCH_METHOD, {byRef(VT_ARRAY | VT_UI1, &bytes)}), S_OK);
    EXPECT_EQ(QByteArray(static_cast<const char*>(bytes->pvData), 3), "cba");
    SafeArrayDestroy(bytes);

    // A text where an array belongs is a type mismatch on that argument.
    BSTR notArray = SysAllocString(u"x");
    EXPECT_EQ(host.call("ReverseBytes", DISPATCH_METHOD, {byRef(VT_BSTR, &notArray)}), DISP_E_TYPEMISMATCH);
    SysFreeString(notArray);
}

TEST_F(DispatchObjectTest, ObjectsPassInAndOut)
{
    auto child = ComPtr<TestGadget>::make();
    child->setCaption("child");
    VARIANT object = {};
    object.vt = VT_DISPATCH;
    object.pdispVal = child->asDispatch();
    child->AddRef();
    ASSERT_EQ(host.call("Child", DISPATCH_PROPERTYPUTREF, {object}), S_OK);
    EXPECT_EQ(gadget->Child().get(), child.get());
    // Put without Set is not the object writer.
    EXPECT_EQ(host.put("Child", intArg(1)), DISP_E_MEMBERNOTFOUND);

    ASSERT_EQ(host.get("Child"), S_OK);
    ASSERT_EQ(host.result().vt, VT_DISPATCH);
    EXPECT_EQ(host.result().pdispVal, child->asDispatch());

    // A by-reference object cleared by the member is Nothing for the caller.
    IDispatch* held = child->asDispatch();
    child->AddRef();
    ASSERT_EQ(host.call("Forget", DISPATCH_METHOD, {byRef(VT_DISPATCH, &held)}), S_OK);
    EXPECT_EQ(held, nullptr);

    // An object that is not a TestGadget is refused where a TestGadget belongs.
    auto stranger = ComPtr<TestGadget>::make();
    StubDispatch plain;
    VARIANT foreign = {};
    foreign.vt = VT_DISPATCH;
    foreign.pdispVal = &plain;
    EXPECT_EQ(host.call("Child", DISPATCH_PROPERTYPUTREF, {foreign}), DISP_E_TYPEMISMATCH);
}

TEST_F(DispatchObjectTest, BadCallsGetTheConventionalErrors)
{
    DISPPARAMS none = {nullptr, nullptr, 0, 0};
    VARIANT result = {};
    EXPECT_EQ(gadget->Invoke(999, IID_NULL, 0, DISPATCH_METHOD, &none, &result, nullptr, nullptr),
              DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(gadget->Invoke(1, IID_NULL, 0, DISPATCH_METHOD, nullptr, &result, nullptr, nullptr), E_INVALIDARG);
    EXPECT_EQ(gadget->Invoke(1, IID_IDispatch, 0, DISPATCH_METHOD, &none, &result, nullptr, nullptr),
              DISP_E_UNKNOWNINTERFACE);
    EXPECT_EQ(host.call("Unknown", DISPATCH_METHOD), DISP_E_UNKNOWNNAME);
    // Parameter names are not known: the member's id is given, the rest are unknown.
    std::u16string member = u"AddItems", parameter = u"strItem";
    LPOLESTR names[] = {member.data(), parameter.data()};
    DISPID ids[2] = {};
    EXPECT_EQ(gadget->GetIDsOfNames(IID_NULL, names, 2, 0, ids), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(ids[0], 3);
    EXPECT_EQ(ids[1], DISPID_UNKNOWN);
    EXPECT_EQ(gadget->GetIDsOfNames(IID_NULL, names, 1, 0, nullptr), E_INVALIDARG);
    // Reading is all a read-only property does.
    EXPECT_EQ(host.put("Extra", textArg("x")), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(host.call("AddItems", DISPATCH_METHOD, {textArg("a")}), DISP_E_BADPARAMCOUNT);
    int total = 0;
    EXPECT_EQ(host.call("AddItems", DISPATCH_METHOD,
                        {textArg("a"), byRef(VT_I4, &total), intArg(1), boolArg(false), intArg(5)}),
              DISP_E_BADPARAMCOUNT);
    EXPECT_EQ(host.call("AddItems", DISPATCH_METHOD, {missingArg(), byRef(VT_I4, &total)}), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(host.failedArgument(), 1u);
    EXPECT_EQ(host.call("AddItems", DISPATCH_METHOD, {textArg("a"), byRef(VT_I4, &total), textArg("many")}),
              DISP_E_TYPEMISMATCH);
    // Arguments are counted last-first: the third of three is index 0.
    EXPECT_EQ(host.failedArgument(), 0u);
    EXPECT_EQ(gadget->Caption(), "");
}

TEST_F(DispatchObjectTest, MemberErrorsArriveAsExceptionsAndErrorInfo)
{
    ASSERT_EQ(host.call("Fail", DISPATCH_METHOD, {intArg(5)}), DISP_E_EXCEPTION);
    EXPECT_EQ(host.exception().scode, hresultOf(0x800A0005));
    EXPECT_EQ(text(host.exception().bstrSource), "ComTest.Gadget");
    EXPECT_EQ(text(host.exception().bstrDescription), "Gadget failure 5");

    IErrorInfo* info = nullptr;
    ASSERT_EQ(GetErrorInfo(0, &info), S_OK);
    ASSERT_NE(info, nullptr);
    BSTR description = nullptr;
    info->GetDescription(&description);
    EXPECT_EQ(text(description), "Gadget failure 5");
    SysFreeString(description);
    info->Release();
    // Handed over once: the thread has no error object left.
    EXPECT_EQ(GetErrorInfo(0, &info), S_FALSE);

    // Any other exception is stopped at the boundary too.
    ASSERT_EQ(host.call("Fail", DISPATCH_METHOD, {intArg(0)}), DISP_E_EXCEPTION);
    EXPECT_EQ(host.exception().scode, E_FAIL);
    EXPECT_EQ(text(host.exception().bstrDescription), "a failure outside the library's error type");

    // A full HRESULT is passed through as it is.
    ASSERT_EQ(host.call("Fail", DISPATCH_METHOD, {intArg(hresultOf(0x80040001))}), DISP_E_EXCEPTION);
    EXPECT_EQ(host.exception().scode, hresultOf(0x80040001));
}

TEST_F(DispatchObjectTest, MembersOfAnotherBuildAreUnknownAndLaterOnesMoveUp)
{
    EXPECT_EQ(host.get("Extra"), S_OK);
    const DISPID extra = host.idOf("Extra");
    const DISPID ping = host.idOf("Ping");
    TestGadget::setExtraAvailable(false);
    EXPECT_EQ(host.idOf("Extra"), DISPID_UNKNOWN);
    EXPECT_EQ(host.idOf("Items"), extra);
    EXPECT_EQ(host.idOf("Ping"), ping - 1);
    // The last id of the fuller interface belongs to no member now.
    DISPPARAMS none = {nullptr, nullptr, 0, 0};
    VARIANT result = {};
    EXPECT_EQ(gadget->Invoke(ping, IID_NULL, 0, DISPATCH_METHOD, &none, &result, nullptr, nullptr),
              DISP_E_MEMBERNOTFOUND);
}

TEST_F(DispatchObjectTest, ReferencesKeepTheObjectAndQueryInterfaceAnswersItsInterfaces)
{
    void* p = nullptr;
    ASSERT_EQ(gadget->QueryInterface(IID_ISupportErrorInfo, &p), S_OK);
    auto* support = static_cast<ISupportErrorInfo*>(p);
    EXPECT_EQ(support->InterfaceSupportsErrorInfo(IID_IDispatch), S_OK);
    support->Release();
    EXPECT_EQ(gadget->QueryInterface(IID_IClassFactory, &p), E_NOINTERFACE);
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(gadget->QueryInterface(IID_IUnknown, nullptr), E_POINTER);
}

} // namespace
