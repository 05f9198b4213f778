// The library's single practice-log window that TrainInfo.ShowDlg shows. Its properties live
// here between showings (nothing sets them from the host, so they start empty); each showing
// builds a fresh window from them, loads it and shows it modally.
#pragma once

#include "practice_log/PracticeLogModel.h"

class FrmTrainInstance
{
public:
    // Registers show() as TrainInfo.ShowDlg's window (called once when the library starts).
    static void install();
    // Shows the window and returns when it closes; a loading error reaches the caller.
    static void show();
    // The properties the single window loads from.
    static PracticeLogSettings& properties();
};
