// The library's file layer: every database file the library opens goes through it, on top of
// the process's own SQLite layer (SQLite's Unix one, unless a host put another in front). It keeps
// the rules SQLite leaves to the application, each under SQLite's own locks on the file (see
// JournalGuard):
//  - a journal of an unfinished write is played back only into the file it was written for; one
//    written for another file (a backup restored over the file since) is moved aside, kept and
//    logged, and the file is opened as it is;
//  - a journal with no transaction in it is removed by the next opening;
//  - paths up to the system's limit (SQLite's Unix layer stops at 512 bytes).
#pragma once

#include <QString>

class JournalGuardVfs
{
public:
    // The layer's name, for sqlite3_open_v2; registered with SQLite on first use, never as the
    // process's default, so a host's own use of SQLite is left as it is.
    static const char* name();

    // Where the layer reports a journal moved aside, or played back without a match: the
    // component log, set at start-up. `procedure` names the engine.
    using Log = void (*)(const QString& procedure, const QString& text);
    static void setLog(Log log);
    static void report(const QString& text);
};
