// The databases of the demo's installation after the host has ended: each one plain file at
// rest, and the files the library only reads (bank index, bank files, KZ set, local papers)
// byte for byte as the sample builder wrote them, though the tour read every one of them.
#include "tests/host/HostProcess.h"
#include "tests/support/DatabaseFile.h"
#include "tests/support/TempFolder.h"

#include "samples/SampleData.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <gtest/gtest.h>

namespace {

// The database files under `folder`, by their path relative to it.
QStringList databasesIn(const QString& folder)
{
    QStringList found;
    for (QDirIterator files(folder, {QStringLiteral("*.mdb")}, QDir::Files, QDirIterator::Subdirectories);
         files.hasNext();)
        found.append(QDir(folder).relativeFilePath(files.next()));
    found.sort();
    return found;
}

std::string hashOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly)
               ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex().toStdString()
               : std::string();
}

TEST(HostDemoDatabases, AfterTheDemoEveryDatabaseIsPlainAndTheReadOnesAreAsBuilt)
{
    TempFolder temp;
    const QString demo = temp.file(QStringLiteral("demo"));
    expectExit(runHost({QStringLiteral("demo"), QStringLiteral("--out"), demo}), 0);
    const QString data = demo + QStringLiteral("/data");
    const SampleData::Paths samples = SampleData::build(temp.file(QStringLiteral("built")));
    const QString built = samples.root;
    const QString client = QDir(built).relativeFilePath(samples.clientMdb);

    const QStringList databases = databasesIn(data);
    ASSERT_EQ(databases, databasesIn(built));
    ASSERT_TRUE(databases.contains(client));
    for (const QString& name : databases) {
        SCOPED_TRACE(name.toStdString());
        const QString path = data + u'/' + name;
        EXPECT_EQ(DatabaseFile::journalVersions(path), std::make_pair(1, 1));
        for (const char* companion : {"-wal", "-shm", "-journal"})
            EXPECT_FALSE(QFile::exists(path + QLatin1String(companion))) << companion;
        if (name != client) {
            EXPECT_EQ(hashOf(path), hashOf(built + u'/' + name));
        }
    }
}

} // namespace
