// UITrain: showing the practice-log window step by step, with its trace, and relaying the
// window's requests to the host's event sinks.
#include "practice_log/UITrain.h"

#include "platform/ui/VbWindowing.h"
#include "platform/ui/WindowApplication.h"
#include "platform/vb/FreedMemory.h"
#include "practice_log/FrmTrain.h"
#include "records/Build.h"
#include "records/KaoShiPath.h"
#include "records/WriteCreatePaperLog.h"

#include <QScopeGuard>
#include <memory>

namespace {

bool hasKaoShiPath()
{
    return build().hasKaoShiPath;
}

// The reduced build neither traces nor yields while it shows the window.
bool stepsTraced()
{
    return build().hasTraceLog;
}

void trace(int n)
{
    const QString text = QStringLiteral("ss") + QString::number(n);
    WriteCreatePaperLog(n, text, text);
}

void yield()
{
    if (stepsTraced())
        DoEvents();
}

} // namespace

DispatchTable& UITrain::table()
{
    static DispatchTable table(
        u"Pevrolog.UITrain",
        {
            disp::property("LocalPaperMdbPath", &UITrain::LocalPaperMdbPath, &UITrain::setLocalPaperMdbPath),
            disp::property("ClientPath", &UITrain::ClientPath, &UITrain::setClientPath),
            disp::property("DataMdbPath", &UITrain::DataMdbPath, &UITrain::setDataMdbPath),
            disp::property("IsNet", &UITrain::IsNet, &UITrain::setIsNet),
            disp::property("UserId", &UITrain::UserId, &UITrain::setUserId),
            disp::property("SubjectCode", &UITrain::SubjectCode, &UITrain::setSubjectCode),
            disp::method("ShowUI", &UITrain::ShowUI),
            disp::property("KaoShiPath", &UITrain::KaoShiPath, &UITrain::setKaoShiPath).when(hasKaoShiPath),
        });
    return table;
}

void UITrain::ShowUI()
{
    // The host may let go of this object from an event handler while the window is shown.
    const ComPtr<UITrain> keepAlive(this);
    checkWindowThread();
    trace(1);
    if (hasKaoShiPath())
        g_strKaoShiPath = mKaoShiPath;
    ensureWindowApplication();

    // What the window held goes back to the system once it is gone (declared first, runs last).
    const auto giveBack = qScopeGuard([] { releaseFreedMemory(); });
    // This call's own window. mFrmTrainInfo names it while it is shown and, however the call
    // ends, names again what it named before: a ShowUI that re-enters through a yield cannot
    // leave the outer call's reference changed or dangling.
    auto window = std::make_unique<FrmTrain>();
    FrmTrain* const outer = mFrmTrainInfo;
    mFrmTrainInfo = window.get();
    const auto restore = qScopeGuard([this, outer] { mFrmTrainInfo = outer; });
    QObject::connect(window.get(), &FrmTrain::RdDoQuestionPaper, window.get(),
                     [this](qint32 n, bool bs, bool re) { mFrmTrainInfo_RdDoQuestionPaper(n, bs, re); });
    QObject::connect(window.get(), &FrmTrain::RdDoWrongQuestion, window.get(),
                     [this](qint32 n, bool bs) { mFrmTrainInfo_RdDoWrongQuestion(n, bs); });
    QObject::connect(window.get(), &FrmTrain::RdDoMarkQuestion, window.get(),
                     [this](qint32 n, bool bs) { mFrmTrainInfo_RdDoMarkQuestion(n, bs); });

    trace(2);
    yield();
    // The window takes the six properties at once; the trace entries and the yields between them
    // still mark one step for each property, as hosts that follow the trace expect.
    window->settings() = mSettings;
    yield();
    trace(3);
    yield();
    trace(4);
    yield();
    yield();
    trace(5);
    yield();
    yield();
    trace(6);
    yield();
    yield();
    trace(8);
    yield();
    yield();
    trace(9);

    window->Form_Load();
    centreOnScreen(*window);
    execModal(*window);

    yield();
    trace(10);
}

void UITrain::mFrmTrainInfo_RdDoQuestionPaper(qint32 nTrainId, bool blnbs, bool blnre)
{
    yield();
    // The reduced build's event has the number and the written flag only.
    if (build().hasSkinnedControls)
        mEvents.fire(1, {nTrainId, blnbs, blnre});
    else
        mEvents.fire(1, {nTrainId, blnbs});
    yield();
}

void UITrain::mFrmTrainInfo_RdDoWrongQuestion(qint32 nTrainId, bool blnbs)
{
    yield();
    mEvents.fire(2, {nTrainId, blnbs});
    yield();
}

void UITrain::mFrmTrainInfo_RdDoMarkQuestion(qint32 nTrainId, bool blnbs)
{
    const QString tag = QStringLiteral("mFrmTrainInfo_RdDoMarkQuestion");
    WriteCreatePaperLog(93, QStringLiteral("3k"), tag);
    mEvents.fire(3, {nTrainId, blnbs});
    WriteCreatePaperLog(94, QStringLiteral("4k"), tag);
}
