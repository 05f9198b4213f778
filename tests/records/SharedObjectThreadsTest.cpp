// One TrainInfo shared by a host's threads: each thread adds practices through IDispatch at
// once with the others, and every number it gets back is the row it added.
#include "platform/com/ComError.h"
#include "platform/com/LateBinding.h"
#include "records/TrainInfo.h"
#include "tests/records/PracticeTest.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <thread>
#include <vector>

namespace {

constexpr int Threads = 8;
constexpr int PracticesPerThread = 25;

// What one thread asked for and what it was given.
struct Added
{
    int theoryNo = 0;
    int trainId = 0;
};

} // namespace

class SharedObjectThreads : public PracticeTest
{};
INSTANTIATE_TEST_SUITE_P(Variants, SharedObjectThreads, testing::Values(Build::v92()), variantName);

TEST_P(SharedObjectThreads, EveryThreadGetsTheNumberOfItsOwnPractice)
{
    const QString folder = clientCopy("shared");
    auto info = ComPtr<TrainInfo>::make();
    IDispatch* practice = info->asDispatch();
    setProperty(practice, "ClientPath", folder);
    ASSERT_EQ(callMethod(practice, "Init", {QString()}), QVariant(true));

    std::vector<std::vector<Added>> added(Threads);
    std::vector<QString> failures(Threads);
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t) {
        threads.emplace_back([&, t] {
            try {
                for (int i = 0; i < PracticesPerThread; ++i) {
                    // The theory number tells whose row a row is.
                    const int theoryNo = 1000 * (t + 1) + i;
                    const QDateTime start(QDate(2012, 3, 1 + t), QTime(8, i, 0));
                    const int id = callMethod(practice, "AddNewTrain", {start, 1, theoryNo, 0, 1}).toInt();
                    added[t].push_back({theoryNo, id});
                    // Reads in between, as a host that shows what it added does.
                    callMethod(practice, "GetTrainTimes");
                }
            } catch (const ComError& error) {
                failures[t] = error.description();
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();

    QHash<int, int> storedTheory;
    for (const QVariantList& row : storedRows(folder, "SELECT TrainID, TheoryNo FROM TrainInfo"))
        storedTheory.insert(row[0].toInt(), row[1].toInt());
    QSet<int> numbers;
    for (int t = 0; t < Threads; ++t) {
        EXPECT_TRUE(failures[t].isEmpty()) << failures[t].toStdString();
        for (const Added& a : added[t]) {
            EXPECT_FALSE(numbers.contains(a.trainId)) << a.trainId << " given twice";
            numbers.insert(a.trainId);
            EXPECT_EQ(storedTheory.value(a.trainId, -1), a.theoryNo) << "practice " << a.trainId;
        }
    }
    EXPECT_EQ(storedValue(folder, "SELECT Count(*) FROM TrainInfo WHERE TheoryNo >= 1000").toInt(),
              Threads * PracticesPerThread);
    EXPECT_FALSE(libraryFileExists("Pevrolog.Log")) << libraryFile("Pevrolog.Log").toStdString();
}
