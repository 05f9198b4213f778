// The component library's exports over a class table: class objects, unload checks,
// locks, and registration keys written and removed exactly.
#include "platform/com/ComServer.h"
#include "platform/com/ClassFactory.h"
#include "platform/com/ComError.h"
#include "platform/com/runtime/ClassRegistry.h"
#include "tests/platform/com/component/TestGadget.h"
#include "tests/platform/com/component/TestGadgetServer.h"
#include "tests/support/TempFolder.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

const QString kGadget = QStringLiteral("{6A1C0E10-2222-4C3D-9A10-000000000002}");
const QString kShared = QStringLiteral("{6A1C0E10-3333-4C3D-9A10-000000000003}");
const QString kTypeLib = QStringLiteral("{6A1C0E10-1111-4C3D-9A10-000000000001}");

// Reads the registry afresh on each call, so every check sees what the last register or unregister
// call left behind; a failed load is reported, but the test goes on with whatever was read.
ClassRegistry loadRegistry()
{
    ClassRegistry registry;
    EXPECT_TRUE(registry.load());
    return registry;
}

class ComServerTest : public TempFolderTest
{};

TEST_F(ComServerTest, RegistrationWritesEachClassAndTheTypeLibrary)
{
    // Registration must succeed before any key is read; the library path it records must appear as
    // both the class's server entry and the type library's path.
    ASSERT_EQ(ComServer::registerServer(testServer()), S_OK);
    const QString path = ComServer::libraryPath();
    ASSERT_FALSE(path.isEmpty());
    const ClassRegistry registry = loadRegistry();
    EXPECT_EQ(registry.value("ProgID/ComTest.Gadget/CLSID"), kGadget);
    EXPECT_EQ(registry.value("CLSID/" + kGadget + "/InprocServer32"), path);
    EXPECT_EQ(registry.value("CLSID/" + kGadget + "/ProgID"), "ComTest.Gadget");
    EXPECT_EQ(registry.value("CLSID/" + kGadget + "/TypeLib"), kTypeLib);
    // Only the shared class gets a Global value of "1"; the gadget class gets no such key at all.
    EXPECT_FALSE(registry.contains("CLSID/" + kGadget + "/Global"));
    EXPECT_EQ(registry.value("CLSID/" + kShared + "/Global"), "1");
    EXPECT_EQ(registry.value("TypeLib/" + kTypeLib + "/Path"), path);
    EXPECT_EQ(registry.value("TypeLib/" + kTypeLib + "/Version"), "1.0");

    ASSERT_EQ(ComServer::unregisterServer(testServer()), S_OK);
    // After unregistration the three roots have no children, so removal takes whole keys, not only
    // their values.
    EXPECT_EQ(loadRegistry().childNames("CLSID"), QStringList());
    EXPECT_EQ(loadRegistry().childNames("ProgID"), QStringList());
    EXPECT_EQ(loadRegistry().childNames("TypeLib"), QStringList());
}

TEST_F(ComServerTest, UnregistrationLeavesWhatOthersHoldAlone)
{
    // Another component's ProgID is in place before registration and must still be there after
    // unregistration.
    ClassRegistry::update([](ClassRegistry& r) {
        r.setValue("ProgID/Other.Thing/CLSID", "{00000000-0000-0000-0000-0000000000AA}");
        return true;
    });
    ASSERT_EQ(ComServer::registerServer(testServer()), S_OK);
    // Another copy of the library has since registered the shared class as its own.
    ClassRegistry::update(
        [](ClassRegistry& r) { return r.setValue("CLSID/" + kShared + "/InprocServer32", "/elsewhere/libother.so"); });
    // The shared class's server entry now names another library, so unregistration keeps that
    // class, its ProgID and its Global value, while the gadget's keys, which still name this
    // library, are removed.
    ASSERT_EQ(ComServer::unregisterServer(testServer()), S_OK);
    const ClassRegistry registry = loadRegistry();
    EXPECT_FALSE(registry.contains("ProgID/ComTest.Gadget/CLSID"));
    EXPECT_FALSE(registry.contains("CLSID/" + kGadget + "/InprocServer32"));
    EXPECT_EQ(registry.value("ProgID/ComTest.SharedGadget/CLSID"), kShared);
    EXPECT_EQ(registry.value("CLSID/" + kShared + "/InprocServer32"), "/elsewhere/libother.so");
    EXPECT_EQ(registry.value("CLSID/" + kShared + "/Global"), "1");
    EXPECT_EQ(registry.value("ProgID/Other.Thing/CLSID"), "{00000000-0000-0000-0000-0000000000AA}");
}

