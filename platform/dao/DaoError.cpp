// The engine's error numbers and their English texts, and the mapping of SQLite result codes
// (busy, read-only, constraint, not a database, ...) onto the Jet/DAO numbers callers test.
#include "platform/dao/DaoError.h"

#include <QFile>
#include <optional>
#include <sqlite3.h>

QString DaoError::description(int number, const QString& detail)
{
    switch (number) {
    case InvalidArgument: return QStringLiteral("Invalid argument.");
    case NoAddNewOrEdit: return QStringLiteral("Update or CancelUpdate without AddNew or Edit.");
    case NoCurrentRecord: return QStringLiteral("No current record.");
    case DuplicateKey:
        return QStringLiteral("The changes you requested to the table were not successful because they "
                              "would create duplicate values in the index, primary key, or relationship.  "
                              "Change the data in the field or fields that contain duplicate data, remove "
                              "the index, or redefine the index to permit duplicate entries and try again.");
    case FileNotFound: return QStringLiteral("Could not find file '%1'.").arg(detail);
    case CannotUpdate: return QStringLiteral("Cannot update.  Database or object is read-only.");
    case TooFewParameters: return QStringLiteral("Too few parameters. Expected %1.").arg(detail);
    case CannotExecuteSelect: return QStringLiteral("Cannot execute a select query.");
    case SyntaxError: return detail;
    case TableNotFound:
        return QStringLiteral("The Microsoft Jet database engine cannot find the input table or query "
                              "'%1'.  Make sure it exists and that its name is spelled correctly.")
            .arg(detail);
    case CharactersAfterEnd: return QStringLiteral("Characters found after end of SQL statement.");
    case FieldNotUpdatable: return QStringLiteral("Field cannot be updated.");
    case RecordDeleted: return QStringLiteral("Record is deleted.");
    case WriteConflict:
        return QStringLiteral("The Microsoft Jet database engine stopped the process because you and another user "
                              "are attempting to change the same data at the same time.");
    case Locked: return QStringLiteral("Could not update; currently locked.");
    case InvalidOperation: return QStringLiteral("Invalid operation.");
    case ItemNotFound: return QStringLiteral("Item not found in this collection.");
    case UnrecognizedFormat: return QStringLiteral("Unrecognized database format '%1'.").arg(detail);
    case NumericOverflow: return QStringLiteral("Numeric field overflow.");
    case ObjectInvalid: return QStringLiteral("Object invalid or no longer set.");
    case ConversionError: return QStringLiteral("Data type conversion error.");
    case TypeMismatchInCriteria: return QStringLiteral("Data type mismatch in criteria expression.");
    default: return detail;
    }
}

ComError DaoError::make(int number, const QString& source, const QString& detail)
{
    return ComError(number, source, description(number, detail));
}

ComError DaoError::fileReplaced(const QString& path, const QString& source)
{
    return ComError(ObjectInvalid, source,
                    QStringLiteral("The file '%1' was replaced or deleted after this list was opened; the list reads "
                                   "and writes nothing of the file now at that path.")
                        .arg(path));
}

namespace {

// SQLite gives one text for every write it refused; its codes tell the causes apart.
std::optional<ComError> readOnlyCause(int rc, const QString& file, const QString& source)
{
    switch (rc) {
    case SQLITE_READONLY_DBMOVED:
        return ComError(DaoError::FileNotFound, source,
                        QStringLiteral("The file '%1' was replaced or deleted while the write waited for it; "
                                       "nothing was written.")
                            .arg(file));
    case SQLITE_READONLY_DIRECTORY:
        return ComError(DaoError::CannotUpdate, source,
                        QStringLiteral("Cannot update '%1': its folder is read-only, so the journal of the write "
                                       "cannot be made there.")
                            .arg(file));
    case SQLITE_READONLY_ROLLBACK:
        return ComError(DaoError::CannotUpdate, source,
                        QStringLiteral("Cannot read '%1': the journal of an unfinished write lies beside it, and "
                                       "the file cannot be written here to undo that write. Open it once where it "
                                       "can be written.")
                            .arg(file));
    default: return std::nullopt;
    }
}

} // namespace

ComError DaoError::fromSqlite(sqlite3* db, int rc, const QString& source)
{
    const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    const int primary = rc & 0xFF;
    // The layer's own SQL functions speak in the engine's descriptions; give them their numbers back.
    for (int n : {int(TypeMismatchInCriteria), int(NumericOverflow)}) {
        if (message == description(n))
            return make(n, source);
    }
    if (message == QLatin1String("Overflow"))
        return ComError::runtime(6, {}, source);
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
        return make(Locked, source);
    if (primary == SQLITE_NOTADB)
        return ComError(UnrecognizedFormat, source, message);
    if (primary == SQLITE_READONLY && db) {
        if (std::optional<ComError> cause = readOnlyCause(rc, QFile::decodeName(sqlite3_db_filename(db, "main")),
                                                          source))
            return *cause;
    }
    if (rc == SQLITE_CONSTRAINT_CHECK)
        // The sample schemas check the storage type of every number, date and Yes/No column,
        // so a failed check is a value that does not fit its column.
        return make(TypeMismatchInCriteria, source);
    if (rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT_PRIMARYKEY)
        return make(DuplicateKey, source);
    if (message.startsWith(QLatin1String("no such table: ")))
        return make(TableNotFound, source, message.mid(15));
    return ComError(EngineError, source, message);
}
