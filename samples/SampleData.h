// Builds the sample databases in a folder from the SQL files of samples/sql (compiled in as Qt
// resources): tests, the demo host and the benchmarks each build a fresh set of their own.
//
// Layout of a built folder <root> (the paths are also returned in SampleData::Paths); the client
// folder, the picture folder and the archive folder lie where records/ClientFolder.h places them:
//   <client folder>/Client.mdb  client database; ClientPath is the client folder
//   <picture folder>/knowdot.png  knowledge-point picture; the client database is found from it
//   <archive folder>            the paper archive folder, found from ClientPath (not created)
//   <root>/Bank/Total.mdb       bank index (standalone edition); DataMdbPath is <root>/Bank
//   <root>/Bank/JC01.mdb        bank JC01 "计算机基础知识": written questions of every kind
//   <root>/Bank/CZ01.mdb        bank CZ01 "上机操作": operation questions and one choice question
//   <root>/BankKZ/total.mdb     the KZ set's index (lower-case name): JC01 -> JC01KZ.mdb
//   <root>/BankKZ/JC01KZ.mdb    the KZ set's analyses (tbl_public) of 1101002 and 1102001
//   <root>/LocalPaper.mdb       local paper database (networked edition)
//
// Client.mdb:
//   Tbl_SetUser: 1 张三 (考号 2011010001), 2 李四 (2011010002).
//   Tbl_SubjectBrief: 1 一级计算机基础及MS Office应用, 3 二级Visual Basic语言程序设计,
//     5 二级C语言程序设计 (its StudentKnow is Null).
//   Tbl_QuestionType: for each of the subjects "1", "3", "5" the types 1 单选题, 11 多选题,
//     26 填空题, 27 是非题, 28 论述题 (C_Startexe Null); operation types 41 Windows操作 and
//     42 文字处理 (subject "1"), 43 程序调试 ("3"), 44 程序设计 ("5", C_Startexe Null).
//   TrainInfo, TrainID 1..12 (user, subject, kind):
//     1, 2 user 1 subject 1 written; 3 user 1 subject 1 operation; 4 user 1 subject 1 both
//     (AnswerScore 88.5, started 2011-04-01 08:03:07); 5 user 1 subject 3 operation;
//     6 user 1 subject 5 operation; 7, 8 user 2 subject 1 written; 9 user 2 subject 3 written;
//     10 user 2 subject 5 operation; 11 user 2 subject 1, not handed in and without results;
//     12 user 1 subject 1, not handed in (EndDate, UseTime, Score Null), results not yet marked.
//     Practice 1 runs 09:00:00 to 09:30:15 (UseTime 1815). AnswerScore is Null but for 4.
//   TrainResult: 50 rows. Written practices answer JC01 1101001, 1101002 (single choice),
//     1102001 (multiple), 1103001 (true/false), 1104002 (fill-in), 1105001 (essay) as QuestionNo
//     1..6 (practices 4, 9, 12 only the first four); their ErrInfo is empty text. Operation
//     rows use CZ01 2106001..2106003 with RTF ErrInfo, an XML ErrInfoXml and Distin 1..3; in
//     practices 5 and 6 QuestionNo and Distin run in different orders. Practice 9 also has a
//     type-41 row, which the result join (subject 3) does not list. Null: Difficult of practice
//     1 question 2, Distin of practice 10 question 2, StudentAnswer of practice 12.
//   Notes, NoteId 1..8: 1-3 and 6 in JC01, 4, 5 in CZ01 by user 1 (subject 1); 7 (JC01) and
//     8 (CZ01, subject 5, Null CreateDate and Content) by user 2. Note 2's name has 45
//     characters; notes 3 and 7 are shared; note 6 (JC01 1101002) is a KZ note.
//   knowcount: ids 1..5.
// Bank files (standalone): Tbl_Information maps 01 TBL_CHOICE, 02 TBL_CHOICES, 03 TBL_YESNO,
//   04 TBL_FILL, 05 TBL_DISSERTATION, 06 TBL_OPERATION, 08 tbl_fill (small letters, the same
//   table) and 09 TBL_OTHER (a name the library does not know).
//   JC01: 1101001..1101003 (single choice, answers 1, 2, 4; 1101003 holds "[%user%]"),
//     1102001, 1102002 (multiple, 11 and 3), 1103001 True, 1103002 False, 1104001, 1104002
//     ("运算器#ALU@控制器"), 1108001 (in TBL_FILL, reached through 08), 1105001 (essay),
//     1109001 (TBL_OTHER). Options A-D of every choice question, stored out of key order.
//     tbl_public: 1101001, 1101002, 1102001, 1103001, 1104001, and 1105001 with a Null analysis.
//   CZ01: 2101001 (single choice, answer 2, options A-D); operations 2106001 (both documents),
//     2106002 (O_RudeCont Null), 2106003; tbl_public: 2106001.
//   Texts are RTF: some with GBK bytes (\ansicpg936, \'hh), some with \uN.
//   Total.mdb lists JC01, CZ01 and QS01, whose file QS01.mdb does not exist; tbl_totalinfo
//   lists JC01 and CZ01.
// LocalPaper.mdb: Tbl_Subject JC01 and CZ01 (subject 1), JC03 (subject 3). 1101001 exists in
//   JC01 (subject 1) and JC03 (subject 3, answer 8, options A, C, D) with different texts;
//   JC01 also holds 1101002, 1102001, 1103001, 1104001, 1105001; CZ01 2101001, 2106001, 2106002.
#pragma once

#include <QString>
#include <QStringList>

class SampleData
{
public:
    struct Paths
    {
        QString root;
        QString clientPath; // folder of Client.mdb
        QString clientMdb;
        QString picture;  // knowledge-point picture
        QString bankPath; // bank folder (Total.mdb and the bank files)
        QString totalMdb;
        QString kzPath; // the KZ set's folder: bankPath + "KZ"
        QString localPaperMdb;
        QString paperArchive; // the installation's paper archive folder (not created)
    };

    // Builds the whole set in `folder` (created when missing); existing files are replaced.
    // Failures throw std::runtime_error.
    static Paths build(const QString& folder);

    // The same set, except that Client.mdb holds `practices` practices with `resultsPerPractice`
    // results each and `notes` notes, generated in place of the sample practices and notes.
    static Paths buildLarge(const QString& folder, int practices, int resultsPerPractice, int notes);

    // The paths of a set built in `folder`, without building anything.
    static Paths layout(const QString& folder);
    // The client database in the client folder `clientPath`, under the name the library looks for.
    static QString clientMdbIn(const QString& clientPath);
    // Copies the client database of `paths` alone into the client folder `clientPath` (created when
    // missing; a file already there is replaced) and returns the copy's path.
    static QString copyClientMdb(const Paths& paths, const QString& clientPath);

    // Creates a new database file at `path` from SQL files of samples/sql, run in order.
    static void createDatabase(const QString& path, const QStringList& sqlFiles);
    // The text of one SQL file ("client-schema.sql", ...).
    static QString sqlText(const QString& name);
};
