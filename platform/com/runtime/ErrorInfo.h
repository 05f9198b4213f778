// The error object behind GetErrorInfo: the interface that raised the error, its source
// and its description, handed to the calling thread with SetErrorInfo.
#pragma once

#include "platform/com/runtime/ComInterfaces.h"

#include <QString>
#include <atomic>

class ErrorInfo final : public IErrorInfo
{
public:
    // Makes an error object and makes it the calling thread's current error.
    static void set(const GUID& iid, const QString& source, const QString& description);

    ErrorInfo(const GUID& iid, QString source, QString description);

    HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
    ULONG AddRef() override;
    ULONG Release() override;

    HRESULT GetGUID(GUID* pGUID) override;
    HRESULT GetSource(BSTR* pBstrSource) override;
    HRESULT GetDescription(BSTR* pBstrDescription) override;
    HRESULT GetHelpFile(BSTR* pBstrHelpFile) override;
    HRESULT GetHelpContext(DWORD* pdwHelpContext) override;

private:
    // Reached only through Release.
    ~ErrorInfo() = default;

    std::atomic<ULONG> mRefs{1};
    GUID mIid;
    QString mSource;
    QString mDescription;
};
