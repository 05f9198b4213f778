// The bank layout shared by the question readers: table codes, bank file names that must stay
// inside the bank folder, and question table names that must name a table of the file. Also
// the fixture of the question-bank tests.
#include "tests/records/QuestionBankTest.h"

#include "platform/com/VariantConversion.h"
#include "platform/dao/Database.h"
#include "records/DataAccess.h"
#include "records/QuestionBank.h"
#include "tests/support/DispatchCaller.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <sqlite3.h>

// The log is read as pairs of CRLF lines: a header, then "type message". The empty piece that
// split leaves after the last CRLF has no partner and is dropped by the i + 1 bound. For example,
// "H\r\n4 m\r\n" splits into three pieces and gives one entry.
QList<LogEntry> BankTest::logEntries() const
{
    const QStringList lines
        = QString::fromUtf8(libraryFile(QStringLiteral("Pevrolog.Log"))).split(QStringLiteral("\r\n"));
    QList<LogEntry> entries;
    const QString nameMark = QStringLiteral(" 函数名:[");
    for (qsizetype i = 0; i + 1 < lines.size(); i += 2) {
        LogEntry entry;
        const qsizetype at = lines[i].indexOf(nameMark);
        // A header without the procedure mark leaves the procedure empty; chopped(1) drops the
        // closing bracket.
        if (at >= 0)
            entry.procedure = lines[i].mid(at + nameMark.size()).chopped(1);
        // The type is the text before the first space and the message is the rest. A line with no
        // space gives left(-1), the whole line, whose toInt is 0 unless it is all digits.
        const qsizetype blank = lines[i + 1].indexOf(u' ');
        entry.type = lines[i + 1].left(blank).toInt();
        entry.message = lines[i + 1].mid(blank + 1);
        entries << entry;
    }
    return entries;
}

QString BankTest::copyBankFolder(const QString& name)
{
    const QString folder = temp.file(name);
    // mkpath also creates missing parents, as in "hostile/Bank". QFile::copy never overwrites, so
    // a name can be filled only once per temporary folder. Only plain files are copied, not
    // subfolders.
    QDir().mkpath(folder);
    const QDir bank(samples().bankPath);
    for (const QString& file : bank.entryList(QDir::Files))
        EXPECT_TRUE(QFile::copy(bank.filePath(file), folder + u'/' + file)) << file.toStdString();
    return folder;
}

QString BankTest::copyFile(const QString& from, const QString& name)
{
    // The same no-overwrite rule applies. The folder of `name` must already exist, which is why
    // callers create it first.
    const QString to = temp.file(name);
    EXPECT_TRUE(QFile::copy(from, to)) << to.toStdString();
    return to;
}

QStringList BankTest::folderFingerprint(const QString& folder)
{
    QStringList files;
    const QDir dir(folder);
    // Sorted by name and including hidden files, so a file left beside a database changes the list
    // even when no existing file changed.
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        QFile file(dir.filePath(name));
        file.open(QIODevice::ReadOnly);
        files << name + u' '
                     + QString::fromLatin1(
                         QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex());
    }
    return files;
}

void BankTest::runSql(const QString& path, const QString& sql)
{
    sqlite3* db = nullptr;
    // Opening read-write without the create flag makes a missing file fail the assertion instead
    // of leaving a new empty database. sqlite3_exec runs every statement of a semicolon-separated
    // text.
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message), SQLITE_OK)
        << (message ? message : "");
    sqlite3_free(message);
    sqlite3_close(db);
}

QString BankTest::selectText(const QString& path, const QString& sql)
{
    sqlite3* db = nullptr;
    QString result = QStringLiteral("<none>");
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr) == SQLITE_OK
            && sqlite3_step(stmt) == SQLITE_ROW)
            result = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return result;
}

bool BankTest::callWithText(IDispatch* object, const QString& method, QString& text)
{
    // The text goes in as a BSTR passed by reference, so the member may replace it; whatever BSTR
    // is left there afterwards is read back and freed here.
    BSTR value = toBstr(text);
    DispatchCaller host(object);
    const HRESULT hr = host.call(method, DISPATCH_METHOD, {byRef(VT_BSTR, &value)});
    EXPECT_EQ(hr, S_OK) << method.toStdString();
    text = fromBstr(value);
    SysFreeString(value);
    // Any result that is not a VT_BOOL true counts as false, including a missing or non-Boolean
    // result.
    return host.result().vt == VT_BOOL && host.result().boolVal == VARIANT_TRUE;
}

QByteArray BankTest::callWithBytes(IDispatch* object, const QString& method, const QByteArray& bytes)
{
    // The bytes become a one-dimensional SAFEARRAY of VT_UI1. Its pointer is passed by reference,
    // so the member can swap in another array.
    VARIANT array = {};
    EXPECT_EQ(toComVariant(QVariant(bytes), &array), S_OK);
    SAFEARRAY* value = array.parray;
    DispatchCaller host(object);
    EXPECT_EQ(host.call(method, DISPATCH_METHOD, {byRef(VT_ARRAY | VT_UI1, &value)}), S_OK) << method.toStdString();
    // A member that leaves no array gives an empty result. Otherwise the element count of the
    // single dimension is copied and the array destroyed.
    if (!value)
        return QByteArray();
    const QByteArray result(static_cast<const char*>(value->pvData), qsizetype(value->rgsabound[0].cElements));
    SafeArrayDestroy(value);
    return result;
}

