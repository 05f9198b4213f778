// One control of a window layout, placed in twips relative to its container: the rectangle,
// the visibility and the resize event that lets layouts cascade the way the window system
// does. A size the window system would refuse (negative) is skipped and the pane keeps its old one.
#pragma once

#include <QPointer>
#include <QRect>
#include <QWidget>

#include <functional>

class TwipsPane
{
public:
    // While one lives (on this thread), every size set on a pane raises its resize event, even
    // one that changes nothing: a window's first showing lays out every pane, whatever the sizes.
    class EveryRule
    {
    public:
        EveryRule();
        ~EveryRule();
        EveryRule(const EveryRule&) = delete;
        EveryRule& operator=(const EveryRule&) = delete;
    };

    TwipsPane(int left, int top, int width, int height);

    int left() const { return mLeft; }
    int top() const { return mTop; }
    int width() const { return mWidth; }
    int height() const { return mHeight; }
    bool visible() const { return mVisible; }
    QRect rect() const { return QRect(mLeft, mTop, mWidth, mHeight); }

    // Positions are taken as they come (negative ones place a pane outside its container).
    void setLeft(int left);
    void setTop(int top);
    // False, and nothing changes, for a negative size.
    bool setWidth(int width);
    bool setHeight(int height);
    // All four at once with one resize event; refused as a whole for a negative size.
    bool move(int left, int top, int width, int height);
    void setVisible(bool visible);

    // The rectangle in pixels, by the one rule of twipsToWholePixels: edges are rounded rather
    // than sizes, so panes that touch in twips also touch on the screen.
    QRect pixelRect() const;

    // Runs after every change of the width or height (and every size set under EveryRule),
    // before the setter returns: a layout
    // places the pane's children here, so one resize cascades down the window synchronously.
    std::function<void()> onResize;

    // A widget that shows the pane: it follows every later change of the rectangle, and of
    // the visibility when a layout sets it. It takes the current rectangle at once.
    void attach(QWidget* widget);

private:
    static bool everyRule();
    void changed(bool resized);

    int mLeft;
    int mTop;
    int mWidth;
    int mHeight;
    bool mVisible = true;
    QPointer<QWidget> mWidget;
};
