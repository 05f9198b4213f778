// Dates in the database: stored as zero-padded text "YYYY-MM-DD HH:MM:SS" so that text order is
// time order, and written in statements as Jet date literals (#y-m-d h:n:s#, #y/m/d h:n:s#,
// #m/d/yyyy h:n:s#).
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringView>

class JetDate
{
public:
    // The storage text of a wall-clock date and time (whole seconds).
    static QString toStorageText(const QDateTime& date);

    // Reads a date from text: the storage form, y-m-d, y/m/d (a year of three or four digits
    // first) and m/d/y dates with or without a time, unpadded parts, a 12-hour time with AM/PM,
    // or a time alone (on the date 0, 30 Dec 1899). Two-digit years of m/d/y dates fall in
    // 1930..2029. Returns an invalid QDateTime when the text is not a date.
    static QDateTime parse(QStringView text);

    // The storage form, read straight from the bytes SQLite hands out; other forms go through parse().
    static QDateTime fromStorage(const char* utf8, int length);
};
