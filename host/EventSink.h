// The host's sink for UITrain's events: an IDispatch advised on the object's connection point
// that prints each request as it arrives, while the library's command is still running, and
// keeps it so the host can tell afterwards what was asked of it.
#pragma once

#include "platform/com/runtime/ComObject.h"
#include "platform/com/runtime/ComPtr.h"

#include <QStringList>
#include <QTextStream>

class EventSink : public ComObject<IDispatch, IID_IDispatch>
{
public:
    static ComPtr<EventSink> create(QTextStream& out);

    // Advises the one connection point of `source`; false when it has none or refuses.
    bool connect(IDispatch* source);
    void disconnect();
    // Each request received, as printed: "ReDoQuestionPaper(nTrainId 3, blnbs False, blnre False)".
    const QStringList& received() const { return mReceived; }

    HRESULT GetTypeInfoCount(UINT* pctinfo) override;
    HRESULT GetTypeInfo(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo) override;
    HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid, DISPID* rgDispId) override;
    HRESULT Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags, DISPPARAMS* pDispParams,
                   VARIANT* pVarResult, EXCEPINFO* pExcepInfo, UINT* puArgErr) override;

private:
    explicit EventSink(QTextStream& out) : mOut(out) {}
    ~EventSink() override = default;

    QTextStream& mOut;
    QStringList mReceived;
    ComPtr<IConnectionPoint> mPoint;
    DWORD mCookie = 0;
};
