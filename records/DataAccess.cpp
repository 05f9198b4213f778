// The data classes' database access conventions.
#include "records/DataAccess.h"

#include "platform/dao/DBEngine.h"
#include "platform/dao/Field.h"
#include "platform/vb/ResumeNext.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbDates.h"
#include "records/Utilities.h"

std::shared_ptr<Database> openDatabase(const QString& path)
{
    return DBEngine::instance().OpenDatabase(path);
}

std::shared_ptr<Database> openReadOnlyDatabase(const QString& path)
{
    return DBEngine::instance().OpenDatabase(path, true);
}

bool rowFound(const Recordset& recordset)
{
    return !(recordset.isEOF() && recordset.isBOF());
}

qint32 readLong(const Recordset& recordset, QAnyStringView column, qint32 ifNull)
{
    const QVariant value = recordset.Fields(column).Value();
    return IsNull(value) ? ifNull : CLng(value);
}

float readSingle(const Recordset& recordset, QAnyStringView column, float ifNull)
{
    const QVariant value = recordset.Fields(column).Value();
    return IsNull(value) ? ifNull : CSng(value);
}

QString readText(const Recordset& recordset, QAnyStringView column, const QString& ifNull)
{
    const QVariant value = recordset.Fields(column).Value();
    return IsNull(value) ? ifNull : CStr(value);
}

QDateTime readDate(const Recordset& recordset, QAnyStringView column)
{
    return readDate(recordset, column, vbDateZero());
}

QDateTime readDate(const Recordset& recordset, QAnyStringView column, const QDateTime& ifNull)
{
    const QVariant value = recordset.Fields(column).Value();
    return IsNull(value) ? ifNull : CDate(value);
}

namespace {

template<class T, class Convert>
std::optional<T> tryRead(const Recordset& recordset, int position, const std::optional<T>& ifNull, Convert convert)
{
    std::optional<T> result;
    if (position < 0)
        return result;
    resumeNext([&] {
        const QVariant value = recordset.value(position);
        result = IsNull(value) ? ifNull : std::optional<T>(convert(value));
    });
    return result;
}

} // namespace

std::optional<qint32> tryReadLong(const Recordset& recordset, int position, std::optional<qint32> ifNull)
{
    return tryRead(recordset, position, ifNull, [](const QVariant& value) { return CLng(value); });
}

std::optional<float> tryReadSingle(const Recordset& recordset, int position, std::optional<float> ifNull)
{
    return tryRead(recordset, position, ifNull, [](const QVariant& value) { return CSng(value); });
}

std::optional<QString> tryReadText(const Recordset& recordset, int position, std::optional<QString> ifNull)
{
    return tryRead(recordset, position, ifNull, [](const QVariant& value) { return CStr(value); });
}

std::optional<QDateTime> tryReadDate(const Recordset& recordset, int position, std::optional<QDateTime> ifNull)
{
    return tryRead(recordset, position, ifNull, [](const QVariant& value) { return CDate(value); });
}

void logFailure(const QString& procedure, const QString& description)
{
    Utilities().CreateLog(4, description, procedure);
}

void detail::reportFailure(const QString& procedure, const std::function<void()>& cleanup)
{
    QString description;
    try {
        throw;
    } catch (const ComError& e) {
        description = e.description();
    } catch (const std::exception& e) {
        description = QString::fromLocal8Bit(e.what());
    } catch (...) {
        description = ComError::runtime(0).description();
    }
    if (cleanup) {
        try {
            cleanup();
        } catch (...) {
            // The member is failing already; the first error is the one logged.
        }
    }
    logFailure(procedure, description);
}
