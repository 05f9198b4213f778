// The design table of the paper review window. A line is placed as a one-pixel-high box from its
// start point to its end point.
#include "practice_log/FrmViewPaperDesign.h"

#include "platform/ui/VbWindowing.h"

#include <QWidget>
#include <cmath>

namespace {

struct Placement
{
    const char* name;
    int left, top, width, height;
};

constexpr Placement design[] = {
    {"FrameLeft", 45, 75, 4410, 5535},
    {"panTitle1", 75, 150, 1050, 210},
    {"LneQuestionNo", 15, 405, 3975, 15},
    {"FlexGridQuestions", 60, 450, 3960, 4905},
    {"RtfTemp", 1620, 4815, 2280, 345},
    {"PicLeftRight", 4515, 330, 72, 5000},
    {"PicRight", 4800, 75, 5175, 5475},
    {"PicTitle", 90, 75, 4875, 2355},
    {"FrameTitle", 120, -75, 3585, 435},
    {"LblTitle", 150, 165, 705, 180},
    {"RtfTitle", 15, 390, 4815, 1965},
    {"PicTopBottom", 105, 2700, 4845, 90},
    {"PicChoice", 150, 2910, 4875, 2445},
    {"PicMaskUnion", 165, 540, 3105, 930},
    {"PbUnion", 300, 405, 2760, 360},
    {"LblUnion", 330, 150, 2340, 210},
    {"FrameChoiceTitle", 0, -105, 2895, 480},
    {"LblChoiceTitle", 120, 180, 690, 180},
    {"RtfChoice", 15, 390, 4815, 1995},
};

int pixels(int twips)
{
    return int(std::lround(twipsToPixels(twips)));
}

} // namespace

QRect FrmViewPaperDesign::rectOf(const QString& name)
{
    for (const Placement& p : design) {
        if (name == QLatin1String(p.name))
            return QRect(p.left, p.top, p.width, p.height);
    }
    return {};
}

void FrmViewPaperDesign::place(QWidget* form)
{
    for (const Placement& p : design) {
        if (auto* control = form->findChild<QWidget*>(QLatin1String(p.name))) {
            // Edges are rounded rather than sizes, so controls that touch in twips touch on screen.
            const int left = pixels(p.left);
            const int top = pixels(p.top);
            control->setGeometry(left, top, std::max(pixels(p.left + p.width) - left, 1),
                                 std::max(pixels(p.top + p.height) - top, 1));
        }
    }
}
