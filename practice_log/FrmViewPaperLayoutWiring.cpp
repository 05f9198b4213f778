// The review window's controls on their panes.
#include "practice_log/FrmViewPaperLayoutWiring.h"

#include "platform/ui/FlexGrid.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/SplitterBarHandle.h"
#include "platform/ui/TwipsFormWatcher.h"
#include "practice_log/FrmViewPaperControls.h"
#include "practice_log/FrmViewPaperViewMenu.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>

// mLayout is built before the body runs, so whether the layout has the loading mask (a non-null
// PicMaskUnion) is fixed before any pane is attached.
FrmViewPaperLayoutWiring::FrmViewPaperLayoutWiring(QWidget* window, const FrmViewPaperControls& controls)
    : QObject(window), mLayout(controls.PicMaskUnion != nullptr)
{
    mLayout.FrameLeft.attach(controls.FrameLeft);
    mLayout.LneQuestionNo.attach(controls.LneQuestionNo);
    mLayout.FlexGridQuestions.attach(controls.FlexGridQuestions);
    // Each splitter box is handed to a handle that drives the layout's splitter bar, rather than
    // being attached as a plain pane.
    new SplitterBarHandle(&mLayout.PicLeftRight, controls.PicLeftRight);
    mLayout.PicRight.attach(controls.PicRight);
    mLayout.PicTitle.attach(controls.PicTitle);
    mLayout.FrameTitle.attach(controls.FrameTitle);
    mLayout.RtfTitle.attach(controls.RtfTitle);
    new SplitterBarHandle(&mLayout.PicTopBottom, controls.PicTopBottom);
    mLayout.PicChoice.attach(controls.PicChoice);
    mLayout.FrameChoiceTitle.attach(controls.FrameChoiceTitle);
    mLayout.RtfChoice.attach(controls.RtfChoice);
    if (controls.PicMaskUnion) {
        mLayout.PicMaskUnion.attach(controls.PicMaskUnion);
        mLayout.PbUnion.attach(controls.PbUnion);
        mLayout.LblUnion.attach(controls.LblUnion);
    }
    // The menu binding is parented to this object; its clicks call into mLayout, which lives
    // exactly as long as this object.
    new FrmViewPaperViewMenu(&mLayout, controls.mnuViewArr, this);
    // The panes share the area under the menu bar.
    auto* watcher = new TwipsFormWatcher(window, controls.FrameLeft->parentWidget(), &mLayout.Form);
    // Reparented to this object, so the watcher, which feeds the layout's form from the parent of
    // FrameLeft, goes with the wiring.
    watcher->setParent(this);
}
