// Paints the notes window's drawn borders on the window's own pane widgets at each repaint:
// the band's rounded outline, the tree pane's border around the tree, and the note and
// question panes' borders along their edges. The pane is cleared to its colour first.
#pragma once

#include <QObject>
#include <QWidget>

class FrmNotesPanePainter : public QObject
{
public:
    enum class Look { Band, TreePane, Pane };

    // The painter belongs to the pane from then on.
    static void install(QWidget* pane, Look look);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FrmNotesPanePainter(QWidget* pane, Look look);

    QWidget* mPane;
    Look mLook;
};
