// One row of the knowledge-point table "knowcount", read by column position: the point's number,
// its name, and how many single-choice and fill-in questions examined it. The values are kept as
// the table holds them, so the grid shows each as its general text; none is Null.
#pragma once

#include <QVariant>

class Recordset;

struct KnowCountRow
{
    QVariant id;           // position 0
    QVariant knowDot;      // position 1
    QVariant singleChoice; // position 2
    QVariant fillIn;       // position 3

    // The row the recordset stands on. A position the table lacks is error 3265; a field
    // without a value is runtime error 94 (invalid use of Null).
    static KnowCountRow read(const Recordset& rows);
};
