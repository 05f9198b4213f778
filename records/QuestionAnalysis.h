// QuestionAnalysis: the analysis text of a bank question, read from tbl_public of its bank
// file, which tbl_totalinfo of the bank folder's index names. Notes marked for the second bank
// set "KZ" read that set's own folder. Each lookup opens both files read-only and closes them.
#pragma once

#include <QString>

class QuestionAnalysis
{
public:
    // The folder to look in: the bank folder, or for the KZ set the bank folder's path followed
    // directly by "KZ": "/data/Bank" gives the sibling "/data/BankKZ", while "/data/Bank/" (with
    // its trailing separator) gives the subfolder "/data/Bank/KZ". Installations use both.
    static QString folder(const QString& dataMdbPath, bool kz);

    // The analysis as rich text, tracing steps 77 to 79 as it goes. Raises when a file is missing,
    // the bank or question is not listed, the bank file's name is Null or not a plain file name,
    // or the analysis is Null.
    static QString lookup(const QString& dataMdbPath, bool kz, const QString& dataCode, const QString& recNo);
};
