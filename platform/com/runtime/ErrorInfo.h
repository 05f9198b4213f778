// The error object behind GetErrorInfo: the interface that raised the error, its source
// and its description, handed to the calling thread with SetErrorInfo.
#pragma once

#include "platform/com/runtime/ComObject.h"

#include <QString>

class ErrorInfo final : public ComObject<IErrorInfo, IID_IErrorInfo>
{
public:
    // Makes an error object and makes it the calling thread's current error.
    static void set(const GUID& iid, const QString& source, const QString& description);

    ErrorInfo(const GUID& iid, QString source, QString description);

    HRESULT GetGUID(GUID* pGUID) override;
    HRESULT GetSource(BSTR* pBstrSource) override;
    HRESULT GetDescription(BSTR* pBstrDescription) override;
    HRESULT GetHelpFile(BSTR* pBstrHelpFile) override;
    HRESULT GetHelpContext(DWORD* pdwHelpContext) override;

private:
    GUID mIid;
    QString mSource;
    QString mDescription;
};
