// Makes a window's own widget the handle of a splitter bar: the widget takes the bar's pane,
// colour and sizing pointer, and its mouse events, in twips, go to the bar's drag protocol.
// The window keeps whatever widget it built for the bar.
#pragma once

#include "platform/ui/SplitterBar.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

class QMouseEvent;

class SplitterBarHandle : public QObject
{
public:
    // The bar stays owned by its layout and must outlive the widget, which owns the handle.
    SplitterBarHandle(SplitterBar* bar, QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A press, move or release of the handle, handed to the bar.
    void mouseEvent(const QMouseEvent& event);
    void showColour();

    SplitterBar* mBar;
    QPointer<QWidget> mWidget;
};
