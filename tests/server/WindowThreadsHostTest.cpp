// A host with a worker thread beside its window thread, through the built library: window
// members called on the worker are refused with the wrong-thread error and build no window;
// while the practice log waits for the candidate, workers record practices at once, and the
// host's event sink still calls back into the library from the window's handler.
#include "platform/com/ComError.h"
#include "platform/com/LateBinding.h"
#include "platform/com/runtime/ComHost.h"
#include "samples/SampleData.h"
#include "tests/server/LibraryExports.h"
#include "tests/support/CreateByProgId.h"
#include "tests/support/EventSink.h"
#include "tests/support/ModalWatch.h"
#include "tests/support/TempFolder.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHash>
#include <QTest>
#include <QTreeWidget>
#include <chrono>
#include <future>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <thread>
#include <vector>

namespace {

constexpr quint32 wrongThread = 0x8001010Eu;
// How long a worker may take before the test stops waiting for it: far beyond a sound run,
// and short of the test's own time limit when the worker is stuck behind an open window.
constexpr auto givenUp = std::chrono::seconds(20);

class WindowThreadsHost : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(callExport(PEVROLOG92_PATH, "DllRegisterServer"), S_OK);
        samples = SampleData::build(temp.file(QStringLiteral("data")));
    }

    // The practice log for candidate 1 in subject 1, ready for ShowUI.
    DispatchPtr practiceLog()
    {
        DispatchPtr ui = createByProgId("Pevrolog.UITrain");
        setProperty(ui.get(), QStringLiteral("ClientPath"), samples.clientPath);
        setProperty(ui.get(), QStringLiteral("DataMdbPath"), samples.bankPath);
        setProperty(ui.get(), QStringLiteral("LocalPaperMdbPath"), samples.localPaperMdb);
        setProperty(ui.get(), QStringLiteral("UserId"), 1);
        setProperty(ui.get(), QStringLiteral("SubjectCode"), 1);
        return ui;
    }

    // A TrainInfo opened on the sample client database, counting candidate 1's subject 1.
    DispatchPtr openPractice()
    {
        DispatchPtr practice = createByProgId("Pevrolog.TrainInfo");
        setProperty(practice.get(), QStringLiteral("ClientPath"), samples.clientPath);
        setProperty(practice.get(), QStringLiteral("UserId"), 1);
        setProperty(practice.get(), QStringLiteral("SubjectCode"), 1);
        EXPECT_TRUE(callMethod(practice.get(), QStringLiteral("Init"), {QString()}).toBool());
        return practice;
    }

    // TheoryNo of every stored practice, by TrainID.
    QHash<int, int> storedTheoryNumbers() const
    {
        QHash<int, int> theory;
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open_v2(QFile::encodeName(samples.clientMdb).constData(), &db, SQLITE_OPEN_READONLY, nullptr),
                  SQLITE_OK);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "SELECT TrainID, TheoryNo FROM TrainInfo", -1, &statement, nullptr);
        while (statement && sqlite3_step(statement) == SQLITE_ROW)
            theory.insert(sqlite3_column_int(statement, 0), sqlite3_column_int(statement, 1));
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return theory;
    }

    TempFolder temp;
    SampleData::Paths samples;
    ModalWatch modals;
};

// Records one practice of candidate 1 with one question's result through the host's objects.
int recordPractice(IDispatch* practice, IDispatch* results, int theoryNo)
{
    const QDateTime start(QDate(2013, 5, 2), QTime(9, 30));
    const int id = callMethod(practice, QStringLiteral("AddNewTrain"), {start, 1, theoryNo, 0, 1}).toInt();
    callMethod(results, QStringLiteral("Add"),
               {id, 1, QStringLiteral("JC01"), QStringLiteral("1101003"), 2.0f, 2.0f, QStringLiteral("4"), QString(),
                QString(), 1, 2, 1});
    return id;
}

// Selects the practice whose rate column shows `rate` in the open practice log and presses
// `button`, as the candidate does.
void pressOnPractice(QWidget* window, const QString& rate, const QString& button)
{
    auto* list = window->findChild<QTreeWidget*>(QStringLiteral("LvTrainInfo"));
    ASSERT_TRUE(list);
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        if (list->topLevelItem(i)->text(5) == rate)
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(list->topLevelItem(i)).center());
    }
    QWidget* target = window->findChild<QWidget*>(button);
    ASSERT_TRUE(target);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
}

struct WindowMember
{
    const char* progId;
    const char* member;
};

