// UITrain as a host drives it in process: the properties it copies, the trace of a display,
// the requests relayed to an event sink while ShowUI runs (the reduced build's two-argument
// event included), a loading failure, and a host that re-enters ShowUI from its handler.
#include "practice_log/UITrain.h"
#include "controls/xpbn.h"
#include "platform/ui/ListView.h"
#include "platform/ui/ScriptedMsgBox.h"
#include "practice_log/FrmTrain.h"
#include "records/DataAccess.h"
#include "records/KaoShiPath.h"
#include "tests/practice_log/PracticeLogTest.h"
#include "tests/support/EventSink.h"

#include <QApplication>
#include <QTest>

namespace {

// Runs every test once per build variant. SetUp points UITrain at the sample client for user 1 and
// subject 1 and connects the sink before any ShowUI, so events raised during a display are
// recorded.
class UITrainTest : public PracticeLogVariantTest
{
protected:
    void SetUp() override
    {
        PracticeLogVariantTest::SetUp();
        ui->setClientPath(samples().clientPath);
        ui->setUserId(1);
        ui->setSubjectCode(1);
        // A cookie of 0 means the connection failed, and no event could be counted.
        ASSERT_NE(sink.adviseOn(ui->asDispatch()), 0u);
    }

    // While ShowUI runs: selects `key` and presses `button` of the window it shows (or closes
    // it with its close box when `button` is empty).
    void pressWhenShown(const QString& key, const QString& button)
    {
        // The lambda captures by value because it runs later, inside ShowUI, after this function
        // has returned.
        whenModalShown([=](QWidget* modal) {
            auto* window = qobject_cast<FrmTrain*>(modal);
            ASSERT_TRUE(window);
            if (button.isEmpty()) {
                window->close();
                return;
            }
            // The list's items are numbered from 1 to itemCount; every item whose key matches is
            // selected before the button is clicked at its centre.
            for (int i = 1; i <= window->LvTrainInfo->itemCount(); ++i)
                if (window->LvTrainInfo->item(i)->Key() == key)
                    window->LvTrainInfo->item(i)->setSelected(true);
            QWidget* target = window->findChild<QWidget*>(button);
            ASSERT_TRUE(target);
            QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(target->width() / 2, target->height() / 2));
        });
    }

    ComPtr<UITrain> ui = ComPtr<UITrain>::make();
    EventSink sink;
    ScriptedMsgBox boxes;
};
INSTANTIATE_FOR_EVERY_VARIANT(UITrainTest);

TEST_P(UITrainTest, ADisplayClosedByItsCloseBoxTracesItsStepsAndRaisesNothing)
{
    ui->setKaoShiPath(QStringLiteral("/exam/"));
    // The global is preset so the test can tell whether ShowUI wrote it, and cleared at the end so
    // later tests do not see it.
    g_strKaoShiPath = QStringLiteral("before");
    pressWhenShown({}, {});
    ui->ShowUI();
    EXPECT_TRUE(sink.events.isEmpty());
    EXPECT_EQ(ui->shownWindow(), nullptr);
    // Builds with a trace log record this fixed sequence of steps for a display that is only
    // opened and closed.
    if (GetParam().hasTraceLog)
        EXPECT_EQ(traceSteps(), (QList<int>{1, 2, 3, 4, 5, 6, 8, 9, 22, 33, 44, 55, 66, 77, 88, 10}));
    else
        EXPECT_TRUE(traceSteps().isEmpty());
    // Only a build with the exam-folder setting passes it on.
    EXPECT_EQ(g_strKaoShiPath, GetParam().hasKaoShiPath ? QStringLiteral("/exam/") : QStringLiteral("before"));
    g_strKaoShiPath.clear();
}

TEST_P(UITrainTest, RequestsReachTheHostWhileShowUIRuns)
{
    struct Case
    {
        const char* key;
        const char* button;
        ReceivedEvent event;
        bool skinnedOnly;
    };
    const Case cases[] = {
        {"NOTE2", "BtnReDo", {1, {2, true, false}}, true},
        {"NOTE3", "BtnReDoWr", {2, {3, false}}, true},
        {"NOTE12", "BtnReDoWr", {1, {12, true, true}}, true},
        {"NOTE4", "BtnDoMarkQuestion", {3, {4, false}}, true},
        // The reduced build's one event: the number and the written flag.
        {"NOTE2", "BtnReDo", {1, {2, true}}, false},
    };
    for (const Case& c : cases) {
        // Cases not meant for the current build are skipped. Each remaining case runs a full
        // ShowUI on the same UITrain, with the recorded events cleared first.
        if (c.skinnedOnly != GetParam().hasSkinnedControls)
            continue;
        SCOPED_TRACE(c.button);
        sink.events.clear();
        bool duringShowUI = false;
        // The handler records whether the window still existed when the event arrived, showing
        // that the event is raised before ShowUI returns.
        sink.onEvent = [&](const ReceivedEvent&) { duringShowUI = ui->shownWindow() != nullptr; };
        pressWhenShown(QString::fromLatin1(c.key), QString::fromLatin1(c.button));
        ui->ShowUI();
        EXPECT_EQ(sink.events, QList<ReceivedEvent>{c.event});
        EXPECT_TRUE(duringShowUI);
        EXPECT_EQ(ui->shownWindow(), nullptr);
    }
}

TEST_P(UITrainTest, TheMarkRequestIsTracedAroundTheHostsHandler)
{
    if (!GetParam().hasTraceLog)
        GTEST_SKIP() << "the reduced build has no mark command";
    pressWhenShown(QStringLiteral("NOTE3"), QStringLiteral("BtnDoMarkQuestion"));
    ui->ShowUI();
    // Only the steps after step 88 are compared, so the steps of opening the display do not matter
    // here.
    EXPECT_EQ(traceSteps().mid(traceSteps().indexOf(88) + 1), (QList<int>{91, 93, 94, 92, 10}));
}

TEST_P(UITrainTest, AMissingClientDatabaseFailsShowUIAndLeavesNoWindow)
{
    ui->setClientPath(temp.file(QStringLiteral("nowhere")));
    // Loading fails before a window is shown, leaving no window, no open modal widget and no
    // event.
    EXPECT_EQ(errorOf([&] { ui->ShowUI(); }), pathErrorNumber);
    EXPECT_EQ(ui->shownWindow(), nullptr);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(sink.events.isEmpty());
}

TEST_P(UITrainTest, AHostThatShowsAgainFromItsHandlerLeavesTheOuterDisplayIntact)
{
    FrmTrain* outer = nullptr;
    FrmTrain* duringInner = nullptr;
    FrmTrain* afterInner = nullptr;
    // The guard lets only the first event re-enter ShowUI. The inner display must get a window of
    // its own, and once it closes, shownWindow must again be the outer window until the outer
    // ShowUI ends.
    sink.onEvent = [&](const ReceivedEvent&) {
        if (outer)
            return;
        outer = ui->shownWindow();
        whenModalShown([&](QWidget* modal) {
            duringInner = ui->shownWindow();
            modal->close();
        });
        ui->ShowUI();
        afterInner = ui->shownWindow();
    };
    pressWhenShown(QStringLiteral("NOTE2"), QStringLiteral("BtnReDo"));
    ui->ShowUI();
    ASSERT_TRUE(outer);
    EXPECT_NE(duringInner, outer);
    EXPECT_NE(duringInner, nullptr);
    EXPECT_EQ(afterInner, outer);
    EXPECT_EQ(ui->shownWindow(), nullptr);
}

} // namespace
