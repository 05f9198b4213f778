// Calls by member name through IDispatch, with failures turned into the runtime's errors.
#include "platform/com/LateBinding.h"

#include "platform/com/ComError.h"
#include "platform/com/VariantConversion.h"

#include <vector>

namespace {

[[noreturn]] void raiseFailure(HRESULT hr, EXCEPINFO& info)
{
    switch (hr) {
    case DISP_E_EXCEPTION: {
        if (info.pfnDeferredFillIn)
            info.pfnDeferredFillIn(&info);
        const ComError error(info.scode ? info.scode : hresultOf(0x800A0000u + info.wCode), fromBstr(info.bstrSource),
                             fromBstr(info.bstrDescription));
        SysFreeString(info.bstrSource);
        SysFreeString(info.bstrDescription);
        SysFreeString(info.bstrHelpFile);
        // A runtime error number travels as 0x800A0000 + n; inside the library it is n again.
        if ((std::uint32_t(error.number()) & 0xFFFF0000u) == 0x800A0000u)
            throw ComError(error.number() & 0xFFFF, error.source(), error.description());
        throw error;
    }
    case DISP_E_UNKNOWNNAME:
    case DISP_E_MEMBERNOTFOUND: throw ComError::runtime(438);
    case DISP_E_BADPARAMCOUNT: throw ComError::runtime(450);
    case DISP_E_TYPEMISMATCH: throw ComError::runtime(13);
    case DISP_E_PARAMNOTOPTIONAL: throw ComError::runtime(449);
    case DISP_E_OVERFLOW: throw ComError::runtime(6);
    default: throw ComError(hr, QString(), QStringLiteral("Automation error"));
    }
}

} // namespace

QVariant callByName(IDispatch* object, const QString& name, WORD flags, const QVariantList& arguments)
{
    if (!object)
        throw ComError::runtime(91);
    std::u16string text(reinterpret_cast<const char16_t*>(name.utf16()), size_t(name.size()));
    LPOLESTR names[] = {text.data()};
    DISPID id = DISPID_UNKNOWN;
    if (FAILED(object->GetIDsOfNames(IID_NULL, names, 1, 0, &id)))
        throw ComError::runtime(438);

    std::vector<VARIANT> reversed(size_t(arguments.size()));
    for (auto& v : reversed)
        VariantInit(&v);
    const auto clearArguments = [&] {
        for (auto& v : reversed)
            VariantClear(&v);
    };
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (FAILED(toComVariant(arguments[i], &reversed[size_t(arguments.size() - 1 - i)]))) {
            clearArguments();
            throw ComError::runtime(13);
        }
    }
    DISPID put = DISPID_PROPERTYPUT;
    const bool isPut = flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF);
    DISPPARAMS params = {reversed.data(), isPut ? &put : nullptr, UINT(reversed.size()), isPut ? 1u : 0u};
    ScopedVariant result;
    EXCEPINFO info = {};
    UINT failed = 0;
    const HRESULT hr = object->Invoke(id, IID_NULL, 0, flags, &params, isPut ? nullptr : result.get(), &info, &failed);
    clearArguments();
    if (FAILED(hr))
        raiseFailure(hr, info);
    QVariant value;
    if (FAILED(fromComVariant(*result, value)))
        throw ComError::runtime(13);
    return value;
}

DispatchPtr createObject(const QString& progId)
{
    CLSID clsid;
    DispatchPtr object;
    const auto* name = reinterpret_cast<const OLECHAR*>(progId.utf16());
    if (FAILED(CLSIDFromProgID(name, &clsid))
        || FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                                   reinterpret_cast<void**>(object.put())))
        || !object)
        throw ComError::runtime(429);
    return object;
}
