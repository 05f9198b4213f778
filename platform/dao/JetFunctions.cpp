// The SQLite implementations of the Jet functions statements call; an argument Jet
// refuses raises the runtime's error through the statement instead of a wrong value.
#include "platform/dao/JetFunctions.h"

#include "platform/dao/DaoError.h"
#include "platform/dao/JetType.h"

#include <sqlite3.h>

namespace {

void raise(sqlite3_context* context, const QString& description)
{
    const QByteArray text = description.toUtf8();
    sqlite3_result_error(context, text.constData(), int(text.size()));
}

void cint(sqlite3_context* context, int, sqlite3_value** arguments)
{
    sqlite3_value* argument = arguments[0];
    double value = 0;
    switch (sqlite3_value_type(argument)) {
    case SQLITE_NULL: sqlite3_result_null(context); return;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: value = sqlite3_value_double(argument); break;
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argument));
        if (!JetType::parseNumber(QString::fromUtf8(text, sqlite3_value_bytes(argument)), value)) {
            raise(context, DaoError::description(DaoError::TypeMismatchInCriteria));
            return;
        }
        break;
    }
    default: raise(context, DaoError::description(DaoError::TypeMismatchInCriteria)); return;
    }
    value = JetType::roundHalfEven(value);
    // Written so that NaN fails too: its cast to a whole number would be undefined.
    if (!(value >= -32768 && value <= 32767)) {
        raise(context, QStringLiteral("Overflow"));
        return;
    }
    sqlite3_result_int(context, int(value));
}

} // namespace

int JetFunctions::registerOn(sqlite3* db)
{
    return sqlite3_create_function_v2(db, "CInt", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, cint, nullptr,
                                      nullptr, nullptr);
}