// A plain fixture, run once rather than per variant, for the static QuestionBank helpers.
class QuestionBankLayout : public BankTest
{};

TEST_F(QuestionBankLayout, TableCodeIsTheThirdAndFourthCharacter)
{
    struct Case
    {
        QString recNo, code;
    };
    // The code is characters 2 and 3, counted from zero, whatever they are: "ab12cd" gives "12". A
    // shorter number gives what is left, so "110" gives "0" and two or fewer characters give "".
    const Case cases[] = {
        {"1101001", "01"}, {"2106003", "06"}, {"1105", "05"}, {"ab12cd", "12"},
        {"110", "0"},      {"11", ""},        {"1", ""},      {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QuestionBank::tableCode(c.recNo), c.code) << c.recNo.toStdString();
}

TEST_F(QuestionBankLayout, BankFileNamesStayInsideTheBankFolder)
{
    struct Case
    {
        QString name;
        bool plain;
    };
    // Refused: a separator of either kind, "..", a rooted or drive path, and the empty name. A
    // leading dot, spaces and non-ASCII letters still make a plain name.
    const Case cases[] = {
        {"JC01.mdb", true},
        {"题库 一.mdb", true},
        {".JC01.mdb", true},
        {"../Client.mdb", false},
        {"..\\Client.mdb", false},
        {"..", false},
        {"sub/JC01.mdb", false},
        {"/etc/passwd", false},
        {"C:\\Banks\\JC01.mdb", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QuestionBank::isPlainFileName(c.name), c.plain) << c.name.toStdString();
}

TEST_F(QuestionBankLayout, BankFileNameReadsTheIndexAndRefusesPaths)
{
    const QString folder = copyBankFolder("bank");
    const QString index = QuestionBank::indexPath(folder);
    // Three extra index rows: a name that climbs out of the folder, a Null name, and an absolute
    // path into the real bank folder. The last must give "" even though it names a file that
    // exists.
    runSql(index, "INSERT INTO Tbl_Subject VALUES ('UP01', '../Client.mdb', 'x'), ('NU01', NULL, 'y'),"
                  " ('AB01', '"
                      + samples().bankPath + "/JC01.mdb', 'z')");
    struct Case
    {
        QString code, name;
    };
    // Codes match without regard to case, so "jc01" finds JC01.mdb. Unknown and empty codes give
    // "", and a code carrying quotes finds nothing rather than every row.
    const Case cases[] = {
        {"JC01", "JC01.mdb"},
        {"jc01", "JC01.mdb"},
        {"CZ01", "CZ01.mdb"},
        {"XX01", ""},
        {"UP01", ""},
        {"NU01", ""},
        {"AB01", ""},
        {"", ""},
        {"JC01' OR '1'='1", ""},
    };
    auto database = openReadOnlyDatabase(index);
    for (const Case& c : cases)
        EXPECT_EQ(QuestionBank::bankFileName(*database, c.code), c.name) << c.code.toStdString();
    // The same folder with or without its trailing separator names one index.
    EXPECT_EQ(QuestionBank::indexPath(folder + u'/'), index);
}

TEST_F(QuestionBankLayout, QuestionTableNameRefusesOnlyNamesThatCannotBeBracketed)
{
    const QString bank = copyFile(samples().bankPath + "/JC01.mdb", "JC01.mdb");
    // Table x serves as a witness. The rows store table names with a statement after a ';', a ']'
    // or a '"', one naming no table, a Null, and a name in small letters.
    runSql(bank, "CREATE TABLE x (a TEXT); INSERT INTO x VALUES ('kept');"
                 "INSERT INTO Tbl_Information VALUES ('11', 'TBL_CHOICE; DROP TABLE x'),"
                 " ('12', 'TBL_CHOICE]; DROP TABLE x; --'), ('13', 'TBL_CHOICE\"; DROP TABLE x; --'),"
                 " ('14', 'NO_SUCH_TABLE'), ('15', NULL), ('16', 'tbl_choice');");
    struct Case
    {
        QString code, table;
    };
    // Only the ']' name, an unknown code, a Null and the empty code give "". The other names come
    // back unchanged, and the two checks after Close show that reading them dropped or changed
    // nothing.
    const Case cases[] = {
        {"01", "TBL_CHOICE"},
        {"08", "tbl_fill"},
        {"09", "TBL_OTHER"},
        {"16", "tbl_choice"},
        // Names of no table come back as they stand: the question's statement fails on them.
        {"11", "TBL_CHOICE; DROP TABLE x"},
        {"13", "TBL_CHOICE\"; DROP TABLE x; --"},
        {"14", "NO_SUCH_TABLE"},
        {"12", ""},
        {"15", ""},
        {"07", ""},
        {"", ""},
    };
    auto database = openReadOnlyDatabase(bank);
    for (const Case& c : cases)
        EXPECT_EQ(QuestionBank::questionTableName(*database, c.code), c.table) << c.code.toStdString();
    // Closed before the file is read directly below.
    database->Close();
    EXPECT_EQ(selectText(bank, "SELECT a FROM x"), "kept");
    EXPECT_EQ(selectText(bank, "SELECT count(*) FROM TBL_CHOICE"), "3");
}
