// The sample set: every file in its place with the rows its header describes, and the large
// generator's counts.
#include "tests/platform/dao/DaoFixture.h"
#include "tests/support/DatabaseFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

TEST_F(DaoTest, SampleSetHasEveryFileAndTable)
{
    // Each statement is paired by index with the count at the same position in counts, so the two
    // arrays must stay the same length and order; for example, index 7 expects 20 rows in
    // JC01.mdb's Tbl_ChoiceVice.
    const std::pair<QString, const char*> tables[] = {
        {paths.clientMdb, "Select Count(*) As N From TrainInfo"},
        {paths.clientMdb, "Select Count(*) As N From TrainResult"},
        {paths.clientMdb, "Select Count(*) As N From Notes"},
        {paths.clientMdb, "Select Count(*) As N From Tbl_SetUser"},
        {paths.clientMdb, "Select Count(*) As N From Tbl_SubjectBrief"},
        {paths.clientMdb, "Select Count(*) As N From knowcount"},
        {paths.totalMdb, "Select Count(*) As N From Tbl_Subject"},
        {paths.bankPath + "/JC01.mdb", "Select Count(*) As N From Tbl_ChoiceVice"},
        {paths.bankPath + "/CZ01.mdb", "Select Count(*) As N From TBL_OPERATION"},
        {paths.kzPath + "/total.mdb", "Select Count(*) As N From tbl_totalinfo"},
        {paths.kzPath + "/JC01KZ.mdb", "Select Count(*) As N From tbl_public"},
        {paths.localPaperMdb, "Select Count(*) As N From Tbl_Subject"},
    };
    const int counts[] = {12, 50, 8, 2, 3, 5, 3, 20, 3, 1, 2, 3};
    for (std::size_t i = 0; i < std::size(tables); ++i) {
        auto db = DBEngine::instance().OpenDatabase(tables[i].first);
        // Rows{{n}} is one row with one column, and streaming the statement makes a failure name
        // the table it counted.
        EXPECT_EQ(query(*db, QString::fromUtf8(tables[i].second)), (Rows{{counts[i]}})) << tables[i].second;
    }
    // The KZ folder is the bank folder's path with KZ appended directly, with no separator between
    // them.
    EXPECT_EQ(paths.kzPath, paths.bankPath + "KZ");
    // QS01.mdb must be absent from the bank folder, and the paper archive is named under the root
    // without being built.
    EXPECT_FALSE(QFileInfo::exists(paths.bankPath + "/QS01.mdb"));
    EXPECT_TRUE(QImageReader(paths.picture).canRead());
    // The client folder's place in the installation is records/ClientFolder's (tested with it).
    EXPECT_EQ(QFileInfo(paths.clientMdb).path(), paths.clientPath);
    EXPECT_TRUE(paths.clientPath.startsWith(paths.root + u'/'));
    EXPECT_EQ(QFileInfo(paths.paperArchive).path(), paths.root);
    EXPECT_FALSE(QFileInfo::exists(paths.paperArchive));
}

TEST_F(DaoTest, SampleLayoutNamesTheBuiltFilesAndCopiesTheClientDatabaseAlone)
{
    // The layout of the same root must name exactly the paths the fixture's built set uses.
    const SampleData::Paths named = SampleData::layout(paths.root);
    EXPECT_EQ(named.clientPath, paths.clientPath);
    EXPECT_EQ(named.clientMdb, paths.clientMdb);
    EXPECT_EQ(named.picture, paths.picture);
    EXPECT_EQ(named.totalMdb, paths.totalMdb);
    EXPECT_EQ(named.paperArchive, paths.paperArchive);
    EXPECT_EQ(SampleData::clientMdbIn(paths.clientPath), paths.clientMdb);

    // A copy goes into a new folder, and over an earlier file there.
    const QString folder = temp.file("副本 folder/client");
    const QString copy = SampleData::copyClientMdb(paths, folder);
    EXPECT_EQ(copy, SampleData::clientMdbIn(folder));
    // Truncating the copy to zero bytes leaves a differing earlier file, which the second copy
    // must replace while returning the same path.
    QFile::resize(copy, 0);
    EXPECT_EQ(SampleData::copyClientMdb(paths, folder), copy);
    EXPECT_EQ(DatabaseFile::content(copy), DatabaseFile::content(paths.clientMdb));
    // The folder must end with the database file alone.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QFileInfo(copy).fileName()});
}

