// Translation of the Jet SQL dialect into SQLite's, token by token, so that nothing inside
// quotes is ever rewritten: TOP n becomes LIMIT n, #date# literals become storage text,
// True/False become -1/0, [names] become quoted names, "text" becomes a text literal and
// @@IDENTITY becomes last_insert_rowid().
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

class JetSql
{
public:
    struct Statement
    {
        QString sql;          // the statement in SQLite's dialect
        bool select = false;  // it begins with SELECT
        bool several = false; // more than one statement follows another after ';'
        // For a SELECT that reads one table without grouping, DISTINCT or UNION: the table's name,
        // the name the statement gives it (an alias, or the table's own), and where its FROM is.
        QString table;
        QString qualifier;
        int fromAt = -1;

        // The statement with the rowid and the columns `key` added after its own (only when
        // `table` is set).
        QString sqlWithKey(const QStringList& key) const;
    };

    // A name as the layer writes it into SQL: bracketed, so an unknown name is an error, never a
    // string.
    static QString bracketed(const QString& name);

    // Translates `jet`; a malformed literal (an unclosed quote, bracket or date, an invalid date)
    // is error 3075, raised with `source`.
    static Statement translate(QStringView jet, const QString& source);
};
