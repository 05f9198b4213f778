// TrainInfo.ShowDlg shows the library's single practice-log window: built afresh from the kept
// properties at each showing, loaded before it is shown, and a loading error reaches the caller.
#include "practice_log/FrmTrainInstance.h"
#include "platform/ui/ListView.h"
#include "practice_log/FrmTrain.h"
#include "records/DataAccess.h"
#include "records/ShowDlgHook.h"
#include "records/TrainInfo.h"
#include "tests/practice_log/PracticeLogTest.h"

#include <QApplication>

namespace {

class FrmTrainInstanceTest : public PracticeLogTest
{
protected:
    void SetUp() override
    {
        PracticeLogTest::SetUp();
        FrmTrainInstance::install();
    }
    void TearDown() override
    {
        FrmTrainInstance::properties() = PracticeLogSettings();
        setShowDlgHook(nullptr);
        PracticeLogTest::TearDown();
    }
};

TEST_F(FrmTrainInstanceTest, ShowDlgShowsTheWindowFromItsKeptPropertiesUntilItIsClosed)
{
    FrmTrainInstance::properties().ClientPath = samples().clientPath;
    FrmTrainInstance::properties().UserId = 2;
    FrmTrainInstance::properties().SubjectCode = -1;
    auto info = ComPtr<TrainInfo>::make();
    for (int showing = 0; showing < 2; ++showing) {
        int listed = -1;
        whenModalShown([&](QWidget* modal) {
            auto* window = qobject_cast<FrmTrain*>(modal);
            listed = window ? window->LvTrainInfo->itemCount() : -2;
            modal->close();
        });
        info->ShowDlg();
        EXPECT_EQ(listed, 4) << showing;
    }
    EXPECT_EQ(traceSteps(), (QList<int>{22, 33, 44, 55, 66, 77, 88, 22, 33, 44, 55, 66, 77, 88}));
}

TEST_F(FrmTrainInstanceTest, ShowDlgFailsWithTheLoadingErrorAndShowsNothing)
{
    // Nothing sets the kept properties from a host: an empty folder has no "Client.mdb".
    auto info = ComPtr<TrainInfo>::make();
    EXPECT_EQ(errorOf([&] { info->ShowDlg(); }), pathErrorNumber);
    FrmTrainInstance::properties().ClientPath = temp.file(QStringLiteral("nowhere"));
    EXPECT_EQ(errorOf([&] { info->ShowDlg(); }), pathErrorNumber);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace
