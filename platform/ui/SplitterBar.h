// A splitter bar between two panes: a thin pane that the user drags along one axis. Only the
// bar moves while the mouse button is held; the owning layout places the panes on release.
// The drag state lives in the bar's Tag ("Down" while dragging) and its colour tells the state.
#pragma once

#include "platform/ui/TwipsPane.h"

#include <QString>
#include <Qt>
#include <climits>

#include <functional>
#include <utility>

class SplitterBar
{
public:
    // A vertical bar divides left from right and moves along x; a horizontal one moves along y.
    enum class Axis { Vertical, Horizontal };

    static constexpr quint32 designColor = 0x80000004u; // system colour 4
    static constexpr quint32 draggingColor = 0x808080u;
    static constexpr quint32 releasedColor = 0x8000000Au; // system colour 10

    SplitterBar(Axis axis, const TwipsPane& pane);

    Axis axis() const { return mAxis; }
    TwipsPane& pane() { return mPane; }
    const TwipsPane& pane() const { return mPane; }
    const QString& Tag() const { return mTag; }
    quint32 BackColor() const { return mBackColor; }

    // The bar's new left (or top) must lie strictly between these two bounds, asked at each move.
    std::function<std::pair<int, int>()> limits;
    // The layout's work when a drag ends, before the bar takes its released colour.
    std::function<void()> onRelease;

    // Mouse events as the bar receives them; x and y are in twips relative to the bar.
    void mouseDown(Qt::MouseButton button);
    void mouseMove(double x, double y);
    void mouseUp();

private:
    Axis mAxis;
    TwipsPane mPane;
    QString mTag;
    quint32 mBackColor = designColor;
};
