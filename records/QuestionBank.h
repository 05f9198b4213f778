// QuestionBank: the layout of the question banks shared by every reader of them: the bank index
// "Total.mdb" of a bank folder, the bank file it names for a bank code, the table code inside a
// question number and the question table that Tbl_Information maps it to. Names read from the
// files are checked before they become a path or a table in a statement.
#pragma once

#include <QString>

class Database;

class QuestionBank
{
public:
    // The bank index "Total.mdb" of a bank folder.
    static QString indexPath(const QString& bankFolder);
    // C_DataName of bank `dataCode` in the index's Tbl_Subject. Empty when the bank is not
    // listed, its name is Null, or the name is not a plain file name: a file outside the bank
    // folder counts as no bank at all.
    static QString bankFileName(Database& index, const QString& dataCode);
    // The file of a bank inside its bank folder.
    static QString bankFilePath(const QString& bankFolder, const QString& fileName);
    // A name without a folder part: no separator of either kind and no "..".
    static bool isPlainFileName(const QString& name);

    // Characters 3 and 4 of a question number; fewer when the number is shorter.
    static QString tableCode(const QString& recNo);
    // C_Tblname of `tableCode` in the bank's Tbl_Information, with the bank code as a further
    // condition when one is given. Empty when there is no row, the name is Null, or the name
    // holds a bracket and so cannot stand in a statement.
    static QString questionTableName(Database& bank, const QString& tableCode, const QString& dataCode = {});
    // True when `table` can be bracketed as a name: not empty and no bracket of either kind.
    static bool isQuotableName(const QString& table);
    // A table name (one that isQuotableName accepts) as it stands in a statement: bracketed.
    static QString quotedName(const QString& table);
};
