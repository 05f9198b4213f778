// The notes window's controls on their panes.
#include "notes/FrmNotesLayoutWiring.h"

#include "notes/FrmNotesControls.h"
#include "notes/FrmNotesPanePainter.h"
#include "platform/ui/MultiLineTextBox.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/SplitterBarHandle.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/TreeView.h"
#include "platform/ui/TwipsFormWatcher.h"

#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

// The wiring's QObject parent is the window, so Qt deletes it, and the layout it owns, together
// with the window.
FrmNotesLayoutWiring::FrmNotesLayoutWiring(QWidget* window, const FrmNotesControls& c) : QObject(window)
{
    mLayout.ToolbarNotes.attach(c.ToolbarNotes);
    mLayout.PicBottom.attach(c.PicBottom);
    // The strip's images attach by index, so c.ImgBottom must give three widgets in the same order
    // as the layout's ImgBottom array.
    for (int i = 0; i < 3; ++i)
        mLayout.ImgBottom[i].attach(c.ImgBottom[i]);
    mLayout.PicContent.attach(c.PicContent);
    mLayout.PicLeft.attach(c.PicLeft);
    mLayout.TvNotes.attach(c.TvNotes);
    // A splitter bar is not attached like a pane. A SplitterBarHandle ties the layout's bar to the
    // widget, and the handle is not stored here.
    new SplitterBarHandle(&mLayout.PicLeftRight, c.PicLeftRight);
    mLayout.PicRight.attach(c.PicRight);
    mLayout.PicRight2.attach(c.PicRight2);
    mLayout.LvNotes.attach(c.LvNotes);
    mLayout.PicNote.attach(c.PicNote);
    mLayout.TxtNote.attach(c.TxtNote);
    mLayout.LineNote.attach(c.LineNote);
    new SplitterBarHandle(&mLayout.PicTopBottom, c.PicTopBottom);
    mLayout.PicQuestion.attach(c.PicQuestion);
    mLayout.RtfQuestion.attach(c.RtfQuestion);
    mLayout.BtnViewAnswer.attach(c.BtnViewAnswer);
    mLayout.LineQuestion.attach(c.LineQuestion);

    FrmNotesPanePainter::install(c.PicContent, FrmNotesPanePainter::Look::Band);
    FrmNotesPanePainter::install(c.PicLeft, FrmNotesPanePainter::Look::TreePane);
    FrmNotesPanePainter::install(c.PicNote, FrmNotesPanePainter::Look::Pane);
    FrmNotesPanePainter::install(c.PicQuestion, FrmNotesPanePainter::Look::Pane);
    // The band is held through a QPointer, so a region pushed after the band widget is gone finds
    // null and is dropped rather than masking a deleted widget.
    mLayout.onBandRegion = [band = QPointer<QWidget>(c.PicContent)](const QRegion& region) {
        if (band)
            band->setMask(region);
    };
    // Reparenting the watcher to the wiring makes Qt delete it with the wiring, while it feeds the
    // window's size changes to mLayout.Form.
    auto* watcher = new TwipsFormWatcher(window, window, &mLayout.Form);
    watcher->setParent(this);
}
