// Utilities, VARAUser and SubjectInfo driven through IDispatch as a host drives them: members
// found by name in slot order, values and by-reference arguments converted, and errors
// arriving as exception info (the ClientPath error with its HRESULT, source and text).
#include "platform/com/VariantConversion.h"
#include "records/SubjectInfo.h"
#include "records/Utilities.h"
#include "records/VARAUser.h"
#include "tests/records/RecordsTest.h"
#include "tests/support/DispatchCaller.h"

#include <QFile>

namespace {

// An object with a Close method, standing in for whatever a host hands to CloseAdoObject.
class Closable : public DispatchObject
{
public:
    static DispatchTable& table()
    {
        // The function-local static builds the table once, on first use. Close is its only member.
        static DispatchTable table(u"Tests.Closable", {disp::method("Close", &Closable::Close)});
        return table;
    }
    const DispatchTable& dispatchTable() const override { return table(); }

    void Close()
    {
        // Every call is counted before a failure is thrown, so a failing close still shows as
        // attempted.
        ++closed;
        if (failing)
            throw ComError(3420, "DAO.Recordset", "Object invalid or no longer set.");
    }

    int closed = 0;
    bool failing = false;
};

QString text(BSTR value)
{
    return fromBstr(value);
}

} // namespace

class Dispatch : public VariantTest
{
protected:
    // Each test gets its own fresh objects, so no ClientPath or loaded row carries over.
    ComPtr<Utilities> utilities = ComPtr<Utilities>::make();
    ComPtr<VARAUser> user = ComPtr<VARAUser>::make();
    ComPtr<SubjectInfo> subject = ComPtr<SubjectInfo>::make();
};
INSTANTIATE_FOR_EVERY_VARIANT(Dispatch);

TEST_P(Dispatch, MembersTakeTheirSlotsInOrderWhateverTheCase)
{
    struct Case
    {
        IDispatch* object;
        QStringList members;
    };
    const Case cases[] = {
        {utilities->asDispatch(),
         {"CreateLog", "CloseAdoObject", "DeleteRtfTxtColorMark", "GetChoiceAnswerString", "InStrRevVb5", "SplitVB5",
          "LTrimStr", "RTrimStr", "ReplaceStr"}},
        {user->asDispatch(), {"ClientPath", "UserExameID", "UserName", "UserId", "Init"}},
        {subject->asDispatch(), {"StudentKnow", "Description", "Brief", "SubjectCode", "ClientPath", "Init"}},
    };
    for (const Case& c : cases) {
        const DispatchCaller caller(c.object);
        for (int slot = 0; slot < c.members.size(); ++slot) {
            EXPECT_EQ(caller.idOf(c.members[slot]), slot + 1) << c.members[slot].toStdString();
            // An upper-cased name yields the same id, so lookup ignores case.
            EXPECT_EQ(caller.idOf(c.members[slot].toUpper()), slot + 1) << c.members[slot].toStdString();
        }
        // LoadFromID belongs to none of these objects, so each must report it as unknown.
        EXPECT_EQ(caller.idOf("LoadFromID"), DISPID_UNKNOWN);
    }
}

TEST_P(Dispatch, ClientPathOfAFolderWithoutClientMdbFailsWithThePathError)
{
    for (IDispatch* object : {user->asDispatch(), subject->asDispatch()}) {
        DispatchCaller caller(object);
        // A folder that holds the client database is accepted with its trailing separator.
        ASSERT_EQ(caller.put("ClientPath", textArg(samples().clientPath + "/")), S_OK);
        // The temp folder has no client database, so the write is refused with exception info
        // instead of an HRESULT alone.
        ASSERT_EQ(caller.put("ClientPath", textArg(temp.path())), DISP_E_EXCEPTION);
        EXPECT_EQ(caller.exception().scode, SCODE(0x80040001u));
        EXPECT_EQ(text(caller.exception().bstrSource), "Pevrolog");
        EXPECT_EQ(text(caller.exception().bstrDescription),
                  "路径[" + temp.path() + "]错误,路径下不存在Client.mdb数据库");
        // The read back uses a lower-case name and returns the earlier value exactly as written,
        // separator included.
        ASSERT_EQ(caller.get("clientpath"), S_OK);
        EXPECT_EQ(caller.resultText(), samples().clientPath + "/");
    }
}

