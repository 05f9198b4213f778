// A host's whole conversation with a component library, through libcomrt.so only:
// register, create by programmatic id, call by name, receive errors and events, release,
// ask whether the library may unload, unregister. Also the failures a host can meet.
#include "tests/platform/com/runtime/ComponentLibrary.h"
#include "tests/support/DispatchCaller.h"
#include "tests/support/TempFolder.h"

#include <QFile>
#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

constexpr GUID kGadgetClsid = {0x6A1C0E10, 0x2222, 0x4C3D, {0x9A, 0x10, 0, 0, 0, 0, 0, 0x02}};
constexpr IID kGadgetEventsIid = {0x6A1C0E10, 0x5555, 0x4C3D, {0x9A, 0x10, 0, 0, 0, 0, 0, 0x05}};
const QString kGadgetClsidText = QStringLiteral("{6A1C0E10-2222-4C3D-9A10-000000000002}");

QString text(BSTR s)
{
    return QString::fromUtf16(s, SysStringLen(s));
}

QString errorDescription()
{
    IErrorInfo* info = nullptr;
    if (GetErrorInfo(0, &info) != S_OK)
        return {};
    BSTR description = nullptr;
    info->GetDescription(&description);
    info->Release();
    const QString result = text(description);
    SysFreeString(description);
    return result;
}

QString registryText(const TempFolder& temp)
{
    QFile file(temp.file("config/com/classes.ini"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

class HostEndToEndTest : public TempFolderTest
{
protected:
    ComponentLibrary library;
};

TEST_F(HostEndToEndTest, HostDrivesTheComponentThroughTheRuntime)
{
    ASSERT_TRUE(library.isOpen());
    ASSERT_EQ(library.registerServer(), S_OK);
    const QString registry = registryText(temp);
    EXPECT_TRUE(registry.contains("[ProgID/ComTest.Gadget]\nCLSID=" + kGadgetClsidText));
    EXPECT_TRUE(registry.contains("[CLSID/" + kGadgetClsidText + "]\nInprocServer32=" COMTEST_COMPONENT));

    CLSID clsid = {};
    ASSERT_EQ(CLSIDFromProgID(u"comtest.GADGET", &clsid), S_OK);
    EXPECT_EQ(clsid, kGadgetClsid);

    IDispatch* gadget = nullptr;
    ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, reinterpret_cast<void**>(&gadget)),
              S_OK);
    ASSERT_NE(gadget, nullptr);
    EXPECT_EQ(library.canUnloadNow(), S_FALSE);
    {
        DispatchCaller host(gadget);
        EXPECT_EQ(host.idOf("caption"), host.idOf("CAPTION"));
        ASSERT_EQ(host.put("Caption", textArg("x")), S_OK);
        ASSERT_EQ(host.get("caption"), S_OK);
        EXPECT_EQ(host.resultText(), "x");

        // Optional arguments left out, a by-reference total written back, a Single for a Long.
        LONG total = 1;
        ASSERT_EQ(host.call("AddItems", DISPATCH_METHOD, {textArg("yz"), byRef(VT_I4, &total), floatArg(2.5f)}), S_OK);
        EXPECT_EQ(host.result().boolVal, VARIANT_TRUE);
        EXPECT_EQ(total, 6);
        ASSERT_EQ(host.get("Caption"), S_OK);
        EXPECT_EQ(host.resultText(), "xyzyz");

        ASSERT_EQ(host.call("Fail", DISPATCH_METHOD, {intArg(13)}), DISP_E_EXCEPTION);
        EXPECT_EQ(host.exception().scode, hresultOf(0x800A000D));
        EXPECT_EQ(text(host.exception().bstrSource), "ComTest.Gadget");
        EXPECT_EQ(errorDescription(), "Gadget failure 13");

        IConnectionPointContainer* container = nullptr;
        ASSERT_EQ(gadget->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&container)), S_OK);
        IConnectionPoint* point = nullptr;
        ASSERT_EQ(container->FindConnectionPoint(kGadgetEventsIid, &point), S_OK);
        container->Release();
        RecordingSink sink;
        DWORD cookie = 0;
        ASSERT_EQ(point->Advise(&sink, &cookie), S_OK);
        ASSERT_EQ(host.call("Ping", DISPATCH_METHOD, {intArg(42), textArg("hi")}), S_OK);
        ASSERT_EQ(sink.events().size(), 1u);
        EXPECT_EQ(sink.events()[0].id, 1);
        ASSERT_EQ(sink.events()[0].arguments.size(), 2u);
        EXPECT_EQ(sink.events()[0].arguments[0].lVal, 42);
        EXPECT_EQ(text(sink.events()[0].arguments[1].bstrVal), "hi");
        ASSERT_EQ(point->Unadvise(cookie), S_OK);
        ASSERT_EQ(host.call("Ping", DISPATCH_METHOD, {intArg(7), textArg("gone")}), S_OK);
        EXPECT_EQ(sink.events().size(), 1u);
        EXPECT_EQ(sink.refs, 1u);
        point->Release();
    }
    EXPECT_EQ(gadget->Release(), 0u);
    EXPECT_EQ(library.canUnloadNow(), S_OK);

    ASSERT_EQ(library.unregisterServer(), S_OK);
    EXPECT_FALSE(registryText(temp).contains("Gadget"));
    EXPECT_EQ(CLSIDFromProgID(u"ComTest.Gadget", &clsid), CO_E_CLASSSTRING);
}

