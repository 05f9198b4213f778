// The runtime's string functions on QString. Positions count UTF-16 code units from 1, as
// the runtime counts characters. A compare mode is 0 (exact), 1 (ignoring letter case) or 2
// (the database's comparison, which ignores case too); any other mode, a start below 1 or a
// negative length is error 5.
#pragma once

#include <QString>
#include <QStringList>

enum VbCompareMethod { vbBinaryCompare = 0, vbTextCompare = 1, vbDatabaseCompare = 2 };

// First position of `string2` in `string1` at or after `start`; 0 when there is none or
// `string1` is empty or shorter than `start`; `start` itself for an empty `string2`.
int InStr(const QString& string1, const QString& string2, int compare = vbBinaryCompare);
int InStr(int start, const QString& string1, const QString& string2, int compare = vbBinaryCompare);
// Last position of `stringMatch` that ends at or before `start` (-1: the end of the text);
// 0 when there is none or `start` lies beyond the text; `start` for an empty `stringMatch`.
int InStrRev(const QString& stringCheck, const QString& stringMatch, int start = -1, int compare = vbBinaryCompare);

QString Mid(const QString& text, int start);
QString Mid(const QString& text, int start, int length);
QString Left(const QString& text, int length);
QString Right(const QString& text, int length);

// Every occurrence from left to right, replacements never searched again. The result starts
// at `start` (the text before it is dropped, as the runtime does); `count` -1 replaces all.
QString Replace(const QString& expression, const QString& find, const QString& replaceWith, int start = 1,
                int count = -1, int compare = vbBinaryCompare);
// The pieces between delimiters; an empty text gives no pieces, an empty delimiter the whole
// text as one piece. With a positive `limit` the last piece holds the unsplit rest; 0 gives none.
QStringList Split(const QString& expression, const QString& delimiter = QStringLiteral(" "), int limit = -1,
                  int compare = vbBinaryCompare);

// Only blanks (U+0020) are trimmed, not tabs or line breaks.
QString Trim(const QString& text);
QString LTrim(const QString& text);
QString RTrim(const QString& text);
QString UCase(const QString& text);
QString LCase(const QString& text);
int Len(const QString& text);
