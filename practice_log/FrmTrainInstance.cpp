// TrainInfo.ShowDlg's window.
#include "practice_log/FrmTrainInstance.h"

#include "platform/ui/WindowApplication.h"
#include "practice_log/FrmTrain.h"
#include "records/ShowDlgHook.h"

void FrmTrainInstance::install()
{
    setShowDlgHook(&FrmTrainInstance::show);
}

PracticeLogModel& FrmTrainInstance::properties()
{
    static PracticeLogModel values;
    return values;
}

void FrmTrainInstance::show()
{
    checkWindowThread();
    ensureWindowApplication();
    const PracticeLogModel& values = properties();
    FrmTrain window;
    window.setIsNet(values.IsNet);
    window.setDataMdbPath(values.DataMdbPath);
    window.setLocalPaperMdbPath(values.LocalPaperMdbPath);
    window.setUserId(values.UserId);
    window.setSubjectCode(values.SubjectCode);
    window.setClientPath(values.ClientPath);
    window.Form_Load();
    centreOnScreen(window);
    execModal(window);
}
