// The database engine's errors: Jet/DAO numbers with their English descriptions, and the
// translation of SQLite failures into them. Everything the layer raises is a ComError.
#pragma once

#include "platform/com/ComError.h"

#include <QString>

struct sqlite3;

class DaoError
{
public:
    // Numbers the layer raises itself.
    enum Number {
        EngineError = 3000, // any other engine failure keeps SQLite's own text under this number
        InvalidArgument = 3001,
        NoCurrentRecord = 3021,
        NoAddNewOrEdit = 3020,
        DuplicateKey = 3022,
        FileNotFound = 3024,
        CannotUpdate = 3027,
        TooFewParameters = 3061,
        CannotExecuteSelect = 3065,
        SyntaxError = 3075,
        TableNotFound = 3078,
        CharactersAfterEnd = 3142,
        FieldNotUpdatable = 3164,
        RecordDeleted = 3167,
        WriteConflict = 3197,
        Locked = 3218,
        InvalidOperation = 3219,
        ItemNotFound = 3265,
        UnrecognizedFormat = 3343,
        NumericOverflow = 3349,
        ObjectInvalid = 3420,
        ConversionError = 3421,
        TypeMismatchInCriteria = 3464,
    };

    // The error `number` raised by `source` ("DAO.Database", "DAO.Recordset", ...).
    // `detail` fills the description's place holder (a path, a table name, a count).
    static ComError make(int number, const QString& source, const QString& detail = {});

    // An updatable list whose file `path` was replaced or deleted since it opened: the list is
    // no longer valid (3420), and the description says why.
    static ComError fileReplaced(const QString& path, const QString& source);

    // The error for the last failure of `db`, with SQLite's result code `rc`.
    static ComError fromSqlite(sqlite3* db, int rc, const QString& source);

    // Descriptions that the layer's own SQL functions raise through SQLite; fromSqlite turns
    // them back into their numbers.
    static QString description(int number, const QString& detail = {});
};
