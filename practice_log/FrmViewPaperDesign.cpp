// The design table of the paper review window's fixed controls.
#include "practice_log/FrmViewPaperDesign.h"

#include "platform/ui/VbWindowing.h"

#include <QWidget>
#include <algorithm>

namespace {

struct Placement
{
    const char* name;
    int left, top, width, height;
};

// Only the controls that keep their places when the window resizes; the layout places the rest.
constexpr Placement design[] = {
    {"panTitle1", 75, 150, 1050, 210},
    {"RtfTemp", 1620, 4815, 2280, 345},
    {"LblTitle", 150, 165, 705, 180},
    {"LblChoiceTitle", 120, 180, 690, 180},
};

} // namespace

void FrmViewPaperDesign::place(QWidget* form)
{
    for (const Placement& p : design) {
        if (auto* control = form->findChild<QWidget*>(QLatin1String(p.name))) {
            // Edges are rounded rather than sizes, so controls that touch in twips touch on screen.
            const int left = twipsToWholePixels(p.left);
            const int top = twipsToWholePixels(p.top);
            control->setGeometry(left, top, std::max(twipsToWholePixels(p.left + p.width) - left, 1),
                                 std::max(twipsToWholePixels(p.top + p.height) - top, 1));
        }
    }
}