TEST_F(HostEndToEndTest, SeveralSinksEachReceiveTheEvent)
{
    ASSERT_EQ(library.registerServer(), S_OK);
    IDispatch* gadget = nullptr;
    ASSERT_EQ(CoCreateInstance(kGadgetClsid, nullptr, CLSCTX_ALL, IID_IDispatch, reinterpret_cast<void**>(&gadget)),
              S_OK);
    IConnectionPointContainer* container = nullptr;
    ASSERT_EQ(gadget->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&container)), S_OK);
    IConnectionPoint* point = nullptr;
    EXPECT_EQ(container->FindConnectionPoint(IID_IDispatch, &point), CONNECT_E_NOCONNECTION);
    ASSERT_EQ(container->FindConnectionPoint(kGadgetEventsIid, &point), S_OK);
    RecordingSink first, second;
    DWORD firstCookie = 0, secondCookie = 0;
    ASSERT_EQ(point->Advise(&first, &firstCookie), S_OK);
    ASSERT_EQ(point->Advise(&second, &secondCookie), S_OK);
    EXPECT_NE(firstCookie, secondCookie);
    {
        DispatchCaller host(gadget);
        ASSERT_EQ(host.call("Ping", DISPATCH_METHOD, {intArg(1), textArg("a")}), S_OK);
        ASSERT_EQ(point->Unadvise(firstCookie), S_OK);
        EXPECT_EQ(point->Unadvise(firstCookie), CONNECT_E_NOCONNECTION);
        ASSERT_EQ(host.call("Ping", DISPATCH_METHOD, {intArg(2), textArg("b")}), S_OK);
    }
    EXPECT_EQ(first.events().size(), 1u);
    EXPECT_EQ(second.events().size(), 2u);
    EXPECT_EQ(point->Advise(nullptr, &firstCookie), E_POINTER);
    point->Unadvise(secondCookie);
    point->Release();
    container->Release();
    gadget->Release();
    EXPECT_EQ(library.canUnloadNow(), S_OK);
    library.unregisterServer();
}

