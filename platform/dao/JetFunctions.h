// The Jet functions that statements use and SQLite lacks, registered on each connection.
// CInt: a 16-bit whole number, halves rounded to even; Null stays Null; a text that is not a
// number is a type mismatch and a value outside -32768..32767 an overflow.
#pragma once

struct sqlite3;

class JetFunctions
{
public:
    // Returns SQLite's result code.
    static int registerOn(sqlite3* db);
};
