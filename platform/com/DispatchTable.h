// The dispatch table of a public class: its members in slot order, each a property
// reader (get), writer (put), object writer (putref) or method, bound to the class's
// typed C++ member. IDispatch finds members by name without regard to case.
//
// Dispatch ids follow the slot order of the running build's interface: each distinct name
// present in the build gets the next id from 1 at its first slot (a property's get and put
// share one id), so a member the build leaves out (when()) moves every member after it up
// by one place. The build can change while the process runs, so ids are worked out at each
// lookup. A member may fix its id instead with withId() (0 for a class's default member);
// a fixed id holds in every build and the numbering passes over it.
//
// Argument types come from the C++ signature: T or const T& is passed by value, T& by
// reference and written back into a by-reference argument after the call. The last
// arguments may be optional, with defaults. Types: bool, qint16 (Integer), int (Long),
// uchar, float, double, QDateTime, QString, QVariant, QByteArray, QStringList, DispatchPtr
// and ComPtr<C> of the library's own classes.
//
//     class Sample : public DispatchObject {
//     public:
//         static DispatchTable& table();
//         const DispatchTable& dispatchTable() const override { return table(); }
//         int UserId() const;                  // property get
//         void setUserId(int nUserId);         // property put
//         QString KaoShiPath() const;
//         void setKaoShiPath(const QString& strPath);
//         bool Init(QString& strErrMsg);       // by-reference text
//         QVariant Find(const QString& strText, int nStart = -1, int nCompare = 0);
//         ComPtr<Collection> Items() const;    // an object
//         void setItems(const ComPtr<Collection>& items);
//     };
//
//     DispatchTable& Sample::table()
//     {
//         static DispatchTable table(u"Pevrolog.Sample", {
//             disp::property("UserId", &Sample::UserId, &Sample::setUserId),   // id 1
//             disp::property("KaoShiPath", &Sample::KaoShiPath, &Sample::setKaoShiPath)
//                 .when([] { return build().hasKaoShiPath; }),                 // id 2, only in some builds
//             disp::method("Init", &Sample::Init),                             // id 3 (2 without KaoShiPath)
//             disp::method("Find", &Sample::Find, {-1, 0}),                    // id 4 (3), two optional
//             disp::get("Items", &Sample::Items),                              // id 5 (4)
//             disp::putRef("Items", &Sample::setItems),                        // id 5 (4)
//         });
//         return table;
//     }
#pragma once

#include "platform/com/DispatchCall.h"

#include <QString>
#include <QVarLengthArray>
#include <functional>
#include <initializer_list>
#include <tuple>
#include <type_traits>
#include <utility>

class DispatchObject;

enum class MemberKind { Method, Get, Put, PutRef };

struct DispatchMember
{
    QString name;
    MemberKind kind = MemberKind::Method;
    // The id fixed by withId(); DISPID_UNKNOWN for a member numbered by slot order.
    DISPID id = DISPID_UNKNOWN;
    int parameterCount = 0;
    QList<QVariant> defaults;
    // Present only while this returns true (features of a build); always when null.
    bool (*available)() = nullptr;
    std::function<HRESULT(DispatchObject&, DispatchCall&)> invoke;

    bool isAvailable() const { return !available || available(); }
};

// One row of a table: a method, or a property's get and put. Chained calls apply to every
// member of the row.
class MemberList
{
public:
    MemberList() = default;
    explicit MemberList(QList<DispatchMember> members) : mMembers(std::move(members)) {}

    MemberList& withId(DISPID id);
    MemberList& when(bool (*available)());
    const QList<DispatchMember>& members() const { return mMembers; }

private:
    QList<DispatchMember> mMembers;
};

class DispatchTable
{
public:
    // `name` is the class's programmatic id, also the source of errors raised without one.
    DispatchTable(QStringView name, std::initializer_list<MemberList> rows);

    const QString& name() const { return mName; }
    // The id of a member present in the running build, or DISPID_UNKNOWN.
    DISPID idOf(QStringView memberName) const;
    // The member present in the running build that answers `flags` under `id`, or null.
    const DispatchMember* find(DISPID id, WORD flags) const;
    const QList<DispatchMember>& members() const { return mMembers; }

