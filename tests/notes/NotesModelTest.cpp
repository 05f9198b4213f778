// The notes window's data: the bank statement and its filters, the tree of banks and notes in
// both editions, the list of the root and of a bank, loading a note (one view counted), saving
// and deleting, and the failures that are logged rather than shown.
#include "tests/notes/NotesTest.h"

#include "platform/com/ComError.h"

namespace {

using TreeShape = QList<QPair<QString, QList<int>>>; // bank description, note ids in order

// Reduces the tree to each bank's description and its note ids, in the order given. This lets a
// whole tree be compared in one expectation.
TreeShape shapeOf(const QList<NotesTreeBank>& banks)
{
    TreeShape shape;
    for (const NotesTreeBank& bank : banks) {
        QList<int> ids;
        for (const NotesTreeNote& note : bank.notes)
            ids.append(note.id);
        shape.append({bank.description, ids});
    }
    return shape;
}

class NotesModelTest : public NotesTest
{
protected:
    // Returns a model whose settings are the standalone ones for this user and subject. Tests then
    // change single fields on it before InitNotes.
    NotesModel modelFor(int userId, int subjectCode)
    {
        NotesModel model;
        model.settings = standalone(userId, subjectCode);
        return model;
    }
};

TEST(NotesModelNames, NoteNamesAreCutFromFortyCharacters)
{
    const QString x39(39, u'记'), x40(40, u'记'), x45(45, u'记');
    struct Case
    {
        QString name;
        QString shown;
    };
    // Names of 39 characters stay whole. From 40 characters on, a name keeps 38 characters and
    // gets "...", so 40 and 45 both come out at 41 characters. An empty name stays empty.
    const Case cases[] = {
        {x39, x39},
        {x40, QString(38, u'记') + QStringLiteral("...")},
        {x45, QString(38, u'记') + QStringLiteral("...")},
        {QString(), QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NotesModel::cutName(c.name), c.shown) << c.name.size();
}

TEST(NotesModelNames, KeysTellTheirKindAndNoteNumber)
{
    struct Case
    {
        const char* key;
        const char* kind;
        std::optional<int> number;
    };
    // The kind comes from the key's prefix, and "note7" shows that a lower-case prefix is read
    // too. Only note keys carry a number, and "NoteX" has the NOTE kind with no number.
    const Case cases[] = {
        {"Root", "ROOT", std::nullopt}, {"DataJC01", "DATA", std::nullopt}, {"Note12", "NOTE", 12},
        {"note7", "NOTE", 7},           {"NoteX", "NOTE", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NotesModel::nodeKind(QString::fromLatin1(c.key)), QString::fromLatin1(c.kind)) << c.key;
        EXPECT_EQ(NotesModel::noteNumber(QString::fromLatin1(c.key)), c.number) << c.key;
    }
}

TEST_F(NotesModelTest, BankStatementJoinsItsPiecesWithTheirOwnBlanks)
{
    struct Case
    {
        int user;
        int subject;
        const char* statement;
    };
    // Each filter is its own piece with its own leading blanks, which gives two spaces after
    // "Notes" and after "Where". With no filter, only "Group by" follows. With both, the subject
    // comes before the user.
    const Case cases[] = {
        {-1, -1, "Select DataCode From Notes  Group by DataCode"},
        {-1, 3, "Select DataCode From Notes  Where  SubjectCode=3 Group by DataCode"},
        {12, -1, "Select DataCode From Notes  Where CreateUserId=12 Group by DataCode"},
        {12, 3, "Select DataCode From Notes  Where  SubjectCode=3 And CreateUserId=12 Group by DataCode"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(modelFor(c.user, c.subject).bankStatement(), QString::fromLatin1(c.statement)) << c.statement;
}

TEST_F(NotesModelTest, TreeHoldsTheBanksWithNotesOfTheUserAndSubject)
{
    const QString cz = QStringLiteral("上机操作"), jc = QStringLiteral("计算机基础知识");
    struct Case
    {
        int user;
        int subject;
        TreeShape shape;
    };
    // -1 turns a filter off. User 2 with subject 5 has only note 8. User 3 has no notes, so the
    // tree has no banks at all.
    const Case cases[] = {
        {1, 1, {{cz, {4, 5}}, {jc, {1, 2, 3, 6}}}},
        {2, -1, {{cz, {8}}, {jc, {7}}}},
        {-1, 1, {{cz, {4, 5}}, {jc, {1, 7, 2, 3, 6}}}},
        {-1, -1, {{cz, {8, 4, 5}}, {jc, {1, 7, 2, 3, 6}}}},
        {2, 5, {{cz, {8}}}},
        {3, -1, {}},
    };
    for (const Case& c : cases) {
        NotesModel model = modelFor(c.user, c.subject);
        ASSERT_TRUE(model.InitNotes());
        EXPECT_EQ(shapeOf(model.LoadAllNotes()), c.shape) << c.user << "/" << c.subject;
    }
    // None of the six loads may log a failure.
    EXPECT_TRUE(componentLog().isEmpty());
}

TEST_F(NotesModelTest, ANoteNumberPastAWholeNumberLeavesOutThatNoteAlone)
{
    // Note 2 comes second of its bank's four; a number past 2^31 gives it no key to list it by.
    clientSql(QStringLiteral("UPDATE Notes SET NoteId = 5000000000 WHERE NoteId = 2"));
    // User 1 with subject 1 otherwise gives notes 1, 2, 3 and 6 under the basic bank.
    NotesModel model = modelFor(1, 1);
    ASSERT_TRUE(model.InitNotes());
    EXPECT_EQ(shapeOf(model.LoadAllNotes()),
              (TreeShape{{QStringLiteral("上机操作"), {4, 5}}, {QStringLiteral("计算机基础知识"), {1, 3, 6}}}));
}

TEST_F(NotesModelTest, NotesOfUnknownOrMissingBanksAreLeftOut)
{
    // Adds three notes whose bank cannot be found: an unknown code, a NULL code and an empty code.
    // None of them may add a bank.
    clientSql(QStringLiteral("INSERT INTO Notes (DataCode, QuestionRecNo, Name, CreateUserID, SubjectCode) VALUES "
                             "('ZZ99', '1101001', '无此题库', 1, 1), (NULL, '1101001', '无题库代码', 1, 1), "
                             "('', '1101001', '空题库代码', 1, 1)"));
    NotesModel model = modelFor(1, 1);
    ASSERT_TRUE(model.InitNotes());
    const QList<NotesTreeBank> banks = model.LoadAllNotes();
    QStringList codes;
    for (const NotesTreeBank& bank : banks)
        codes.append(bank.code);
    EXPECT_EQ(codes, (QStringList{QStringLiteral("CZ01"), QStringLiteral("JC01")}));
}

TEST_F(NotesModelTest, NetworkedEditionReadsBanksFromTheLocalPaperDatabase)
{
    clientSql(QStringLiteral("INSERT INTO Notes (DataCode, QuestionRecNo, Name, CreateUserID, SubjectCode) "
                             "VALUES ('JC03', '1101001', '三级题', 1, 3)"));
    struct Case
    {
        int subject;
        QStringList codes;
    };
    // Bank JC03 has a note only for subject 3, so it appears for subject 3 and for every subject.
    const Case cases[] = {
        {1, {QStringLiteral("CZ01"), QStringLiteral("JC01")}},
        {3, {QStringLiteral("JC03")}},
        // Every subject: each bank of the local paper database, whatever its subject.
        {-1, {QStringLiteral("CZ01"), QStringLiteral("JC01"), QStringLiteral("JC03")}},
    };
    for (const Case& c : cases) {
        NotesModel model = modelFor(1, c.subject);
        model.settings.IsNet = true;
        // The networked edition is expected to work with TotalPath empty.
        model.settings.TotalPath.clear();
        ASSERT_TRUE(model.InitNotes());
        QStringList codes;
        for (const NotesTreeBank& bank : model.LoadAllNotes())
            codes.append(bank.code);
        EXPECT_EQ(codes, c.codes) << c.subject;
    }
}

TEST_F(NotesModelTest, ABankIndexThatCannotBeOpenedIsLoggedAndLeavesTheTreeEmpty)
{
    struct Case
    {
        const char* name;
        std::function<void(NotesSettings&)> spoil;
        const char* logged;
    };
    // Writes plain text where Total.mdb is expected, giving a file that exists but is no database.
    const QString notADatabase = temp.write(QStringLiteral("broken/Total.mdb"), "not a database");
    const Case cases[] = {
        {"missing Total.mdb", [&](NotesSettings& s) { s.TotalPath = temp.file(QStringLiteral("nowhere")); },
         "函数名:[FrmNotes.LoadAllNotes]"},
        {"Total.mdb not a database", [&](NotesSettings& s) { s.TotalPath = temp.file(QStringLiteral("broken")); },
         "函数名:[FrmNotes.LoadAllNotes]"},
        {"missing LocalPaper.mdb",
         [&](NotesSettings& s) {
             s.IsNet = true;
             s.LocalPaperPath = temp.file(QStringLiteral("nowhere.mdb"));
         },
         "函数名:[FrmNotes.LoadAllNotes]"},
    };
    // Each case clears the component log and starts from fresh settings, so one case's log entry
    // cannot satisfy the next.
    for (const Case& c : cases) {
        QFile::remove(temp.file(QStringLiteral("Pevrolog.Log")));
        NotesModel model = modelFor(1, 1);
        c.spoil(model.settings);
        // InitNotes opens only the client database, so it still succeeds. The broken bank index
        // shows up only in LoadAllNotes, as an empty tree and a log entry.
        ASSERT_TRUE(model.InitNotes());
        EXPECT_TRUE(model.LoadAllNotes().isEmpty()) << c.name;
        EXPECT_TRUE(componentLog().contains(QString::fromUtf8(c.logged))) << c.name;
        EXPECT_TRUE(componentLog().contains(QStringLiteral("\r\n4 "))) << c.name;
    }
}

TEST_F(NotesModelTest, AClientPathWithoutTheClientDatabaseRaisesItsPathError)
{
    NotesModel model = modelFor(1, 1);
    model.settings.ClientPath = temp.file(QStringLiteral("nowhere"));
    // A missing client folder is raised as an error, not logged. So reaching the next line means
    // nothing was raised.
    try {
        model.InitNotes();
        FAIL() << "no error";
    } catch (const ComError& e) {
        EXPECT_EQ(e.source(), QStringLiteral("Note.ClientPath"));
        EXPECT_TRUE(e.description().startsWith(QStringLiteral("目录[")));
    }
}

TEST_F(NotesModelTest, AClientDatabaseThatCannotBeOpenedIsLogged)
{
    // Puts a non-database file where the client database is looked for in folder "bad". Unlike a
    // missing folder, this is logged, and InitNotes returns false.
    temp.write(SampleData::clientMdbIn(QStringLiteral("bad")), "not a database");
    NotesModel model = modelFor(1, 1);
    model.settings.ClientPath = temp.file(QStringLiteral("bad"));
    EXPECT_FALSE(model.InitNotes());
    EXPECT_TRUE(componentLog().contains(QStringLiteral("函数名:[FrmNotes.InitNotes]")));
}

TEST_F(NotesModelTest, ListsTheRootsBanksAndABanksNotesWithoutCountingViews)
{
    NotesModel model = modelFor(1, 1);
    ASSERT_TRUE(model.InitNotes());
    // The root lists banks: the key, the text and the count given with each row. The count becomes
    // the only extra column.
    const NotesList root = model.FillListView(QStringLiteral("Root"), QStringLiteral("所有笔记"),
                                              {{QStringLiteral("DataCZ01"), QStringLiteral("上机操作"), 2},
                                               {QStringLiteral("DataJC01"), QStringLiteral("计算机基础知识"), 4}});
    EXPECT_EQ(root.headers, (QStringList{QStringLiteral("模块名称"), QStringLiteral("笔记数")}));
    ASSERT_EQ(root.rows.size(), 2);
    EXPECT_EQ(root.rows[1].key, QStringLiteral("DataJC01"));
    // Bank rows carry icon 2. Note rows carry icon 3.
    EXPECT_EQ(root.rows[1].icon, 2);
    EXPECT_EQ(root.rows[1].columns, QStringList{QStringLiteral("4")});

    // Clears note 5's creation date to check the text shown in its place.
    clientSql(QStringLiteral("UPDATE Notes SET CreateDate = NULL WHERE NoteId = 5"));
    const NotesList bank = model.FillListView(QStringLiteral("DataCZ01"), QStringLiteral("上机操作"),
                                              {{QStringLiteral("Note4"), QStringLiteral("新建文件夹"), 0},
                                               {QStringLiteral("Note5"), QStringLiteral("Word标题格式"), 0}});
    EXPECT_EQ(bank.headers,
              (QStringList{QStringLiteral("笔记名称"), QStringLiteral("查看次数"), QStringLiteral("创建日期")}));
    ASSERT_EQ(bank.rows.size(), 2);
    EXPECT_EQ(bank.rows[0].icon, 3);
    // The view count and creation date are read from the database, not from the numbers passed in,
    // which are 0. The date is formatted as year, month and day with zero padding.
    EXPECT_EQ(bank.rows[0].columns, (QStringList{QStringLiteral("2"), QStringLiteral("2011年03月12日")}));
    EXPECT_EQ(bank.rows[1].columns, (QStringList{QStringLiteral("0"), QStringLiteral("不祥")}));
    // Listing a bank must not count a view: note 4 still has 2.
    EXPECT_EQ(clientValue(QStringLiteral("SELECT ViewTimes FROM Notes WHERE NoteId = 4")).toInt(), 2);
}

TEST_F(NotesModelTest, AnEmptyRootOrBankShowsItsMessageInsteadOfTheList)
{
    NotesModel model = modelFor(1, 1);
    ASSERT_TRUE(model.InitNotes());
    struct Case
    {
        const char* key;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"Root", "所有笔记", "没有笔记!"},
        {"DataJC01", "计算机基础知识", "模块[计算机基础知识]没有笔记！"},
    };
    for (const Case& c : cases) {
        // An empty row list gives no rows, and the message names the bank's text. For the root the
        // message is fixed.
        const NotesList list = model.FillListView(QString::fromUtf8(c.key), QString::fromUtf8(c.text), {});
        EXPECT_EQ(list.emptyText, QString::fromUtf8(c.message));
        EXPECT_TRUE(list.rows.isEmpty());
    }
}

} // namespace
