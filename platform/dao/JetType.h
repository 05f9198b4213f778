// Column types as the engine knows them, taken from the first word of a column's declared type
// (LONG, INTEGER, SINGLE, DOUBLE, CURRENCY, DATETIME, TEXT, MEMO, YESNO, LONGBINARY), and the
// conversions between stored SQLite values and the QVariants the library works with. Reads never
// depend on SQLite's type affinity: a value is converted by its column's type, whatever its storage.
#pragma once

#include <QString>
#include <QVariant>

struct sqlite3_stmt;

class JetType
{
public:
    // The field type numbers the Jet engine reports (Field.Type).
    enum Kind {
        Computed = 0, // no declared type: an expression or an aggregate; read by storage class
        Boolean = 1,
        Long = 4,
        Currency = 5,
        Single = 6,
        Double = 7,
        Date = 8,
        Text = 10,
        LongBinary = 11,
        Memo = 12,
    };

    static Kind fromDeclared(const char* declaredType);

    // Null as the library sees it.
    static QVariant null() { return QVariant::fromValue(nullptr); }

    // The value of `column` of the current row of `stmt`, converted to `kind`. A stored value that
    // does not fit the kind (a text that is not a number in a LONG column) is error 13; a number
    // past the kind's range is error 3349.
    static QVariant read(sqlite3_stmt* stmt, int column, Kind kind, const QString& source);

    // `value` converted for a field of `kind`, as an assignment to Field.Value converts it:
    // a text that is not a number or date is error 3421, a number out of range error 3349
    // (NaN and the infinities fit no field).
    static QVariant convert(const QVariant& value, Kind kind, const QString& source);

    // Binds `value` to parameter `index` (from 1) in its storage form: dates as storage text,
    // Booleans as -1/0. A null QString binds as empty text, never as Null.
    static int bind(sqlite3_stmt* stmt, int index, const QVariant& value);

    // Round half to even, the rounding of the engine's whole-number conversions.
    static double roundHalfEven(double value);
    // A decimal number in text (blanks around it allowed); false when the text is not one.
    static bool parseNumber(QStringView text, double& value);
};
