// The class registry seen from the host: programmatic id -> class id -> library.
#include "host/RegisteredClasses.h"

#include "platform/com/runtime/ClassRegistry.h"

bool RegisteredClasses::load(const QString& path)
{
    // Cleared first, so a failed load leaves no entries from an earlier load.
    mEntries.clear();
    ClassRegistry registry(path);
    if (!registry.load()) {
        mError = registry.errorString();
        return false;
    }
    // An entry is appended for every programmatic id, whatever the lookups find. The lookups
    // chain: the library and the type library are read under the class id that was just found.
    for (const QString& progId : registry.childNames(QStringLiteral("ProgID"))) {
        const QString clsid = registry.value(QStringLiteral("ProgID/%1/CLSID").arg(progId));
        const QString library = registry.value(QStringLiteral("CLSID/%1/InprocServer32").arg(clsid));
        const QString typeLib = registry.value(QStringLiteral("CLSID/%1/TypeLib").arg(clsid));
        mEntries.append({progId, clsid, library, typeLib});
    }
    return true;
}

QString RegisteredClasses::libraryOf(const QString& progId) const
{
    for (const Entry& entry : mEntries) {
        // Programmatic ids match regardless of case. Library paths in progIdsOf and typeLibOf must
        // match exactly.
        if (entry.progId.compare(progId, Qt::CaseInsensitive) == 0)
            return entry.library;
    }
    return {};
}

QStringList RegisteredClasses::progIdsOf(const QString& library) const
{
    QStringList progIds;
    for (const Entry& entry : mEntries) {
        if (entry.library == library)
            progIds.append(entry.progId);
    }
    return progIds;
}

QString RegisteredClasses::typeLibOf(const QString& library) const
{
    for (const Entry& entry : mEntries) {
        // The first entry of the library that names a type library wins. Entries of that library
        // without a type library are passed over.
        if (entry.library == library && !entry.typeLib.isEmpty())
            return entry.typeLib;
    }
    return {};
}

QMap<QString, QStringList> RegisteredClasses::servedElsewhere(const QString& typeLib, const QString& library) const
{
    QMap<QString, QStringList> served;
    // An empty type library matches nothing, so entries that lack one are never grouped together.
    if (typeLib.isEmpty())
        return served;
    for (const Entry& entry : mEntries) {
        // Entries with no library are left out, and so are entries of `library` itself, which is
        // compared exactly. Type libraries match regardless of case.
        if (entry.typeLib.compare(typeLib, Qt::CaseInsensitive) == 0 && !entry.library.isEmpty()
            && entry.library != library)
            served[entry.library].append(entry.progId);
    }
    return served;
}
