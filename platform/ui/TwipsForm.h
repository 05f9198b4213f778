// A resizable window as its layout sees it, in twips: the outer size (border, caption and menu
// bar included), the inner client size the panes share, and the resize event that starts the
// layout's cascade. A minimised window has no client area and refuses size changes.
#pragma once

#include <functional>

class TwipsForm
{
public:
    // Outer size.
    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    // Client size: the outer size less the border, caption and menu bar; 0 while minimised.
    int ScaleWidth() const;
    int ScaleHeight() const;
    bool minimized() const { return mMinimized; }

    // What the window system puts around the client area, in twips.
    void setNonClientSize(int width, int height);

    // The layout's own size changes: false, and nothing changes, for a negative size or a
    // minimised window. A change raises the resize event before returning.
    bool setWidth(int width);
    bool setHeight(int height);

    // The window system's size changes: one resize event for both dimensions, and one on
    // minimising and restoring, as the window system sends them. The first one is the window's
    // showing: its cascade applies every rule of the layout, whatever the sizes.
    void resize(int width, int height);
    void setMinimized(bool minimized);

    std::function<void()> onResize;

private:
    void changed();

    int mWidth = 0;
    int mHeight = 0;
    int mNonClientWidth = 0;
    int mNonClientHeight = 0;
    bool mMinimized = false;
    bool mShown = false;
};
