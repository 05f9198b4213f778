// Wall-clock dates in the local time zone, built without a system call for each one.
// QDateTime's local time goes through mktime, and glibc's mktime looks at the zone file again
// (a stat of /etc/localtime when TZ is unset) every time: reading a list of dates did that per row.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

class LocalZone
{
public:
    // The same value as QDateTime(date, time) in local time: the same day, time and instant.
    // The instant comes from the zone's rules as the C library read them once (localtime_r
    // never reads them again), and the value carries it as a fixed offset from UTC. A time a
    // daylight-saving change repeats is its earlier instant, always: QDateTime's own local time
    // picks by the offset of glibc's previous mktime call, so the same stored text could read as
    // either. A time a change skips, and anything the rules cannot place alone, is left to
    // QDateTime's own local time.
    static QDateTime dateTime(QDate date, QTime time);
};
