// Host-side object creation by programmatic id and the shared instances of global classes.
#include "platform/com/runtime/ComHost.h"

#include "platform/com/runtime/ClassRegistry.h"
#include "platform/com/runtime/ErrorInfo.h"
#include "platform/com/runtime/GuidText.h"

#include <QHash>

namespace {

// Never destroyed at exit on its own: releasing library objects while the process is
// tearing down could run their code after what it needs is gone.
QHash<QString, ComPtr<IDispatch>>& globalObjects()
{
    static auto* objects = new QHash<QString, ComPtr<IDispatch>>;
    return *objects;
}

const OLECHAR* ole(const QString& text)
{
    return reinterpret_cast<const OLECHAR*>(text.utf16());
}

HRESULT create(const CLSID& clsid, ComPtr<IDispatch>& object)
{
    return CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                            reinterpret_cast<void**>(object.put()));
}

} // namespace

HRESULT CreateObject(const QString& progId, ComPtr<IDispatch>& object)
{
    object.reset();
    CLSID clsid;
    const HRESULT hr = CLSIDFromProgID(ole(progId), &clsid);
    return FAILED(hr) ? hr : create(clsid, object);
}

HRESULT GetGlobalObject(const QString& progId, ComPtr<IDispatch>& object)
{
    object.reset();
    CLSID clsid;
    HRESULT hr = CLSIDFromProgID(ole(progId), &clsid);
    if (FAILED(hr))
        return hr;
    const QString key = guidToText(clsid);
    if (const auto found = globalObjects().constFind(key); found != globalObjects().constEnd()) {
        object = *found;
        return S_OK;
    }
    const auto registry = ClassRegistry::current();
    if (!registry || registry->value(QStringLiteral("CLSID/%1/Global").arg(key)) != QLatin1String("1")) {
        ErrorInfo::set(GUID_NULL, QStringLiteral("comhost"),
                       QStringLiteral("Class \"%1\" is not a global class").arg(progId));
        return CLASS_E_CLASSNOTAVAILABLE;
    }
    hr = create(clsid, object);
    if (SUCCEEDED(hr))
        globalObjects().insert(key, object);
    return hr;
}

void ReleaseGlobalObjects()
{
    // Emptied before the objects go, in case one of them asks for a global object on release.
    const auto objects = std::exchange(globalObjects(), {});
    Q_UNUSED(objects);
}