TEST_P(Dispatch, UserAndSubjectLoadTheSampleRows)
{
    DispatchCaller users(user->asDispatch());
    ASSERT_EQ(users.put("ClientPath", textArg(samples().clientPath)), S_OK);
    // User Init takes a numeric id, while subject Init below takes the code as text.
    ASSERT_EQ(users.call("Init", DISPATCH_METHOD, {intArg(2)}), S_OK);
    ASSERT_EQ(users.get("UserName"), S_OK);
    EXPECT_EQ(users.resultText(), "李四");
    ASSERT_EQ(users.get("UserExameID"), S_OK);
    EXPECT_EQ(users.resultText(), "2011010002");
    ASSERT_EQ(users.get("UserId"), S_OK);
    EXPECT_EQ(users.result().vt, VT_I4);
    EXPECT_EQ(users.result().lVal, 2);

    DispatchCaller subjects(subject->asDispatch());
    ASSERT_EQ(subjects.put("ClientPath", textArg(samples().clientPath)), S_OK);
    ASSERT_EQ(subjects.call("Init", DISPATCH_METHOD, {textArg("5")}), S_OK);
    ASSERT_EQ(subjects.get("Brief"), S_OK);
    EXPECT_EQ(subjects.resultText(), "二级C语言程序设计");
    ASSERT_EQ(subjects.get("StudentKnow"), S_OK);
    // An empty column comes back as an empty BSTR, not as VT_EMPTY.
    EXPECT_EQ(subjects.result().vt, VT_BSTR);
    EXPECT_EQ(subjects.resultText(), "");
    ASSERT_EQ(subjects.get("SubjectCode"), S_OK);
    EXPECT_EQ(subjects.resultText(), "5");
}

TEST_P(Dispatch, UserInitFailureReachesTheHostAndSubjectCodeRefusesLetters)
{
    DispatchCaller users(user->asDispatch());
    // ClientPath never set: the client database is looked for at the root, where there is none.
    EXPECT_EQ(users.call("Init", DISPATCH_METHOD, {intArg(1)}), DISP_E_EXCEPTION);
    // The scode is the 0x800A0000 base plus the error number 3024 that the failed open raised.
    EXPECT_EQ(users.exception().scode, SCODE(0x800A0000u + 3024));

    DispatchCaller subjects(subject->asDispatch());
    ASSERT_EQ(subjects.put("SubjectCode", intArg(12)), S_OK);
    // Text that does not convert to a number is refused with low word 0x000D, which is 13.
    EXPECT_EQ(subjects.put("SubjectCode", textArg("abc")), DISP_E_EXCEPTION);
    EXPECT_EQ(subjects.exception().scode, SCODE(0x800A000Du));
    ASSERT_EQ(subjects.get("SubjectCode"), S_OK);
    // The refused write keeps 12, which comes back as text.
    EXPECT_EQ(subjects.resultText(), "12");
}

TEST_P(Dispatch, UtilitiesAnswerWithTheirVariantResults)
{
    DispatchCaller caller(utilities->asDispatch());
    // 13 is binary 1101. Bits 0, 2 and 3 pick A, C and D.
    ASSERT_EQ(caller.call("GetChoiceAnswerString", DISPATCH_METHOD, {intArg(13)}), S_OK);
    EXPECT_EQ(caller.resultText(), "ACD");
    // A mask of 0 picks no letters and yields an empty variant rather than an empty string.
    ASSERT_EQ(caller.call("GetChoiceAnswerString", DISPATCH_METHOD, {intArg(0)}), S_OK);
    EXPECT_EQ(caller.result().vt, VT_EMPTY);
    // A mask as large as 1 << 30 is refused, with low word 6 in the scode.
    EXPECT_EQ(caller.call("GetChoiceAnswerString", DISPATCH_METHOD, {intArg(1 << 30)}), DISP_E_EXCEPTION);
    EXPECT_EQ(caller.exception().scode, SCODE(0x800A0006u));

    // Without a comparison argument the match is case-sensitive, so "AB" is not found and the
    // result is 0.
    ASSERT_EQ(caller.call("InStrRevVb5", DISPATCH_METHOD, {textArg("xabxab"), textArg("AB")}), S_OK);
    EXPECT_EQ(caller.result().vt, VT_I4);
    EXPECT_EQ(caller.result().lVal, 0);
    // With the third argument missing and 1 as the fourth, case is ignored and the last "ab" is
    // found at position 5, counted from 1.
    ASSERT_EQ(caller.call("InStrRevVb5", DISPATCH_METHOD, {textArg("xabxab"), textArg("AB"), missingArg(), intArg(1)}),
              S_OK);
    EXPECT_EQ(caller.result().lVal, 5);

    // "^p" matches the CRLF pair, so "a\r\nb" becomes "a|b".
    ASSERT_EQ(caller.call("ReplaceStr", DISPATCH_METHOD, {textArg("a\r\nb"), textArg("^p"), textArg("|"), shortArg(0)}),
              S_OK);
    EXPECT_EQ(caller.resultText(), "a|b");
    // Both leading "x" and "X" are removed, so the trim ignores case and strips repeats.
    ASSERT_EQ(caller.call("LTrimStr", DISPATCH_METHOD, {textArg("xXy"), textArg("x")}), S_OK);
    EXPECT_EQ(caller.resultText(), "y");
}