TEST_F(WindowThreadsHost, WindowMembersCalledOnAWorkerThreadAreRefusedAndBuildNoWindow)
{
    const WindowMember members[] = {
        {"Pevrolog.UITrain", "ShowUI"},
        {"Pevrolog.TrainInfo", "ShowDlg"},
        {"Pevrolog.UIManageNotes", "ShowDlg"},
        {"Pevrolog.KnowDot", "ShowForm"},
    };
    const int windowsBefore = int(QApplication::topLevelWidgets().size());
    for (const WindowMember& m : members) {
        DispatchPtr object = createByProgId(m.progId);
        if (std::string(m.progId) == "Pevrolog.KnowDot")
            setProperty(object.get(), QStringLiteral("Picname"), samples.picture);
        std::optional<ComError> refusal;
        QEventLoop hostLoop;
        // The worker calls while the host's thread runs its event loop.
        std::thread worker([&] {
            try {
                callMethod(object.get(), QString::fromLatin1(m.member));
            } catch (const ComError& error) {
                refusal = error;
            }
            QMetaObject::invokeMethod(
                &hostLoop, [&hostLoop] { hostLoop.quit(); }, Qt::QueuedConnection);
        });
        hostLoop.exec();
        worker.join();

        SCOPED_TRACE(std::string(m.progId) + "." + m.member);
        ASSERT_TRUE(refusal.has_value());
        EXPECT_EQ(quint32(refusal->hresult()), wrongThread);
        EXPECT_TRUE(refusal->description().contains(QStringLiteral("thread"))) << refusal->description().toStdString();
        EXPECT_EQ(int(QApplication::topLevelWidgets().size()), windowsBefore);
        if (std::string(m.progId) == "Pevrolog.KnowDot") {
            EXPECT_EQ(getProperty(object.get(), QStringLiteral("ErrMsg")).toString(), QString());
        }
    }
}

TEST_F(WindowThreadsHost, AWorkerRecordsAPracticeAtOnceWhileThePracticeLogIsOpenAndTheSinkSeesIt)
{
    DispatchPtr ui = practiceLog();
    DispatchPtr practice = openPractice();
    DispatchPtr results = createByProgId("Pevrolog.TrainResult");
    setProperty(results.get(), QStringLiteral("ClientPath"), samples.clientPath);
    const int practicesBefore = callMethod(practice.get(), QStringLiteral("GetTrainTimes")).toInt();

    // The host's handler of a re-do request reads the practice count back from the library.
    EventSink sink;
    ASSERT_NE(sink.adviseOn(ui.get()), 0u);
    int countInHandler = -1;
    sink.onEvent = [&](const ReceivedEvent&) {
        countInHandler = callMethod(practice.get(), QStringLiteral("GetTrainTimes")).toInt();
    };

    std::thread worker;
    std::promise<qint64> recorded;
    std::future<qint64> recordedMs = recorded.get_future();
    int recordedId = 0;
    bool workerDone = false;
    modals.whenShown([&](QWidget* window) {
        worker = std::thread([&] {
            QElapsedTimer timer;
            timer.start();
            recordedId = recordPractice(practice.get(), results.get(), 4711);
            recorded.set_value(timer.elapsed());
        });
        workerDone = recordedMs.wait_for(givenUp) == std::future_status::ready;
        if (workerDone)
            pressOnPractice(window, QStringLiteral("60.0"), QStringLiteral("BtnReDoWr"));
        if (window->isVisible())
            window->close();
    });
    callMethod(ui.get(), QStringLiteral("ShowUI"));
    worker.join();

    ASSERT_TRUE(workerDone) << "the worker waited for the window to close";
    EXPECT_LT(recordedMs.get(), 1000);
    EXPECT_EQ(storedTheoryNumbers().value(recordedId), 4711);
    EXPECT_EQ(sink.events, (QList<ReceivedEvent>{{2, {3, false}}}));
    EXPECT_EQ(countInHandler, practicesBefore + 1);
}

TEST_F(WindowThreadsHost, EightWorkersSharingOneTrainInfoGetTheirOwnRowsWhileThePracticeLogIsOpen)
{
    constexpr int workers = 8;
    constexpr int practicesEach = 10;
    DispatchPtr ui = practiceLog();
    DispatchPtr practice = openPractice();
    DispatchPtr results = createByProgId("Pevrolog.TrainResult");
    setProperty(results.get(), QStringLiteral("ClientPath"), samples.clientPath);

    // What each worker asked for (its theory numbers) and the practice numbers it got back.
    std::vector<std::vector<std::pair<int, int>>> added(workers);
    std::vector<std::thread> threads;
    std::vector<std::future<void>> finished;
    bool allDone = false;
    modals.whenShown([&](QWidget* window) {
        for (int w = 0; w < workers; ++w) {
            auto done = std::make_shared<std::promise<void>>();
            finished.push_back(done->get_future());
            threads.emplace_back([&, w, done] {
                for (int i = 0; i < practicesEach; ++i) {
                    const int theoryNo = 1000 * (w + 1) + i;
                    added[w].emplace_back(theoryNo, recordPractice(practice.get(), results.get(), theoryNo));
                }
                done->set_value();
            });
        }
        allDone = std::all_of(finished.begin(), finished.end(),
                              [](std::future<void>& f) { return f.wait_for(givenUp) == std::future_status::ready; });
        window->close();
    });
    callMethod(ui.get(), QStringLiteral("ShowUI"));
    for (std::thread& thread : threads)
        thread.join();

    ASSERT_TRUE(allDone) << "the workers waited for the window to close";
    const QHash<int, int> stored = storedTheoryNumbers();
    QSet<int> numbers;
    for (int w = 0; w < workers; ++w) {
        for (const auto& [theoryNo, id] : added[w]) {
            EXPECT_FALSE(numbers.contains(id)) << id << " given twice";
            numbers.insert(id);
            EXPECT_EQ(stored.value(id, -1), theoryNo) << "practice " << id;
        }
    }
    EXPECT_EQ(int(numbers.size()), workers * practicesEach);
}

} // namespace
