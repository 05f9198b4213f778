// A second host process for the tests of a shared client database: creates TrainInfo and
// TrainResult through the class registry, as a host does, and records practices with their
// results.
//   test_practice_writer CLIENTPATH PRACTICES USERID [hold|list]
// Prints the number of each practice it recorded, one a line, then "longest N": the longest
// single call in milliseconds. Exits 1 at the first call that fails. With "hold" it then prints
// "holding" and keeps its objects, and so the client database, open until its input ends, as a
// host does between a candidate's practices; each line it reads meanwhile records one more
// practice, whose number it prints; a line "count" instead prints "count N", the practices it
// reads through TrainInfo.GetRecordset. A line "die FILE K N" first arms a crash point (see
// CrashPoint): the writer is killed just before the N-th write into FILE ("file" or "journal")
// within the K-th transaction of that practice. "list" also opens the practice list
// (TrainInfo.GetRecordset) before its first practice, reads its first row and keeps it open to
// the end.
#include "platform/com/LateBinding.h"
#include "platform/com/runtime/ComHost.h"
#include "records/ClientFolder.h"
#include "tests/server/writer/CrashPoint.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QTextStream>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

namespace {

constexpr int resultsPerPractice = 3;

DispatchPtr create(const char* progId)
{
    DispatchPtr object;
    CreateObject(QString::fromLatin1(progId), object);
    return object;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream out(stdout);
    QTextStream err(stderr);
    const bool list = args.size() == 5 && args[4] == u"list";
    const bool hold = list || (args.size() == 5 && args[4] == u"hold");
    if (args.size() != 4 && !hold) {
        err << "usage: test_practice_writer CLIENTPATH PRACTICES USERID [hold|list]\n";
        return 2;
    }
    const QString clientPath = args[1];
    const int practices = args[2].toInt();
    const int userId = args[3].toInt();
    try {
        DispatchPtr practice = create("Pevrolog.TrainInfo");
        DispatchPtr results = create("Pevrolog.TrainResult");
        if (!practice || !results) {
            err << "the classes are not registered\n";
            return 1;
        }
        setProperty(practice.get(), QStringLiteral("ClientPath"), clientPath);
        setProperty(results.get(), QStringLiteral("ClientPath"), clientPath);
        if (!callMethod(practice.get(), QStringLiteral("Init"), {QString()}).toBool()) {
            err << "Init failed\n";
            return 1;
        }
        DispatchPtr heldList;
        if (list) {
            heldList = callMethod(practice.get(), QStringLiteral("GetRecordset"), {QString()}).value<DispatchPtr>();
            if (!heldList || getProperty(heldList.get(), QStringLiteral("EOF")).toBool()) {
                err << "GetRecordset gave no list\n";
                return 1;
            }
            callMethod(heldList.get(), QStringLiteral("Fields"), {0});
        }
        qint64 longest = 0;
        auto timed = [&](auto&& call) {
            QElapsedTimer timer;
            timer.start();
            const QVariant result = call();
            longest = std::max(longest, timer.elapsed());
            return result;
        };
        const QDateTime start(QDate(2012, 1, 1), QTime(8, 0));
        // Records one practice with its results; false at the first call that fails.
        auto record = [&](int i) {
            const int id = timed([&] {
                               return callMethod(practice.get(), QStringLiteral("AddNewTrain"),
                                                 {start.addSecs(i), userId, resultsPerPractice, 0, 1});
                           }).toInt();
            if (id <= 0) {
                err << "AddNewTrain failed\n";
                return false;
            }
            for (int q = 1; q <= resultsPerPractice; ++q) {
                const QVariantList question = {id,
                                               1,
                                               QStringLiteral("JC01"),
                                               QStringLiteral("110100%1").arg(q),
                                               2.0f,
                                               float(q % 2) * 2.0f,
                                               QStringLiteral("1"),
                                               QStringLiteral("1"),
                                               QString(),
                                               1,
                                               2,
                                               q};
                if (!timed([&] { return callMethod(results.get(), QStringLiteral("Add"), question); }).toBool()) {
                    err << "TrainResult.Add failed for practice " << id << "\n";
                    return false;
                }
            }
            // Printed only once the practice and all its results are recorded.
            out << id << Qt::endl;
            return true;
        };
        int recorded = 0;
        for (; recorded < practices; ++recorded) {
            if (!record(recorded))
                return 1;
        }
        out << "longest " << longest << "\n";
        if (hold) {
            out << "holding" << Qt::endl;
            for (std::string line; std::getline(std::cin, line);) {
                if (line == "count") {
                    const DispatchPtr counted = callMethod(practice.get(), QStringLiteral("GetRecordset"),
                                                           {QStringLiteral("Select Count(*) As N From TrainInfo")})
                                                    .value<DispatchPtr>();
                    const DispatchPtr field
                        = counted ? callMethod(counted.get(), QStringLiteral("Fields"), {0}).value<DispatchPtr>()
                                  : DispatchPtr();
                    out << "count " << (field ? getProperty(field.get(), QStringLiteral("Value")).toInt() : -1)
                        << Qt::endl;
                    continue;
                }
                std::istringstream command(line);
                std::string word, file;
                int transaction = 0, write = 0;
                const std::string database = "/" + ClientFolder::databaseName().toStdString();
                if (command >> word >> file >> transaction >> write && word == "die")
                    CrashPoint::arm(file == "journal" ? database + "-journal" : database, transaction, write);
                if (!record(recorded++))
                    return 1;
            }
        }
    } catch (const std::exception& e) {
        err << e.what() << "\n";
        return 1;
    }
    return 0;
}
