// The event sink. UITrain has one connection point, so the host takes the first the object
// lists rather than naming the event interface, whose id differs between builds. Arguments
// arrive last-first, as every automation call passes them.
#include "host/EventSink.h"

#include "platform/com/VariantConversion.h"

namespace {

// One event the sink recognises: its dispatch id, the name printed for it, and the names of its
// arguments in declared order, first to last.
struct EventName
{
    DISPID id;
    const char* name;
    QStringList arguments;
};

// The events with their dispatch ids and argument names; an older build may pass fewer.
const EventName* eventNamed(DISPID id)
{
    static const EventName events[] = {
        {1, "ReDoQuestionPaper", {"nTrainId", "blnbs", "blnre"}},
        {2, "ReDoWrongQuestion", {"nTrainId", "blnbs"}},
        {3, "ReDoMarkQuestion", {"nTrainId", "blnbs"}},
    };
    // A linear search of the three entries. An id that is not listed yields nullptr, which Invoke
    // answers with DISP_E_MEMBERNOTFOUND.
    for (const EventName& event : events) {
        if (event.id == id)
            return &event;
    }
    return nullptr;
}

// Gives the text of one argument as it is printed. A value the conversion rejects shows as "?". A
// boolean shows as True or False instead of QVariant's lowercase text. Anything else shows as
// QVariant::toString gives it.
QString valueText(const VARIANT& argument)
{
    QVariant value;
    if (FAILED(fromComVariant(argument, value)))
        return QStringLiteral("?");
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return value.toString();
}

} // namespace

ComPtr<EventSink> EventSink::create(QTextStream& out)
{
    // The constructor is private, so create is the only way to make a sink, and the sink is always
    // handed out inside a ComPtr.
    return ComPtr<EventSink>::adopt(new EventSink(out));
}

bool EventSink::connect(IDispatch* source)
{
    // A sink holds one connection at a time. A second connect first drops the earlier advise, so
    // calling it again leaves only the new connection.
    disconnect();
    ComPtr<IConnectionPointContainer> container;
    if (!source
        || FAILED(source->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(container.put()))))
        return false;
    ComPtr<IEnumConnectionPoints> points;
    if (FAILED(container->EnumConnectionPoints(points.put())))
        return false;
    ComPtr<IConnectionPoint> point;
    ULONG fetched = 0;
    // Only the first point the enumerator gives is taken. S_FALSE or a fetched count other than
    // one means the object lists no point, and connect fails without advising.
    if (points->Next(1, point.put(), &fetched) != S_OK || fetched != 1)
        return false;
    if (FAILED(point->Advise(static_cast<IDispatch*>(this), &mCookie)))
        return false;
    // mPoint is set only after Advise succeeds, so disconnect calls Unadvise, with the cookie
    // Advise returned, only for a live connection.
    mPoint = point;
    return true;
}

void EventSink::disconnect()
{
    if (mPoint)
        mPoint->Unadvise(mCookie);
    mPoint.reset();
    mCookie = 0;
}

// No type information is offered. Callers reach the sink through Invoke with dispatch ids they
// already know, and GetTypeInfo and GetIDsOfNames return E_NOTIMPL.
HRESULT EventSink::GetTypeInfoCount(UINT* pctinfo)
{
    if (!pctinfo)
        return E_POINTER;
    *pctinfo = 0;
    return S_OK;
}

HRESULT EventSink::GetTypeInfo(UINT, LCID, ITypeInfo**)
{
    return E_NOTIMPL;
}

HRESULT EventSink::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*)
{
    return E_NOTIMPL;
}

HRESULT EventSink::Invoke(DISPID dispIdMember, REFIID, LCID, WORD, DISPPARAMS* pDispParams, VARIANT*, EXCEPINFO*, UINT*)
{
    const EventName* event = eventNamed(dispIdMember);
    if (!event)
        return DISP_E_MEMBERNOTFOUND;
    QStringList arguments;
    // A null DISPPARAMS is treated as a call with no arguments.
    const UINT count = pDispParams ? pDispParams->cArgs : 0;
    for (UINT i = 0; i < count; ++i) {
        // Arguments beyond the names known for the event are labelled "argument".
        const QString name = int(i) < event->arguments.size() ? event->arguments.at(i) : QStringLiteral("argument");
        // rgvarg holds the arguments last-first, so the i-th argument in declared order is at
        // count-1-i. With three arguments, nTrainId is rgvarg[2] and blnre is rgvarg[0].
        arguments.append(name + u' ' + valueText(pDispParams->rgvarg[count - 1 - i]));
    }
    const QString text = QStringLiteral("%1(%2)").arg(QLatin1String(event->name), arguments.join(QStringLiteral(", ")));
    mReceived.append(text);
    // Qt::endl flushes the stream, so the line appears while the library's call that raised the
    // event is still running.
    mOut << "  the host received " << text << Qt::endl;
    return S_OK;
}
