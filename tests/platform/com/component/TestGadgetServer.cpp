// The test component's class table.
#include "tests/platform/com/component/TestGadgetServer.h"

#include "tests/platform/com/component/TestGadget.h"

const ServerInfo& testServer()
{
    static const ClassEntry classes[] = {
        ClassEntry::of<TestGadget>("ComTest.Gadget", kGadgetClsid, Instancing::Creatable, kGadgetIid, kGadgetEventsIid),
        ClassEntry::of<TestGadget>("ComTest.SharedGadget", kSharedGadgetClsid, Instancing::Global, kGadgetIid,
                                   kGadgetEventsIid),
    };
    static const ServerInfo info{kTestTypeLibId, "1.0", classes};
    return info;
}
