// The stand-in document component's class table and exports: one creatable class,
// "Scrivlet.CreatDoc".
#include "host/scrivlet/ScrivletDoc.h"
#include "platform/com/ComServer.h"

namespace {

// Fixed identifiers for the type library, the class and the class's interface. The server info
// below passes them on with the class entry.
constexpr GUID kScrivletTypeLib = {0x6bc7df33, 0x6376, 0x44c3, {0xa3, 0x45, 0x84, 0x4d, 0xcb, 0xc3, 0x2a, 0xcd}};
constexpr CLSID kCreatDocClsid = {0x40921f4b, 0x4795, 0x4905, {0x91, 0x05, 0x50, 0x60, 0x09, 0xf1, 0x53, 0x4e}};
constexpr IID kCreatDocIid = {0x5dfe844c, 0x74dd, 0x4c03, {0xb4, 0x46, 0x1c, 0x8b, 0x9f, 0xdf, 0x2c, 0xbd}};

const ServerInfo& scrivletServer()
{
    // The only creatable class: a ScrivletDoc under the programmatic id Scrivlet.CreatDoc.
    static const ClassEntry classes[] = {
        ClassEntry::of<ScrivletDoc>("Scrivlet.CreatDoc", kCreatDocClsid, Instancing::Creatable, kCreatDocIid),
    };
    // Built once, on the first call. The export macro reaches the class table only through this
    // info.
    static const ServerInfo info{kScrivletTypeLib, "1.0", classes};
    return info;
}

} // namespace

COM_SERVER_EXPORTS(scrivletServer())
