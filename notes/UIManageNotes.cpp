// UIManageNotes: the notes entry.
#include "notes/UIManageNotes.h"

#include "notes/FrmNotes.h"
#include "platform/ui/WindowApplication.h"
#include "platform/vb/FreedMemory.h"
#include "records/Build.h"
#include "records/KaoShiPath.h"

#include <QScopeGuard>

namespace {
// Decides whether the dispatch table exposes the KaoShiPath property.
bool hasKaoShiPath()
{
    return build().hasKaoShiPath;
}
} // namespace

UIManageNotes::UIManageNotes()
{
    // These -1 values mean every user and every subject in NotesSettings, and they replace the
    // members' zero defaults.
    setUserId(-1);
    setSubjectCode(-1);
    setIsNet(false);
}

DispatchTable& UIManageNotes::table()
{
    // The table is built once, on first use, and shared by every instance. Its KaoShiPath entry
    // exists only when hasKaoShiPath holds.
    static DispatchTable table(
        u"Pevrolog.UIManageNotes",
        {
            disp::property("DataMdbPath", &UIManageNotes::DataMdbPath, &UIManageNotes::setDataMdbPath),
            disp::property("ClientPath", &UIManageNotes::ClientPath, &UIManageNotes::setClientPath),
            disp::property("TotalPath", &UIManageNotes::TotalPath, &UIManageNotes::setTotalPath),
            disp::property("LocalPaperPath", &UIManageNotes::LocalPaperPath, &UIManageNotes::setLocalPaperPath),
            disp::property("IsNet", &UIManageNotes::IsNet, &UIManageNotes::setIsNet),
            disp::property("SubjectCode", &UIManageNotes::SubjectCode, &UIManageNotes::setSubjectCode),
            disp::property("UserId", &UIManageNotes::UserId, &UIManageNotes::setUserId),
            disp::method("ShowDlg", &UIManageNotes::ShowDlg),
            disp::property("KaoShiPath", &UIManageNotes::KaoShiPath, &UIManageNotes::setKaoShiPath).when(hasKaoShiPath),
        });
    return table;
}

void UIManageNotes::ShowDlg()
{
    checkWindowThread();
    // The value stays after the window closes, and replaces whatever the practice log set.
    if (build().hasKaoShiPath)
        g_strKaoShiPath = mKaoShiPath;
    ensureWindowApplication();
    // The guard is declared before the window, so on any exit, including one raised by Form_Load,
    // the window is destroyed first and releaseFreedMemory runs after it.
    const auto giveBack = qScopeGuard([] { releaseFreedMemory(); });
    FrmNotes window;
    NotesSettings& settings = window.settings();
    // The settings are copied in before Form_Load, which comes before centring and the modal loop.
    settings.ClientPath = mClientPath;
    settings.LocalPaperPath = mLocalPaperPath;
    settings.TotalPath = mTotalPath;
    settings.UserId = mUserId;
    settings.SubjectCode = mSubjectCode;
    settings.IsNet = mIsNet;
    settings.DataMdbPath = mDataMdbPath;
    window.Form_Load();
    centreOnScreen(window);
    // The call returns when the window closes, and the window is destroyed at the end of the
    // scope.
    execModal(window);
}