TEST_P(Dispatch, SplitVB5FillsTheCallersArray)
{
    DispatchCaller caller(utilities->asDispatch());
    // The caller's 5-element array is passed by reference and replaced by one sized to the pieces.
    SAFEARRAY* items = SafeArrayCreateVector(VT_BSTR, 0, 5);
    ASSERT_EQ(caller.call("SplitVB5", DISPATCH_METHOD,
                          {textArg("运算器#ALU@控制器"), textArg("@"), byRef(VT_ARRAY | VT_BSTR, &items)}),
              S_OK);
    EXPECT_EQ(caller.result().vt, VT_EMPTY);
    LONG lower = -1, upper = -1;
    SafeArrayGetLBound(items, 1, &lower);
    SafeArrayGetUBound(items, 1, &upper);
    EXPECT_EQ(lower, 0);
    // Two pieces give bounds 0 to 1. '#' is not the separator, so "运算器#ALU" stays whole.
    ASSERT_EQ(upper, 1);
    QStringList pieces;
    for (LONG i = lower; i <= upper; ++i) {
        BSTR piece = nullptr;
        // SafeArrayGetElement hands back a copy of the BSTR, which is freed after reading.
        SafeArrayGetElement(items, &i, &piece);
        pieces << fromBstr(piece);
        SysFreeString(piece);
    }
    EXPECT_EQ(pieces, QStringList({"运算器#ALU", "控制器"}));
    // The array now in items is the one SplitVB5 stored, and the test owns it.
    SafeArrayDestroy(items);
}

TEST_P(Dispatch, CreateLogLeavesTheProcedureNameOutWhenItIsNotGiven)
{
    DispatchCaller caller(utilities->asDispatch());
    ASSERT_EQ(caller.call("CreateLog", DISPATCH_METHOD, {intArg(1), textArg("")}), S_OK);
    const QByteArray log = libraryFile("Pevrolog.Log");
    // With an empty procedure name the second line is the type, a space and the empty message.
    EXPECT_TRUE(log.endsWith("]\r\n1 \r\n")) << log.toStdString();
    EXPECT_FALSE(log.contains("函数名"));
}

TEST_P(Dispatch, CloseAdoObjectClosesByNameAndSetsTheVariableToNothing)
{
    DispatchCaller caller(utilities->asDispatch());
    auto recordset = ComPtr<Closable>::make();
    IDispatch* variable = recordset->asDispatch();
    // The extra reference plays the one a host variable holds, which CloseAdoObject drops when it
    // empties the variable.
    variable->AddRef();
    ASSERT_EQ(caller.call("CloseAdoObject", DISPATCH_METHOD, {byRef(VT_DISPATCH, &variable)}), S_OK);
    EXPECT_EQ(recordset->closed, 1);
    EXPECT_EQ(variable, nullptr);

    IDispatch* nothing = nullptr;
    // A null variable is accepted and nothing is called.
    EXPECT_EQ(caller.call("CloseAdoObject", DISPATCH_METHOD, {byRef(VT_DISPATCH, &nothing)}), S_OK);

    recordset->failing = true;
    variable = recordset->asDispatch();
    variable->AddRef();
    EXPECT_EQ(caller.call("CloseAdoObject", DISPATCH_METHOD, {byRef(VT_DISPATCH, &variable)}), DISP_E_EXCEPTION);
    // 0x0D5C is 3420, the number Closable throws, so the close error reaches the host unchanged.
    EXPECT_EQ(caller.exception().scode, SCODE(0x800A0D5Cu));
    EXPECT_EQ(text(caller.exception().bstrSource), "DAO.Recordset");
    // The failed close leaves the reference in place.
    EXPECT_EQ(variable, recordset->asDispatch());
    // The failed call left the reference in the variable, so the test releases it itself.
    variable->Release();
}
