// TrainResult over the sample client database: adding a paper's questions, marking them,
// loading one back, listing a practice's paper in review order, the failures each member logs,
// and the database being opened anew by every write and load.
#include "records/TrainResult.h"
#include "platform/com/LateBinding.h"
#include "platform/dao/Field.h"
#include "platform/dao/Recordset.h"
#include "tests/records/PracticeTest.h"
#include "tests/support/DispatchCaller.h"

// Fixture for TrainResult. It has no Init, so each member opens Client.mdb under ClientPath
// itself.
class Results : public PracticeTest
{
protected:
    // Only ClientPath is set; nothing is opened until a member runs.
    ComPtr<TrainResult> on(const QString& folder)
    {
        auto results = ComPtr<TrainResult>::make();
        results->setClientPath(folder);
        return results;
    }

    QList<QVariantList> allResults(const QString& folder)
    {
        // Ordering by rowid lets whole-table snapshots be compared row for row.
        return storedRows(folder, "SELECT * FROM TrainResult ORDER BY rowid");
    }

    // The question numbers of practice `trainId` as GetRecordset lists them.
    static QStringList paper(TrainResult& results, int trainId)
    {
        QStringList recNos;
        // If no recordset comes back, the expectation fails and the loop guard returns an empty
        // list.
        auto rows = results.GetRecordset(trainId);
        EXPECT_TRUE(rows) << trainId;
        for (; rows && !rows->isEOF(); rows->MoveNext())
            recNos.append(rows->Fields(u"QuestionRecNo").Value().toString());
        return recNos;
    }
};
INSTANTIATE_FOR_EVERY_VARIANT(Results);

TEST_P(Results, AddedQuestionsLoadBackWithTheirMarksAndMessages)
{
    const QString folder = clientCopy("add");
    auto results = on(folder);
    struct Case
    {
        int type;
        QString bank, recNo;
        float full, got;
        QString answer, errInfo, xml;
        int distin, difficult, no;
    };
    // Practice 11 has no results in the samples, so each record number below matches exactly one
    // row. The marks got are passed to Add and read back as StudentScore.
    const Case cases[] = {
        {1, "JC01", "1101001", 2, 2, "1", "", "", 1, 2, 1},
        {11, "JC01", "1102001", 3, 1.5f, "11", "少选", "", 1, 3, 2},
        {26, "JC01", "1104002", 2, 0, "运算器#ALU@控制器", "", "", 1, 1, 3},
        {27, "JC01", "1103001", 1, 1, "-1", "", "", 1, 2, 4},
        {41, "CZ01", "2106001", 10, 6.5f, "", "{\\rtf1\\ansi 文件未复制。\\par}",
         "<ErrInfo><Item Score=\"6.5\"/></ErrInfo>", 1, 2, 5},
        {42, "CZ01", "2106002", 10, 8, "", "{\\rtf1 标题}", "<ErrInfo/>", 2, 4, 6},
    };
    // Add stores its answer argument in the Answer column, the correct answer, not in
    // StudentAnswer.
    for (const Case& c : cases)
        ASSERT_TRUE(results->Add(11, c.type, c.bank, c.recNo, c.full, c.got, c.answer, c.errInfo, c.xml, c.distin,
                                 c.difficult, c.no));
    for (const Case& c : cases) {
        ASSERT_TRUE(results->LoadTrainResultItem(11, c.bank, c.recNo)) << c.recNo.toStdString();
        EXPECT_EQ(results->TrainID(), 11);
        EXPECT_EQ(results->QuestionScore(), c.full);
        EXPECT_EQ(results->StudentScore(), c.got);
        EXPECT_EQ(results->ErrInfo(), c.errInfo);
        EXPECT_EQ(results->ErrInfoXml(), c.xml);
        // StudentAnswer reads empty because only Update writes it.
        EXPECT_EQ(results->StudentAnswer(), "");
        EXPECT_EQ(results->Distin(), c.distin);
        EXPECT_EQ(results->Difficult(), c.difficult);
        // Type, answer and question number are not properties of TrainResult, so they are read
        // from the table.
        const QList<QVariantList> stored = storedRows(
            folder, QString("SELECT QuestionType, Answer, QuestionNo FROM TrainResult WHERE TrainID=11 AND "
                            "QuestionRecNo='%1'")
                        .arg(c.recNo));
        ASSERT_EQ(stored.size(), 1);
        EXPECT_EQ(stored[0], (QVariantList{qint64(c.type), c.answer, qint64(c.no)}));
    }
    EXPECT_TRUE(logEntries().isEmpty());
}

