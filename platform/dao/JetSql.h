// Translation of the Jet SQL dialect into SQLite's, token by token, so that nothing inside
// quotes is ever rewritten: TOP n becomes LIMIT n, #date# literals become storage text,
// True/False become -1/0, [names] become quoted names, "text" becomes a text literal and
// @@IDENTITY becomes last_insert_rowid().
#pragma once

#include <QString>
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
        // and the text of a column to add before its FROM that gives each row's rowid.
        QString table;
        QString rowidColumn;
        int rowidAt = -1;

        // The statement with the rowid column added (only when `table` is set).
        QString sqlWithRowid() const;
    };

    // Translates `jet`; a malformed literal (an unclosed quote, bracket or date, an invalid date)
    // is error 3075, raised with `source`.
    static Statement translate(QStringView jet, const QString& source);
};
