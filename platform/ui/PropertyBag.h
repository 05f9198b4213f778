// The saved settings of a control as its container keeps them: named values in the order the
// control wrote them. Names match without regard to case; a read of a missing name gives the
// caller's default.
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

class PropertyBag
{
public:
    // Stores `value` under `name`; a name written before keeps its place and takes the new value.
    void writeProperty(const QString& name, const QVariant& value);

    // The value stored under `name`, or `defaultValue` when there is none.
    QVariant readProperty(const QString& name, const QVariant& defaultValue = {}) const;

    bool contains(const QString& name) const;

    // The names in the order they were first written.
    QStringList names() const;

private:
    qsizetype indexOf(const QString& name) const;

    QList<QPair<QString, QVariant>> mEntries;
};
