// How every data class reaches its databases: files opened through the library's one engine,
// the first-row test, Null-aware column reads and the error convention of data members
// (`guarded`). The data classes read like their numbered steps on top of it.
#pragma once

#include "platform/com/ComError.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

#include <QAnyStringView>
#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

// The error a path property raises when its folder lacks the database it needs.
inline constexpr std::int32_t pathErrorNumber = std::int32_t(0x80040001u);

// Opens a database file through the library's one engine (created on first use), shared and
// read-write. A missing file is error 3024. For the client database, which the library writes.
std::shared_ptr<Database> openDatabase(const QString& path);
// The same for a file the library only reads (the bank index, bank files, the local paper
// database, the knowledge-point database): opened read-only and left exactly as it is, so it
// also works from read-only folders and media.
std::shared_ptr<Database> openReadOnlyDatabase(const QString& path);

// True unless the freshly opened recordset is at both its end and its beginning.
bool rowFound(const Recordset& recordset);

// A column of the current row read by name, or `ifNull` when its value is Null. A column the
// recordset lacks is error 3265; a value that does not convert raises the runtime's error.
qint32 readLong(const Recordset& recordset, QAnyStringView column, qint32 ifNull = -1);
float readSingle(const Recordset& recordset, QAnyStringView column, float ifNull);
QString readText(const Recordset& recordset, QAnyStringView column, const QString& ifNull = {});
// Without an explicit default a Null date reads as the date 0, 30 Dec 1899 00:00:00.
QDateTime readDate(const Recordset& recordset, QAnyStringView column);
QDateTime readDate(const Recordset& recordset, QAnyStringView column, const QDateTime& ifNull);

// The tolerant reads, for rows a window lists whatever they hold: a column of the current row at
// `position` (Recordset::fieldIndex, -1 for a column the recordset lacks). A missing column, or a
// value that cannot be read or converted, gives nothing and the caller keeps its own default;
// Null gives `ifNull`, which is nothing unless given.
std::optional<qint32> tryReadLong(const Recordset& recordset, int position, std::optional<qint32> ifNull = {});
std::optional<float> tryReadSingle(const Recordset& recordset, int position, std::optional<float> ifNull = {});
std::optional<QString> tryReadText(const Recordset& recordset, int position, std::optional<QString> ifNull = {});
std::optional<QDateTime> tryReadDate(const Recordset& recordset, int position, std::optional<QDateTime> ifNull = {});

// Writes a data member's failure to the component log: type 4, the description, `procedure`.
void logFailure(const QString& procedure, const QString& description);

namespace detail {
// Called inside a catch block: runs the clean-up (whose own failure no longer matters), then
// logs the error being handled as type 4 under `procedure`.
void reportFailure(const QString& procedure, const std::function<void()>& cleanup);
} // namespace detail

// The error convention of data members. Runs `body`; when it raises, the holders local to the
// body have already closed what they held, `cleanup` closes what the object holds in fields
// (a database held across calls), the error is logged as type 4 under `procedure`, and the
// member returns `fallback`. Nothing is re-raised.
//
//     return guarded("TrainInfo.GetTrainTimes", 0, [&] { ...; return count; });
// (The formatter of this toolchain misplaces requires-clauses.)
// clang-format off
template<class Body, class Fallback>
    requires(!std::is_void_v<std::invoke_result_t<Body>>)
std::invoke_result_t<Body> guarded(const QString& procedure, Fallback&& fallback, Body&& body,
                                   const std::function<void()>& cleanup = {})
{
    try {
        return body();
    } catch (...) {
        detail::reportFailure(procedure, cleanup);
    }
    return std::invoke_result_t<Body>(std::forward<Fallback>(fallback));
}

// The same for a member that sets its result itself: a result set before the error stays.
//
//     bool saved = false;
//     guarded("Note.Save", [&] { ...; saved = true; ... });
template<class Body>
    requires std::is_void_v<std::invoke_result_t<Body>>
void guarded(const QString& procedure, Body&& body, const std::function<void()>& cleanup = {})
// clang-format on
{
    try {
        body();
    } catch (...) {
        detail::reportFailure(procedure, cleanup);
    }
}
