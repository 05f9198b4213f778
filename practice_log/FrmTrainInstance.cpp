// TrainInfo.ShowDlg's window.
#include "practice_log/FrmTrainInstance.h"

#include "platform/ui/WindowApplication.h"
#include "platform/vb/FreedMemory.h"
#include "practice_log/FrmTrain.h"
#include "records/ShowDlgHook.h"

#include <QScopeGuard>

void FrmTrainInstance::install()
{
    setShowDlgHook(&FrmTrainInstance::show);
}

PracticeLogSettings& FrmTrainInstance::properties()
{
    static PracticeLogSettings values;
    return values;
}

void FrmTrainInstance::show()
{
    checkWindowThread();
    ensureWindowApplication();
    const auto giveBack = qScopeGuard([] { releaseFreedMemory(); });
    FrmTrain window;
    window.settings() = properties();
    window.Form_Load();
    centreOnScreen(window);
    execModal(window);
}
