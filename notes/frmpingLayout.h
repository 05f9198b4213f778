// The analysis window's layout in twips, without widgets: the ground fills the client area and
// the box keeps a margin on every side inside it, so it always fits whatever the window's frame
// measures; a window too small for the margins leaves the box empty, never negative.
#pragma once

#include "platform/ui/TwipsForm.h"
#include "platform/ui/TwipsPane.h"

class frmpingLayout
{
public:
    static constexpr int margin = 60;

    frmpingLayout();
    frmpingLayout(const frmpingLayout&) = delete;
    frmpingLayout& operator=(const frmpingLayout&) = delete;

    TwipsForm Form;
    TwipsPane PicOut{0, 0, 4680, 3195};
    TwipsPane RtfAnalysis{margin, margin, 4680 - 2 * margin, 3195 - 2 * margin};

private:
    void Form_Resize();
    void PicOut_Resize();
};
