// Pane borders drawn with the window system's pixel rules into an image the pane then shows.
#include "notes/FrmNotesPanePainter.h"

#include "notes/FrmNotesBorders.h"
#include "platform/ui/DrawingContext.h"
#include "platform/ui/SystemColors.h"
#include "platform/vb/ResumeNext.h"

#include <QEvent>
#include <QPainter>

void FrmNotesPanePainter::install(QWidget* pane, Look look)
{
    pane->installEventFilter(new FrmNotesPanePainter(pane, look));
}

FrmNotesPanePainter::FrmNotesPanePainter(QWidget* pane, Look look) : QObject(pane), mPane(pane), mLook(look)
{}

bool FrmNotesPanePainter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != mPane || event->type() != QEvent::Paint)
        return false;
    // A pane that cannot draw its border shows its plain colour; the window goes on.
    resumeNext([&] {
        QImage surface(mPane->size(), QImage::Format_RGB32);
        DrawingContext context(&surface);
        const bool band = mLook == Look::Band;
        context.clear(band ? FrmNotesBorders::bandColor : FrmNotesBorders::paneColor);
        if (band)
            FrmNotesBorders::drawBandOutline(context, surface.size());
        else
            FrmNotesBorders::DrawBorder(context, surface.size(), FrmNotesBorders::paneBorderColor,
                                        mLook == Look::TreePane ? FrmNotesBorders::treeBorderInset : 0);
        QPainter(mPane).drawImage(0, 0, surface);
    });
    return false;
}
