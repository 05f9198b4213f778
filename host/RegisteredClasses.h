// What the class registry holds, read as a host reads it: for each programmatic id, its
// class id and the library registered to serve it.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class RegisteredClasses
{
public:
    struct Entry
    {
        QString progId;
        QString clsid;
        QString library;
    };

    // Reads the registry file at `path`; a missing file reads as empty. False when it
    // cannot be read.
    bool load(const QString& path);

    const QList<Entry>& entries() const { return mEntries; }
    // The library that serves `progId` (empty when none does).
    QString libraryOf(const QString& progId) const;
    // The programmatic ids `library` serves.
    QStringList progIdsOf(const QString& library) const;

private:
    QList<Entry> mEntries;
};