TEST_F(ComServerTest, RegistrationFailsClearlyWhenTheRegistryCannotBeWritten)
{
    // The registry's folder is a file, so nothing can be written there.
    temp.write("config/com", "in the way");
    // Both exports must give the same description: a fixed prefix, then the registry's default
    // path, then the file in the way.
    const QString reason = ClassRegistry::defaultPath() + ": " + temp.file("config/com") + " is a file, not a folder";
    const struct
    {
        HRESULT (*call)(const ServerInfo&);
        QString source;
        QString description;
    } cases[] = {
        {ComServer::registerServer, "DllRegisterServer", "Cannot write the class registry " + reason},
        {ComServer::unregisterServer, "DllUnregisterServer", "Cannot write the class registry " + reason},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source.toStdString());
        // Each export fails with SELFREG_E_CLASS and leaves an error object on the thread whose
        // source is the export's own name.
        EXPECT_EQ(c.call(testServer()), SELFREG_E_CLASS);
        IErrorInfo* info = nullptr;
        ASSERT_EQ(GetErrorInfo(0, &info), S_OK);
        BSTR source = nullptr;
        BSTR description = nullptr;
        info->GetSource(&source);
        info->GetDescription(&description);
        EXPECT_EQ(QString::fromUtf16(source, SysStringLen(source)), c.source);
        EXPECT_EQ(QString::fromUtf16(description, SysStringLen(description)), c.description);
        SysFreeString(source);
        SysFreeString(description);
        // The caller owns the error object from GetErrorInfo and releases it here, along with both
        // strings.
        info->Release();
    }
}

TEST_F(ComServerTest, ClassObjectsMakeObjectsWithTheInterfacesOfTheBuild)
{
    ComPtr<IClassFactory> factory;
    ASSERT_EQ(ComServer::getClassObject(testServer(), kGadgetClsid, IID_IClassFactory,
                                        reinterpret_cast<void**>(factory.put())),
              S_OK);
    ComPtr<IUnknown> object;
    ASSERT_EQ(factory->CreateInstance(nullptr, kGadgetIid, reinterpret_cast<void**>(object.put())), S_OK);
    // The object was asked for the gadget interface, yet it must also answer IDispatch and
    // ISupportErrorInfo and report error info for the gadget interface.
    ComPtr<IDispatch> dispatch = object.query<IDispatch>(IID_IDispatch);
    EXPECT_TRUE(dispatch);
    ComPtr<ISupportErrorInfo> support = object.query<ISupportErrorInfo>(IID_ISupportErrorInfo);
    EXPECT_EQ(support->InterfaceSupportsErrorInfo(kGadgetIid), S_OK);

    // Preset to a non-null value so the next check shows that a failed lookup clears the out
    // pointer.
    void* none = reinterpret_cast<void*>(1);
    // An interface id is given where a class id belongs, so no class matches.
    EXPECT_EQ(ComServer::getClassObject(testServer(), kGadgetIid, IID_IClassFactory, &none), CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(ComServer::getClassObject(testServer(), kGadgetClsid, IID_IClassFactory, nullptr), E_POINTER);
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_IDispatch, nullptr), E_POINTER);
}

TEST_F(ComServerTest, LiveObjectsAndLocksKeepTheLibraryLoaded)
{
    // Nothing is alive and nothing is locked at the start, so unloading is allowed.
    EXPECT_EQ(ComServer::canUnloadNow(), S_OK);
    // An object made directly, not through a factory, still counts as live.
    auto gadget = ComPtr<TestGadget>::make();
    EXPECT_EQ(ComServer::canUnloadNow(), S_FALSE);
    gadget.reset();
    EXPECT_EQ(ComServer::canUnloadNow(), S_OK);

    ComPtr<IClassFactory> factory;
    ComServer::getClassObject(testServer(), kGadgetClsid, IID_IClassFactory, reinterpret_cast<void**>(factory.put()));
    // A lock alone, with no object made, keeps the library loaded until the matching unlock.
    factory->LockServer(1);
    EXPECT_EQ(ComServer::canUnloadNow(), S_FALSE);
    factory->LockServer(0);
    EXPECT_EQ(ComServer::canUnloadNow(), S_OK);
    // An unlock without a lock does not hide a later lock.
    factory->LockServer(0);
    factory->LockServer(1);
    EXPECT_EQ(ComServer::canUnloadNow(), S_FALSE);
    factory->LockServer(0);
}

TEST_F(ComServerTest, AnObjectThatFailsToBuildReportsItsError)
{
    // The entry reuses the gadget's class id, table and interface, but its create function throws.
    // CreateInstance must turn that error into an HRESULT and an error object.
    const ClassEntry broken = {"ComTest.Broken",
                               kGadgetClsid,
                               Instancing::Creatable,
                               []() -> ComPtr<DispatchObject> { throw ComError::runtime(429); },
                               &TestGadget::table,
                               kGadgetIid,
                               GUID_NULL};
    ComPtr<ClassFactory> factory = ComPtr<ClassFactory>::make(broken);
    void* object = nullptr;
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_IDispatch, &object), hresultOf(0x800A01AD));
    EXPECT_EQ(object, nullptr);
    IErrorInfo* info = nullptr;
    ASSERT_EQ(GetErrorInfo(0, &info), S_OK);
    BSTR source = nullptr;
    info->GetSource(&source);
    EXPECT_EQ(QString::fromUtf16(source), "ComTest.Broken");
    SysFreeString(source);
    info->Release();
}

} // namespace
