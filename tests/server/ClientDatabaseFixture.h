// The client database as installations handle it, through the built library: a copy of the
// library registered from the test's folder (its component log is written there), a fresh set of
// sample databases, and what the tests look at: the file alone, its practices, what lies beside it.
#pragma once

#include "platform/com/LateBinding.h"
#include "platform/com/runtime/ComHost.h"
#include "samples/SampleData.h"
#include "tests/server/LibraryExports.h"
#include "tests/support/DatabaseFile.h"
#include "tests/support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>
#include <utility>

class ClientDatabaseFixture : public testing::Test
{
protected:
    static constexpr std::pair<int, int> rollbackJournal{1, 1};

    // The library is registered from a copy of its own, so its log lies in this test's folder.
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(temp.file(QStringLiteral("lib"))));
        library = temp.file(QStringLiteral("lib/libpevrolog92.so"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(PEVROLOG92_PATH), library));
        ASSERT_EQ(callExport(library, "DllRegisterServer"), S_OK);
        samples = SampleData::build(temp.file(QStringLiteral("data")));
    }

    QString libraryLog() const
    {
        QFile log(temp.file(QStringLiteral("lib/Pevrolog.Log")));
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    }

    // The file alone between calls: its rollback journal, nothing beside it, sound.
    static void expectPlainAndWhole(const QString& clientMdb)
    {
        EXPECT_EQ(DatabaseFile::journalVersions(clientMdb), rollbackJournal);
        EXPECT_EQ(DatabaseFile::beside(clientMdb), QStringList());
        EXPECT_EQ(DatabaseFile::integrity(clientMdb), QStringLiteral("ok"));
    }

    // Every practice of `recorded` is stored in `clientMdb` with all its results.
    static void expectStoredWhole(const QString& clientMdb, const QList<int>& recorded)
    {
        const QList<int> stored = storedPractices(clientMdb);
        EXPECT_EQ(missing(recorded, stored), QList<int>());
        for (int id : recorded) {
            const QByteArray sql = "SELECT count(*) FROM TrainResult WHERE TrainID=" + QByteArray::number(id);
            EXPECT_EQ(DatabaseFile::select(clientMdb, sql), QStringList{QStringLiteral("3")}) << id;
        }
    }

    // The practices a host lists through the library from the client database in `clientPath`,
    // in order of number; empty when Init fails.
    static QList<int> listedPractices(const QString& clientPath)
    {
        DispatchPtr practice;
        EXPECT_EQ(CreateObject(QStringLiteral("Pevrolog.TrainInfo"), practice), S_OK);
        setProperty(practice.get(), QStringLiteral("ClientPath"), clientPath);
        if (callMethod(practice.get(), QStringLiteral("Init"), {QString()}) != QVariant(true))
            return {};
        const DispatchPtr list = callMethod(practice.get(), QStringLiteral("GetRecordset"),
                                            {QStringLiteral("Select TrainID From TrainInfo")})
                                     .value<DispatchPtr>();
        QList<int> ids;
        for (; list && !getProperty(list.get(), QStringLiteral("EOF")).toBool();
             callMethod(list.get(), QStringLiteral("MoveNext"))) {
            const DispatchPtr field
                = callMethod(list.get(), QStringLiteral("Fields"), {QStringLiteral("TrainID")}).value<DispatchPtr>();
            ids.append(getProperty(field.get(), QStringLiteral("Value")).toInt());
        }
        if (list)
            callMethod(list.get(), QStringLiteral("Close"));
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    static QList<int> storedPractices(const QString& clientMdb)
    {
        QList<int> ids;
        for (const QString& id : DatabaseFile::select(clientMdb, "SELECT TrainID FROM TrainInfo ORDER BY TrainID"))
            ids.append(id.toInt());
        return ids;
    }

    // The practices of `recorded` that `listed` lacks.
    static QList<int> missing(const QList<int>& recorded, const QList<int>& listed)
    {
        QList<int> lacking;
        std::copy_if(recorded.begin(), recorded.end(), std::back_inserter(lacking),
                     [&](int id) { return !listed.contains(id); });
        return lacking;
    }

    // A copy of the client database alone in a folder of its own; returns that folder.
    QString copyAlone(const QString& name) const
    {
        const QString folder = temp.file(name);
        SampleData::copyClientMdb(samples, folder);
        return folder;
    }

    TempFolder temp;
    QString library;
    SampleData::Paths samples;
};
