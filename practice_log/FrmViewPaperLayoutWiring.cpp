// The review window's controls on their panes.
#include "practice_log/FrmViewPaperLayoutWiring.h"

#include "platform/ui/FlexGrid.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/SplitterBarHandle.h"
#include "platform/ui/TwipsFormWatcher.h"
#include "practice_log/FrmViewPaper.h"
#include "practice_log/FrmViewPaperViewMenu.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>

FrmViewPaperLayoutWiring::FrmViewPaperLayoutWiring(FrmViewPaper* window)
    : QObject(window), mLayout(window->PicMaskUnion != nullptr)
{
    mLayout.FrameLeft.attach(window->FrameLeft);
    mLayout.LneQuestionNo.attach(window->LneQuestionNo);
    mLayout.FlexGridQuestions.attach(window->FlexGridQuestions);
    new SplitterBarHandle(&mLayout.PicLeftRight, window->PicLeftRight);
    mLayout.PicRight.attach(window->PicRight);
    mLayout.PicTitle.attach(window->PicTitle);
    mLayout.FrameTitle.attach(window->FrameTitle);
    mLayout.RtfTitle.attach(window->RtfTitle);
    new SplitterBarHandle(&mLayout.PicTopBottom, window->PicTopBottom);
    mLayout.PicChoice.attach(window->PicChoice);
    mLayout.FrameChoiceTitle.attach(window->FrameChoiceTitle);
    mLayout.RtfChoice.attach(window->RtfChoice);
    if (window->PicMaskUnion) {
        mLayout.PicMaskUnion.attach(window->PicMaskUnion);
        mLayout.PbUnion.attach(window->PbUnion);
        mLayout.LblUnion.attach(window->LblUnion);
    }
    new FrmViewPaperViewMenu(&mLayout, window->mnuViewArr, this);
    // The panes share the area under the menu bar.
    auto* watcher = new TwipsFormWatcher(window, window->FrameLeft->parentWidget(), &mLayout.Form);
    watcher->setParent(this);
}
