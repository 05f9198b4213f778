// What the class registry holds, read as a host reads it: for each programmatic id, its
// class id, the library registered to serve it and the type library the class belongs to.
#pragma once

#include <QList>
#include <QMap>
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
        QString typeLib;
    };

    // Reads the registry file at `path`; a missing file reads as empty. False when it
    // cannot be read, with errorString() saying what failed and why.
    bool load(const QString& path);
    QString errorString() const { return mError; }

    const QList<Entry>& entries() const { return mEntries; }
    // The library that serves `progId` (empty when none does).
    QString libraryOf(const QString& progId) const;
    // The programmatic ids `library` serves.
    QStringList progIdsOf(const QString& library) const;
    // The type library of the classes `library` serves (empty when it serves none).
    QString typeLibOf(const QString& library) const;
    // The classes of `typeLib` that libraries other than `library` serve: library -> its
    // programmatic ids. Two builds of one library share their type library, so these are the
    // classes that stay with another build when one is registered or removed.
    QMap<QString, QStringList> servedElsewhere(const QString& typeLib, const QString& library) const;

private:
    QList<Entry> mEntries;
    QString mError;
};
