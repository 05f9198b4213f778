// The fixture of the database layer's tests: a fresh set of sample databases in a temporary
// folder, and helpers that read whole results as rows of QVariants.
#pragma once

#include "platform/com/ApartmentLock.h"
#include "platform/com/ComError.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Database.h"
#include "platform/dao/Field.h"
#include "platform/dao/Fields.h"
#include "platform/dao/Recordset.h"
#include "samples/SampleData.h"
#include "tests/support/TempFolder.h"

#include <QCryptographicHash>
#include <QFile>
#include <QVariant>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <vector>

using Row = std::vector<QVariant>;
using Rows = std::vector<Row>;

inline QVariant null()
{
    return QVariant::fromValue(nullptr);
}

// Every row of `rs` from its current row on, every field by position.
inline Rows readAll(Recordset& rs)
{
    Rows rows;
    const int count = rs.Fields().Count();
    for (; !rs.isEOF(); rs.MoveNext()) {
        Row row;
        for (int i = 0; i < count; ++i)
            row.push_back(rs.Fields(i).Value());
        rows.push_back(row);
    }
    return rows;
}

// Where `rs` stands: "empty", "BOF", "EOF", or on a row what `row` gives.
template<typename Row>
QString where(Recordset& rs, Row&& row)
{
    if (rs.isBOF() && rs.isEOF())
        return QStringLiteral("empty");
    if (rs.isBOF())
        return QStringLiteral("BOF");
    if (rs.isEOF())
        return QStringLiteral("EOF");
    return row();
}

// The error number a call raises, 0 when it raises none.
template<typename F>
int errorOf(F&& call)
{
    try {
        call();
    } catch (const ComError& e) {
        return e.number();
    }
    return 0;
}

// A hash of a file's bytes: equal hashes mean the file was not written.
inline QByteArray fileHash(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Ends a library call as the automation boundary ends it: the outermost hold of its lock ends.
inline void endCall()
{
    ApartmentLock call;
}

// A second connection to a file, as another process would hold it.
class OtherConnection
{
public:
    explicit OtherConnection(const QString& path) { sqlite3_open(QFile::encodeName(path).constData(), &mDb); }
    ~OtherConnection() { sqlite3_close(mDb); }
    int exec(const char* sql) { return sqlite3_exec(mDb, sql, nullptr, nullptr, nullptr); }

private:
    sqlite3* mDb = nullptr;
};

class DaoTest : public TempFolderTest
{
protected:
    // The end of a call registered as the library registers it at start-up.
    static void SetUpTestSuite() { ApartmentLock::setEndOfCallHook(&DBEngine::endOfCall); }
    void SetUp() override { paths = SampleData::build(temp.path()); }

    std::shared_ptr<Database> client() { return DBEngine::instance().OpenDatabase(paths.clientMdb); }
    Rows query(Database& db, const QString& sql, const QVariantList& parameters = {})
    {
        auto rs = db.OpenRecordset(sql, parameters);
        return readAll(*rs);
    }

    SampleData::Paths paths;
};
