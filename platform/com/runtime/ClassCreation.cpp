// Class ids from programmatic ids and text, and CoCreateInstance for in-process servers:
// the class registry (read once and kept until the file changes) names the library, the
// library is loaded once and stays loaded, and its DllGetClassObject gives the class factory
// that makes the object. Every failure is an HRESULT with an error object that says what was
// missing.
#include "platform/com/runtime/ClassRegistry.h"
#include "platform/com/runtime/FileReason.h"
#include "platform/com/runtime/GuidText.h"
#include "platform/com/runtime/RuntimeInternal.h"

#include <QFile>
#include <QHash>
#include <dlfcn.h>
#include <mutex>

namespace {

const QString kSource = QStringLiteral("comrt");

HRESULT fail(HRESULT hr, const QString& description)
{
    comrt::setRuntimeError(kSource, description);
    return hr;
}

// Libraries stay loaded for the life of the process: objects they made may outlive any
// count we could keep here.
void* loadLibrary(const QString& path, QString& error)
{
    static std::mutex mutex;
    static QHash<QString, void*> loaded;
    std::lock_guard lock(mutex);
    if (void* handle = loaded.value(path))
        return handle;
    void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* message = dlerror();
        error = message ? QString::fromLocal8Bit(message) : QString();
        return nullptr;
    }
    loaded.insert(path, handle);
    return handle;
}

HRESULT createInstance(const CLSID& clsid, IUnknown* outer, DWORD context, const IID& iid, void** ppv)
{
    if (!(context & CLSCTX_INPROC_SERVER))
        return fail(REGDB_E_CLASSNOTREG, QStringLiteral("Only in-process servers are available"));
    const QString clsidText = guidToText(clsid);
    QString why;
    const auto registry = ClassRegistry::current(ClassRegistry::defaultPath(), &why);
    if (!registry)
        return fail(REGDB_E_READREGDB, asSentence(why));
    const QString path = registry->value(QStringLiteral("CLSID/%1/InprocServer32").arg(clsidText));
    if (path.isEmpty())
        return fail(REGDB_E_CLASSNOTREG, QStringLiteral("Class %1 is not registered").arg(clsidText));
    if (!QFile::exists(path))
        return fail(HRESULT_MOD_NOT_FOUND,
                    QStringLiteral("The library %1 of class %2 does not exist").arg(path, clsidText));
    QString error;
    void* handle = loadLibrary(path, error);
    if (!handle)
        return fail(HRESULT_MOD_NOT_FOUND, QStringLiteral("Cannot load the library %1: %2").arg(path, error));
    auto getClassObject = reinterpret_cast<DllGetClassObjectFunction>(dlsym(handle, "DllGetClassObject"));
    if (!getClassObject)
        return fail(CO_E_ERRORINDLL, QStringLiteral("The library %1 has no DllGetClassObject").arg(path));
    IClassFactory* factory = nullptr;
    HRESULT hr = getClassObject(clsid, IID_IClassFactory, reinterpret_cast<void**>(&factory));
    if (FAILED(hr) || !factory)
        return fail(FAILED(hr) ? hr : CLASS_E_CLASSNOTAVAILABLE,
                    QStringLiteral("The library %1 does not provide class %2").arg(path, clsidText));
    hr = factory->CreateInstance(outer, iid, ppv);
    factory->Release();
    return hr;
}

} // namespace

HRESULT CLSIDFromProgID(LPCOLESTR lpszProgID, CLSID* lpclsid)
{
    if (!lpszProgID || !lpclsid)
        return E_INVALIDARG;
    try {
        const QString progId = comrt::fromOle(lpszProgID);
        QString why;
        const auto registry = ClassRegistry::current(ClassRegistry::defaultPath(), &why);
        if (!registry)
            return fail(REGDB_E_READREGDB, asSentence(why));
        const auto clsid = guidFromText(registry->value(QStringLiteral("ProgID/%1/CLSID").arg(progId)));
        if (progId.contains(u'/') || !clsid)
            return fail(CO_E_CLASSSTRING, QStringLiteral("Unknown programmatic id \"%1\"").arg(progId));
        *lpclsid = *clsid;
        return S_OK;
    } catch (...) {
        return E_OUTOFMEMORY;
    }
}

int StringFromGUID2(REFGUID rguid, LPOLESTR lpsz, int cchMax)
{
    if (!lpsz)
        return 0;
    try {
        const QString text = guidToText(rguid);
        if (cchMax < text.size() + 1)
            return 0;
        for (qsizetype i = 0; i < text.size(); ++i)
            lpsz[i] = text[i].unicode();
        lpsz[text.size()] = 0;
        return int(text.size() + 1);
    } catch (...) {
        return 0;
    }
}

HRESULT CLSIDFromString(LPCOLESTR lpsz, CLSID* pclsid)
{
    if (!lpsz || !pclsid)
        return E_INVALIDARG;
    try {
        const QString text = comrt::fromOle(lpsz);
        if (const auto clsid = guidFromText(text)) {
            *pclsid = *clsid;
            return S_OK;
        }
        // Text that is not a braced GUID is taken as a programmatic id.
        if (!text.startsWith(u'{') && SUCCEEDED(CLSIDFromProgID(lpsz, pclsid)))
            return S_OK;
        *pclsid = GUID_NULL;
        return CO_E_CLASSSTRING;
    } catch (...) {
        return E_OUTOFMEMORY;
    }
}

HRESULT CoCreateInstance(REFCLSID rclsid, IUnknown* pUnkOuter, DWORD dwClsContext, REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    try {
        return createInstance(rclsid, pUnkOuter, dwClsContext, riid, ppv);
    } catch (...) {
        return E_UNEXPECTED;
    }
}