TEST_F(HostEndToEndTest, CreationFailuresAreClearErrors)
{
    CLSID clsid = {};
    EXPECT_EQ(CLSIDFromProgID(u"ComTest.NoSuchClass", &clsid), CO_E_CLASSSTRING);
    EXPECT_TRUE(errorDescription().contains("ComTest.NoSuchClass"));
    EXPECT_EQ(CLSIDFromProgID(nullptr, &clsid), E_INVALIDARG);
    EXPECT_EQ(CLSIDFromProgID(u"ComTest.Gadget", nullptr), E_INVALIDARG);

    void* object = reinterpret_cast<void*>(1);
    EXPECT_EQ(CoCreateInstance(kGadgetClsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, &object),
              REGDB_E_CLASSNOTREG);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(CoCreateInstance(kGadgetClsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, nullptr), E_POINTER);

    // A registry entry whose library has gone.
    temp.write("config/com/classes.ini",
               ("[CLSID/" + kGadgetClsidText + "]\nInprocServer32=" + temp.file("missing/libgone.so") + "\n").toUtf8());
    EXPECT_EQ(CoCreateInstance(kGadgetClsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, &object),
              HRESULT_MOD_NOT_FOUND);
    EXPECT_TRUE(errorDescription().contains("libgone.so"));

    // A file that is no library, and a library that is no component.
    const QString notLibrary = temp.write("fake.so", "not a library");
    temp.write("config/com/classes.ini",
               ("[CLSID/" + kGadgetClsidText + "]\nInprocServer32=" + notLibrary + "\n").toUtf8());
    EXPECT_EQ(CoCreateInstance(kGadgetClsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, &object),
              HRESULT_MOD_NOT_FOUND);
    temp.write("config/com/classes.ini",
               ("[CLSID/" + kGadgetClsidText + "]\nInprocServer32=" COMRT_LIBRARY "\n").toUtf8());
    EXPECT_EQ(CoCreateInstance(kGadgetClsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, &object), CO_E_ERRORINDLL);

    // The right library, but a class it does not serve; and a server that is not in-process.
    ASSERT_EQ(library.registerServer(), S_OK);
    const GUID unknown = {0x12345678, 0, 0, {0, 0, 0, 0, 0, 0, 0, 1}};
    temp.write("config/com/classes.ini", registryText(temp).toUtf8()
                                             + "[CLSID/{12345678-0000-0000-0000-000000000001}]\n"
                                               "InprocServer32=" COMTEST_COMPONENT "\n");
    EXPECT_EQ(CoCreateInstance(unknown, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, &object),
              CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(CoCreateInstance(kGadgetClsid, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch, &object),
              REGDB_E_CLASSNOTREG);
    // An interface the class lacks; aggregation, which no class supports.
    EXPECT_EQ(CoCreateInstance(kGadgetClsid, nullptr, CLSCTX_INPROC_SERVER, IID_IClassFactory, &object), E_NOINTERFACE);
    RecordingSink outer;
    EXPECT_EQ(CoCreateInstance(kGadgetClsid, &outer, CLSCTX_INPROC_SERVER, IID_IUnknown, &object),
              CLASS_E_NOAGGREGATION);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(library.canUnloadNow(), S_OK);
    library.unregisterServer();
}

TEST_F(HostEndToEndTest, GuidTextRoundTrips)
{
    OLECHAR buffer[39];
    ASSERT_EQ(StringFromGUID2(kGadgetClsid, buffer, 39), 39);
    EXPECT_EQ(QString::fromUtf16(buffer), kGadgetClsidText);
    EXPECT_EQ(StringFromGUID2(kGadgetClsid, buffer, 38), 0);

    CLSID clsid = {};
    ASSERT_EQ(CLSIDFromString(u"{6a1c0e10-2222-4c3d-9a10-000000000002}", &clsid), S_OK);
    EXPECT_EQ(clsid, kGadgetClsid);
    for (const char16_t* bad : {u"", u"6A1C0E10-2222-4C3D-9A10-000000000002", u"{6A1C0E10-2222-4C3D-9A10-00000000000Z}",
                                u"{6A1C0E10-2222-4C3D-9A10-0000000000020}", u"{NotAProgId}"})
        EXPECT_EQ(CLSIDFromString(bad, &clsid), CO_E_CLASSSTRING) << QString::fromUtf16(bad).toStdString();
    EXPECT_EQ(CLSIDFromString(nullptr, &clsid), E_INVALIDARG);

    // Text that is not braced is a programmatic id.
    ASSERT_EQ(library.registerServer(), S_OK);
    ASSERT_EQ(CLSIDFromString(u"ComTest.Gadget", &clsid), S_OK);
    EXPECT_EQ(clsid, kGadgetClsid);
    library.unregisterServer();
}

// A host may unload a library as soon as its call returns, while the error object the
// library left is still waiting for it (or for the thread's end) to be collected.
class UnloadedLibraryTest : public TempFolderTest
{};

TEST_F(UnloadedLibraryTest, AnErrorItLeftIsStillReadableAndReleasable)
{
    temp.write("config/com", "in the way");
    void* handle = dlopen(COMTEST_COMPONENT, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr);
    auto registerServer = reinterpret_cast<DllRegisterServerFunction>(dlsym(handle, "DllRegisterServer"));
    ASSERT_NE(registerServer, nullptr);
    EXPECT_EQ(registerServer(), SELFREG_E_CLASS);
    ASSERT_EQ(dlclose(handle), 0);
    ASSERT_EQ(dlopen(COMTEST_COMPONENT, RTLD_NOW | RTLD_NOLOAD), nullptr) << "the library stayed loaded";

    EXPECT_TRUE(errorDescription().contains("Cannot write the class registry")) << errorDescription().toStdString();
    // And one left behind for the thread's end to release.
    handle = dlopen(COMTEST_COMPONENT, RTLD_NOW | RTLD_LOCAL);
    reinterpret_cast<DllRegisterServerFunction>(dlsym(handle, "DllRegisterServer"))();
    dlclose(handle);
}

} // namespace