    // The interface ids of the build in use, set by the server when it starts: the class's
    // own interface and (for a class with events) its event interface.
    const IID& interfaceId() const { return mInterfaceId; }
    const IID& eventInterfaceId() const { return mEventInterfaceId; }
    void setInterfaceIds(const IID& interfaceId, const IID& eventInterfaceId = GUID_NULL);

private:
    using Ids = QVarLengthArray<DISPID, 64>;
    // The running build's id of each member, index for index; DISPID_UNKNOWN where absent.
    Ids currentIds() const;

    QString mName;
    QList<DispatchMember> mMembers;
    // For each member, the index of the first member of the same name.
    QList<qsizetype> mFirstOfName;
    IID mInterfaceId = GUID_NULL;
    IID mEventInterfaceId = GUID_NULL;
};

namespace disp {

namespace detail {

template<class F>
struct Signature;
template<class R, class... A>
struct Signature<R(A...)>
{
    using Result = R;
    using Arguments = std::tuple<A...>;
};
template<class R, class... A>
struct Signature<R(A...) const> : Signature<R(A...)>
{};
template<class R, class... A>
struct Signature<R(A...) noexcept> : Signature<R(A...)>
{};
template<class R, class... A>
struct Signature<R(A...) const noexcept> : Signature<R(A...)>
{};

template<class A>
constexpr bool isByReference = std::is_lvalue_reference_v<A> && !std::is_const_v<std::remove_reference_t<A>>;

template<class C, class Fn, class R, class... A, std::size_t... I>
HRESULT invokeMember(C& object, Fn fn, DispatchCall& call, std::index_sequence<I...>)
{
    std::tuple<std::remove_cvref_t<A>...> values;
    HRESULT hr = S_OK;
    ((hr = SUCCEEDED(hr) ? call.read(int(I), std::get<I>(values)) : hr), ...);
    if (FAILED(hr))
        return hr;
    if constexpr (std::is_void_v<R>) {
        (object.*fn)(std::get<I>(values)...);
    } else {
        const std::remove_cvref_t<R> result = (object.*fn)(std::get<I>(values)...);
        hr = call.setResult(result);
    }
    ((hr = SUCCEEDED(hr) && isByReference<A> ? call.writeBack(int(I), std::get<I>(values)) : hr), ...);
    return hr;
}

template<class C, class Fn, class R, class... A>
DispatchMember makeMember(const char* name, MemberKind kind, Fn fn, QList<QVariant> defaults, std::tuple<A...>*)
{
    DispatchMember member;
    member.name = QString::fromLatin1(name);
    member.kind = kind;
    member.parameterCount = int(sizeof...(A));
    member.defaults = std::move(defaults);
    Q_ASSERT(member.defaults.size() <= member.parameterCount);
    member.invoke = [fn](DispatchObject& self, DispatchCall& call) {
        return invokeMember<C, Fn, R, A...>(static_cast<C&>(self), fn, call, std::index_sequence_for<A...>{});
    };
    return member;
}

template<class C, class F>
DispatchMember member(const char* name, MemberKind kind, F C::*fn, QList<QVariant> defaults = {})
{
    using S = Signature<F>;
    return makeMember<C, F C::*, typename S::Result>(name, kind, fn, std::move(defaults),
                                                     static_cast<typename S::Arguments*>(nullptr));
}

} // namespace detail

// A method; `defaults` are the values of the last arguments when they are left out.
template<class C, class F>
MemberList method(const char* name, F C::*fn, QList<QVariant> defaults = {})
{
    return MemberList({detail::member(name, MemberKind::Method, fn, std::move(defaults))});
}

// A readable and writable property (get first, as the slots are ordered).
template<class C, class G, class S>
MemberList property(const char* name, G C::*getter, S C::*setter)
{
    return MemberList({detail::member(name, MemberKind::Get, getter), detail::member(name, MemberKind::Put, setter)});
}

template<class C, class G>
MemberList get(const char* name, G C::*getter, QList<QVariant> defaults = {})
{
    return MemberList({detail::member(name, MemberKind::Get, getter, std::move(defaults))});
}

template<class C, class S>
MemberList put(const char* name, S C::*setter)
{
    return MemberList({detail::member(name, MemberKind::Put, setter)});
}

// An object-valued property's writer (Set obj.Property = value).
template<class C, class S>
MemberList putRef(const char* name, S C::*setter)
{
    return MemberList({detail::member(name, MemberKind::PutRef, setter)});
}

} // namespace disp