TEST_P(Results, EmptyTextsAreStoredAsEmptyTextAndASecondAddIsASecondRow)
{
    const QString folder = clientCopy("empty");
    auto results = on(folder);
    // The same question is added twice, with default-constructed QStrings for every text.
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(results->Add(11, 1, QString(), QString(), 2, 0, QString(), QString(), QString(), 1, 1, 1));
    // Every text column holds empty text rather than Null, and there are two rows, so Add does not
    // keep one row per question.
    EXPECT_EQ(storedRows(folder, "SELECT typeof(DataCode), typeof(QuestionRecNo), typeof(Answer), typeof(ErrInfo), "
                                 "typeof(ErrInfoXml), Answer FROM TrainResult WHERE TrainID=11"),
              (QList<QVariantList>(2, {"text", "text", "text", "text", "text", ""})));
    // Loading by an empty bank code and record number finds those rows.
    ASSERT_TRUE(results->LoadTrainResultItem(11, "", ""));
    EXPECT_EQ(results->ErrInfo(), "");
    EXPECT_EQ(results->ErrInfoXml(), "");
}

TEST_P(Results, UpdateRecordsTheCandidatesAnswerAndGrading)
{
    const QString folder = clientCopy("mark");
    auto results = on(folder);
    // Selects every row but the target, to show Update touches nothing else.
    const QString other = "SELECT * FROM TrainResult WHERE NOT (TrainID=12 AND QuestionRecNo='1102001') ORDER BY rowid";
    const auto untouched = storedRows(folder, other);
    struct Case
    {
        float got;
        QString answer, errInfo, xml;
    };
    // A marked answer first, then an update that clears every text and the mark on the same row.
    const Case cases[] = {
        {1.5f, "3", "少选了一项", "<ErrInfo><Item Score=\"1.5\"/></ErrInfo>"},
        {0, "", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(results->Update(12, "JC01", "1102001", c.got, c.answer, c.errInfo, c.xml));
        // QuestionScore 3.0 and Answer "11" are what Add stored; Update leaves them.
        EXPECT_EQ(storedRows(folder, "SELECT AnswerScore, StudentAnswer, ErrInfo, ErrInfoXml, QuestionScore, Answer "
                                     "FROM TrainResult WHERE TrainID=12 AND QuestionRecNo='1102001'"),
                  (QList<QVariantList>{{double(c.got), c.answer, c.errInfo, c.xml, 3.0, "11"}}));
    }
    EXPECT_EQ(storedRows(folder, other), untouched);
    EXPECT_TRUE(logEntries().isEmpty());
}

TEST_P(Results, UpdateOfAQuestionWithoutARowReportsFalseAndWritesNothing)
{
    const QString folder = clientCopy("norow");
    auto results = on(folder);
    const auto before = allResults(folder);
    struct Case
    {
        int trainId;
        QString bank, recNo;
    };
    // An unknown record number, an unknown practice, and a record number under the wrong bank
    // code.
    const Case cases[] = {
        {12, "JC01", "1109999"},
        {99, "JC01", "1101001"},
        {12, "CZ01", "1101001"},
        // Texts are parameters, never part of the statement.
        {12, "JC01' Or '1'='1", "1101001"},
        {12, "JC01", "x' Or QuestionRecNo Like '%"},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(results->Update(c.trainId, c.bank, c.recNo, 5, "1", "", "")) << c.recNo.toStdString();
    EXPECT_EQ(allResults(folder), before);
    EXPECT_TRUE(logEntries().isEmpty());
}

TEST_P(Results, LoadOfAQuestionWithoutARowLeavesTheResetValues)
{
    auto results = on(samples().clientPath);
    // Every property is given a value a load would replace, so the test shows the failed load
    // resets them instead of keeping them.
    results->setTrainID(5);
    results->setQuestionScore(9);
    results->setStudentScore(9);
    results->setErrInfo("old");
    results->setErrInfoXml("old");
    results->setStudentAnswer("old");
    results->setDistin(3);
    results->setDifficult(3);
    EXPECT_FALSE(results->LoadTrainResultItem(1, "JC01", "1109999"));
    // With no row, numbers fall to -1 and texts to empty.
    EXPECT_EQ(results->TrainID(), -1);
    EXPECT_EQ(results->QuestionScore(), -1.0f);
    EXPECT_EQ(results->StudentScore(), -1.0f);
    EXPECT_EQ(results->ErrInfo(), "");
    EXPECT_EQ(results->ErrInfoXml(), "");
    EXPECT_EQ(results->StudentAnswer(), "");
    EXPECT_EQ(results->Distin(), -1);
    EXPECT_EQ(results->Difficult(), -1);
    EXPECT_TRUE(logEntries().isEmpty());
}

TEST_P(Results, LoadReadsNullColumnsAsTheirDefaults)
{
    const QString folder = clientCopy("nulls");
    // Both scores and both error texts of one row of practice 8 are set to Null.
    execSql(folder, "UPDATE TrainResult SET QuestionScore = NULL, AnswerScore = NULL, ErrInfo = NULL, "
                    "ErrInfoXml = NULL WHERE TrainID = 8 AND QuestionRecNo = '1101001'");
    auto results = on(folder);
    struct Case
    {
        int trainId;
        QString bank, recNo;
        float full, got;
        QString answer;
        int distin, difficult;
    };
    // The practice 8 case shows that Null scores in a row that exists read as 0, while a missing
    // row resets them to -1. Only practice 10's row has an error text.
    const Case cases[] = {
        {1, "JC01", "1101002", 2, 0, "4", 1, -1},
        {10, "CZ01", "2106001", 20, 10, "", 1, 2},
        {12, "JC01", "1101001", 2, 0, "", 1, 2},
        {8, "JC01", "1101001", 0, 0, "1", 1, 2},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(results->LoadTrainResultItem(c.trainId, c.bank, c.recNo)) << c.trainId;
        EXPECT_EQ(results->QuestionScore(), c.full) << c.trainId;
        EXPECT_EQ(results->StudentScore(), c.got) << c.trainId;
        EXPECT_EQ(results->StudentAnswer(), c.answer) << c.trainId;
        EXPECT_EQ(results->Distin(), c.distin) << c.trainId;
        EXPECT_EQ(results->Difficult(), c.difficult) << c.trainId;
        EXPECT_EQ(results->ErrInfo().isEmpty(), c.trainId != 10) << c.trainId;
    }
}

TEST_P(Results, GetRecordsetListsThePaperTypeByTypeInTheOrderOfItsKind)
{
    const QString folder = clientCopy("order");
    // A subject-2 operation paper and a practice whose OperationNo is Null, beside the samples.
    execSql(folder,
            "INSERT INTO Tbl_QuestionType VALUES (45, '上机操作', NULL, '2');"
            "INSERT INTO TrainInfo (TrainID, UserId, SubjectCode, StartDate, TheoryNo, OperationNo) VALUES "
            "(20, 1, 2, '2011-05-03 08:00:00', 0, 2), (21, 1, 5, '2011-05-04 08:00:00', 0, NULL);"
            "INSERT INTO TrainResult (TrainID, QuestionType, DataCode, QuestionRecNo, QuestionNo, Distin) VALUES "
            "(20, 45, 'CZ01', 'A', 2, 1), (20, 45, 'CZ01', 'B', 1, 2), (20, 45, 'CZ01', 'C', 3, 3),"
            "(21, 44, 'CZ01', 'A', 2, 1), (21, 44, 'CZ01', 'B', 1, 2), (21, 44, 'CZ01', 'C', 3, 3);");
    // Type 45 belongs to subject 2. Practice 20 is in subject 2 and practice 21 in subject 5 with
    // a Null OperationNo; each has questions A, B and C with QuestionNo 2, 1, 3 and Distin 1, 2,
    // 3. By place (QuestionNo) they list B, A, C; by part (Distin) they would list A, B, C.
    auto results = on(folder);
    struct Case
    {
        const char* kind;
        int trainId;
        QStringList recNos;
    };
    // The order depends on the practice's subject and OperationNo, and a type belonging to another
    // subject is left out of practice 9's paper.
    const Case cases[] = {
        {"written", 1, {"1101001", "1101002", "1102001", "1104002", "1103001", "1105001"}},
        {"written, another subject's type left out", 9, {"1101001", "1101002", "1102001", "1103001"}},
        {"operation, subject 3: by place", 5, {"2106003", "2106001", "2106002"}},
        {"operation, subject 2: by place", 20, {"B", "A", "C"}},
        {"operation, subject 5: by part", 6, {"2106001", "2106002", "2106003"}},
        {"operation, subject 5, Null part first", 10, {"2106001", "2106003"}},
        {"operation, subject 1: types, then parts", 3, {"2106001", "2106003", "2106002"}},
        {"subject 5, OperationNo Null: by place", 21, {"B", "A", "C"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(paper(*results, c.trainId), c.recNos) << c.kind;

    // The first row of practice 5 also carries columns joined from the type and practice tables.
    auto rows = results->GetRecordset(5);
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->Fields(u"C_TestStyle").Value(), QVariant("程序调试"));
    EXPECT_EQ(rows->Fields(u"SubjectCode").Value(), QVariant("3"));
    EXPECT_EQ(rows->Fields(u"ErrInfoXml").Value(),
              QVariant("<ErrInfo><Item Score=\"10.0\">程序运行结果错误。</Item></ErrInfo>"));
    EXPECT_EQ(rows->Fields(u"TrainID").Value(), QVariant(5));
    EXPECT_TRUE(logEntries().isEmpty());
}

TEST_P(Results, GetRecordsetOfAMissingPracticeGivesNothingWithoutAnEntry)
{
    auto results = on(samples().clientPath);
    EXPECT_FALSE(results->GetRecordset(99));
    EXPECT_FALSE(results->GetRecordset(-1));
    // No log file appears, so a practice without rows is not a failure.
    EXPECT_FALSE(libraryFileExists("Pevrolog.Log"));
}

TEST_P(Results, WritesAndLoadsOpenTheDatabaseAnewWhileGetRecordsetKeepsItOpen)
{
    // Client.mdb is replaced by a copy that differs in one value: a member that opens the file
    // anew sees the copy, one still holding the old file does not.
    const QString folder = clientCopy("reopen");
    const QString changed = clientCopy("changed");
    // The copy differs from the original only in one row's ErrInfo.
    execSql(changed, "UPDATE TrainResult SET ErrInfo = 'changed' WHERE TrainID = 1 AND QuestionRecNo = '1101001';");
    const auto replace = [&] {
        QFile::remove(SampleData::clientMdbIn(folder));
        ASSERT_TRUE(QFile::copy(SampleData::clientMdbIn(changed), SampleData::clientMdbIn(folder)));
    };
    auto results = on(folder);
    ASSERT_TRUE(results->LoadTrainResultItem(1, "JC01", "1101001"));
    EXPECT_EQ(results->ErrInfo(), "");
    replace();
    // The second load sees the copy, so each load opens the file anew.
    ASSERT_TRUE(results->LoadTrainResultItem(1, "JC01", "1101001"));
    EXPECT_EQ(results->ErrInfo(), "changed");

    // GetRecordset keeps the database it opened: the next list still reads the old file.
    execSql(changed, "UPDATE TrainResult SET ErrInfo = 'again' WHERE TrainID = 1 AND QuestionRecNo = '1101001';");
    // The copy now says "again" while the folder still holds "changed"; this listing opens the
    // folder's file and keeps it.
    EXPECT_EQ(paper(*results, 2).size(), 6);
    // After this swap, the folder's file says "again".
    replace();
    auto rows = results->GetRecordset(1);
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->Fields(u"ErrInfo").Value(), QVariant("changed"));
    rows->Close();
    // The next load uses it, then closes it.
    ASSERT_TRUE(results->LoadTrainResultItem(1, "JC01", "1101001"));
    EXPECT_EQ(results->ErrInfo(), "changed");
    ASSERT_TRUE(results->LoadTrainResultItem(1, "JC01", "1101001"));
    // Only now, with the kept database closed by the load before, does a load read "again".
    EXPECT_EQ(results->ErrInfo(), "again");
}

TEST_P(Results, EachFailureIsLoggedUnderItsProcedureAndGivesTheDefault)
{
    struct Case
    {
        const char* procedure;
        QString arrange; // empty: no Client.mdb at all
        std::function<bool(TrainResult&)> returnsDefault;
    };
    // Without a Client.mdb, every member fails while opening, under TrainResult.InitDB. With
    // ErrInfoXml dropped, Add, Update and the load fail under their own names. GetRecordset logs
    // under its own name when the type table is gone, and under GetTrainBaseInfo when TrainInfo
    // lacks OperationNo.
    const Case cases[] = {
        {"TrainResult.InitDB", "",
         [](TrainResult& r) { return !r.Add(1, 1, "JC01", "1101001", 2, 2, "1", "", "", 1, 1, 1); }},
        {"TrainResult.InitDB", "", [](TrainResult& r) { return !r.Update(1, "JC01", "1101001", 2, "1", "", ""); }},
        {"TrainResult.InitDB", "",
         [](TrainResult& r) { return !r.LoadTrainResultItem(1, "JC01", "1101001") && r.TrainID() == -1; }},
        {"TrainResult.InitDB", "", [](TrainResult& r) { return !r.GetRecordset(1); }},
        {"TrainResult.Add", "ALTER TABLE TrainResult DROP COLUMN ErrInfoXml;",
         [](TrainResult& r) { return !r.Add(1, 1, "JC01", "1101001", 2, 2, "1", "", "", 1, 1, 1); }},
        {"TrainResult.Update", "ALTER TABLE TrainResult DROP COLUMN ErrInfoXml;",
         [](TrainResult& r) { return !r.Update(1, "JC01", "1101001", 0, "9", "x", "y"); }},
        // What was read before the failing column stays.
        {"TrainResult.LoadTrianResultItem", "ALTER TABLE TrainResult DROP COLUMN ErrInfoXml;",
         [](TrainResult& r) {
             // TrainID and ErrInfo were read, while StudentScore still holds the reset -1.
             return !r.LoadTrainResultItem(3, "CZ01", "2106001") && r.TrainID() == 3
                    && r.ErrInfo().startsWith("{\\rtf1") && r.StudentScore() == -1.0f;
         }},
        {"TrainResult.GetRecordset", "DROP TABLE Tbl_QuestionType;", [](TrainResult& r) { return !r.GetRecordset(1); }},
        {"TrainResult.GetTrainBaseInfo", "ALTER TABLE TrainInfo DROP COLUMN OperationNo;",
         [](TrainResult& r) { return !r.GetRecordset(1); }},
    };
    int index = 0;
    for (const Case& c : cases) {
        // The numbered name gives each case its own folder.
        const QString name = QString("case%1").arg(index++);
        QString folder = temp.file(name);
        // An empty folder, for the cases with no database at all.
        QDir().mkpath(folder);
        if (!c.arrange.isEmpty()) {
            // Cases with an arrangement work on a copy changed by it.
            folder = clientCopy(name);
            execSql(folder, c.arrange);
        }
        // Without a database there is no table to snapshot.
        const auto before = c.arrange.isEmpty() ? QList<QVariantList>() : allResults(folder);
        auto results = on(folder);
        EXPECT_TRUE(c.returnsDefault(*results)) << c.procedure;
        expectOneFailure(c.procedure);
        if (!c.arrange.isEmpty()) {
            // The failing member wrote no row.
            EXPECT_EQ(allResults(folder), before) << c.procedure;
        }
    }
}

TEST_P(Results, AHostDrivesTheMembersByName)
{
    auto results = ComPtr<TrainResult>::make();
    const DispatchCaller caller(results->asDispatch());
    const QStringList members = {"ClientPath",   "Add",     "Update",     "LoadTrainResultItem", "QuestionScore",
                                 "StudentScore", "ErrInfo", "ErrInfoXml", "StudentAnswer",       "GetRecordset",
                                 "TrainID",      "Distin",  "Difficult"};
    DISPID previous = 0;
    for (const QString& member : members) {
        // Names are looked up in upper case, and each id must exceed the one before, so the ids
        // follow the declared order.
        const DISPID id = caller.idOf(member.toUpper());
        EXPECT_GT(id, previous) << member.toStdString();
        previous = id;
    }
    // InitDB cannot be reached by name.
    EXPECT_EQ(caller.idOf("InitDB"), DISPID_UNKNOWN);

    // ClientPath is only stored: a folder without Client.mdb is accepted.
    IDispatch* object = results->asDispatch();
    setProperty(object, "ClientPath", temp.path());
    EXPECT_EQ(getProperty(object, "ClientPath"), QVariant(temp.path()));
    // Pointing ClientPath at a copy makes the next calls read from it.
    setProperty(object, "ClientPath", clientCopy("byname"));
    EXPECT_EQ(callMethod(object, "LoadTrainResultItem", {4, "CZ01", "2106002"}), QVariant(true));
    EXPECT_EQ(getProperty(object, "StudentScore"), QVariant(8.0f));
    EXPECT_EQ(getProperty(object, "Distin"), QVariant(2));
    EXPECT_EQ(callMethod(object, "Update", {4, "CZ01", "2106002", 9.0f, "", "", ""}), QVariant(true));
    // Practice 4 has no question 2106009, so Update returns false.
    EXPECT_EQ(callMethod(object, "Update", {4, "CZ01", "2106009", 9.0f, "", "", ""}), QVariant(false));
}