TEST_F(DaoTest, SampleQuestionsCoverEveryKindAndTextForm)
{
    auto bank = DBEngine::instance().OpenDatabase(paths.bankPath + "/JC01.mdb");
    // Every choice question has its options.
    for (const char* table : {"TBL_CHOICE", "TBL_CHOICES"}) {
        // The table name is bracketed into the statement, and every record number found must have
        // exactly four rows in Tbl_ChoiceVice.
        auto rs = bank->OpenRecordset(QStringLiteral("Select C_RecNo From [%1]").arg(QLatin1String(table)));
        for (; !rs->isEOF(); rs->MoveNext()) {
            const QVariant recNo = rs->Fields("C_RecNo").Value();
            EXPECT_EQ(query(*bank, "Select Count(*) As N From Tbl_ChoiceVice Where C_RecNo=?", {recNo}), (Rows{{4}}))
                << recNo.toString().toStdString();
        }
    }
    // Each pair is a record number and a literal fragment its title must contain; one record may
    // appear more than once, as 1101001 does.
    const std::pair<const char*, const char*> texts[] = {
        {"1101001", "\\ansicpg936"},
        {"1101001", "\\'bc\\'c6"},
        {"1101002", "\\u19990?"},
        {"1101003", "[%user%]"},
    };
    for (const auto& [recNo, piece] : texts) {
        const Rows rows = query(*bank, "Select M_Title From TBL_CHOICE Where C_RecNo=?", {QString::fromLatin1(recNo)});
        // Stopping here when there is not exactly one row keeps rows[0] from indexing an empty
        // result.
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_TRUE(rows[0][0].toString().contains(QLatin1String(piece))) << recNo << " " << piece;
    }
    auto client = this->client();
    // Group By yields each question type once in ascending order, so this is the full set of types
    // present.
    EXPECT_EQ(query(*client, "Select QuestionType From TrainResult Group By QuestionType"),
              (Rows{{1}, {11}, {26}, {27}, {28}, {41}, {42}, {43}, {44}}));
    EXPECT_EQ(query(*client, "Select DataCode From Notes Group By DataCode"),
              (Rows{{QStringLiteral("CZ01")}, {QStringLiteral("JC01")}}));
}

TEST_F(DaoTest, BuildingAgainReplacesTheFiles)
{
    // Emptying Notes and then building again on the same folder must leave a fresh client reading
    // the 8 sample notes.
    client()->Execute("Delete From Notes");
    SampleData::build(temp.path());
    EXPECT_EQ(query(*client(), "Select Count(*) As N From Notes"), (Rows{{8}}));
}

TEST_F(DaoTest, LargeSetHasTheRequestedCounts)
{
    // The expected counts give 30 TrainInfo rows with 7 results each (30 × 7 = 210, with 7 under
    // TrainID 30) and 11 notes, while Tbl_SetUser stays at 2.
    const SampleData::Paths large = SampleData::buildLarge(temp.file("large"), 30, 7, 11);
    auto db = DBEngine::instance().OpenDatabase(large.clientMdb);
    EXPECT_EQ(query(*db, "Select Count(*) As N From TrainInfo"), (Rows{{30}}));
    EXPECT_EQ(query(*db, "Select Count(*) As N From TrainResult"), (Rows{{210}}));
    EXPECT_EQ(query(*db, "Select Count(*) As N From TrainResult Where TrainID=30"), (Rows{{7}}));
    EXPECT_EQ(query(*db, "Select Count(*) As N From Notes"), (Rows{{11}}));
    EXPECT_EQ(query(*db, "Select Count(*) As N From Tbl_SetUser"), (Rows{{2}}));
    EXPECT_TRUE(QFileInfo::exists(large.totalMdb));
}
