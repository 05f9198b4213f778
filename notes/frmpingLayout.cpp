// The analysis window's two resize steps.
#include "notes/frmpingLayout.h"

#include <algorithm>
#include <cassert>

frmpingLayout::frmpingLayout()
{
    Form.onResize = [this] { Form_Resize(); };
    PicOut.onResize = [this] { PicOut_Resize(); };
}

void frmpingLayout::Form_Resize()
{
    PicOut.move(0, 0, Form.ScaleWidth(), Form.ScaleHeight());
}

void frmpingLayout::PicOut_Resize()
{
    RtfAnalysis.move(margin, margin, std::max(0, PicOut.width() - 2 * margin),
                     std::max(0, PicOut.height() - 2 * margin));
    // A ground wide (or high) enough for both margins keeps exactly the margin beyond the box.
    assert(PicOut.width() < 2 * margin || RtfAnalysis.left() + RtfAnalysis.width() + margin == PicOut.width());
    assert(PicOut.height() < 2 * margin || RtfAnalysis.top() + RtfAnalysis.height() + margin == PicOut.height());
}
