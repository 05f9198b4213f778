// One column of a recordset's current row. A Field is a light handle onto its Recordset and is
// valid while that recordset object lives; reading it always gives the current row's value.
#pragma once

#include <QString>
#include <QVariant>

class Recordset;

class Field
{
public:
    Field(Recordset* recordset, int index) : mRecordset(recordset), mIndex(index) {}

    QString Name() const;
    // The Jet engine's type number (4 Long, 6 Single, 8 Date, 10 Text, ...).
    int Type() const;
    // Null reads as QVariant::fromValue(nullptr).
    QVariant Value() const;
    // Only between Edit or AddNew and Update; the value is converted to the field's type.
    void setValue(const QVariant& value) const;

    int index() const { return mIndex; }

private:
    Recordset* mRecordset;
    int mIndex;
};
