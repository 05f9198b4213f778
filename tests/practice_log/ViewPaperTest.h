// Fixture of the paper review tests: the library folder in a temporary folder with the sample
// databases built there, SQL run on them to add the rows a case needs, the component log read
// back, and a review window with the six properties its creator sets.
#pragma once

#include "platform/ui/EventBoundary.h"
#include "platform/ui/RichTextClipboard.h"
#include "platform/vb/VbPaths.h"
#include "records/Build.h"
#include "records/DataAccess.h"
#include "records/KaoShiPath.h"
#include "samples/SampleData.h"
#include "tests/support/RtfDocumentText.h"
#include "tests/support/TempFolder.h"

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <sqlite3.h>

class FrmViewPaper;

class ViewPaperTest : public TempFolderTest
{
protected:
    void SetUp() override
    {
        // As the library does when it starts: window handlers' failures go to the component log.
        EventBoundary::setFailureLog(&logFailure);
        setLibraryFolder(temp.path());
        paths = SampleData::build(temp.file(QStringLiteral("data")));
        g_strKaoShiPath.clear();
        RichTextClipboard::clear();
    }
    void TearDown() override
    {
        setLibraryFolder(QString());
        setBuild(Build::v92());
        g_strKaoShiPath.clear();
    }

    static void runSql(const QString& path, const QString& sql)
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
        char* message = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message), SQLITE_OK)
            << (message ? message : "");
        sqlite3_free(message);
        sqlite3_close(db);
    }

    // The component log's entries as "procedure|type message", oldest first.
    QStringList logEntries() const
    {
        QFile file(temp.file(QStringLiteral("Pevrolog.Log")));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QStringList entries;
        for (qsizetype i = 0; i + 1 < lines.size(); i += 2) {
            const qsizetype at = lines[i].indexOf(QStringLiteral("函数名:["));
            const QString procedure = at < 0 ? QString() : lines[i].mid(at + 5).chopped(1);
            entries << procedure + "|" + lines[i + 1];
        }
        return entries;
    }

    // A review window of practice `trainId` as the practice log's view button makes it.
    std::unique_ptr<FrmViewPaper> window(int trainId, int subject = 1);

    SampleData::Paths paths;
};
