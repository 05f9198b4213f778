// TrainInfo.ShowDlg's window.
#include "practice_log/FrmTrainInstance.h"

#include "platform/ui/WindowApplication.h"
#include "practice_log/FrmTrain.h"
#include "records/ShowDlgHook.h"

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
    FrmTrain window;
    window.settings() = properties();
    window.Form_Load();
    centreOnScreen(window);
    execModal(window);
}
