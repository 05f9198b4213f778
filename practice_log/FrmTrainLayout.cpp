// Conversions of the practice-log window's layout.
#include "practice_log/FrmTrainLayout.h"

#include "platform/ui/VbWindowing.h"

#include <cmath>

namespace FrmTrainLayout {

namespace {
int px(int twips)
{
    return int(std::lround(twipsToPixels(twips)));
}
} // namespace

QRect pixels(const QRect& twips)
{
    return QRect(px(twips.x()), px(twips.y()), px(twips.width()), px(twips.height()));
}

QSize pixels(const QSize& twips)
{
    return QSize(px(twips.width()), px(twips.height()));
}

QRect tab(int index, bool active, QSize pictureTwips, bool sizedToPicture)
{
    const QRect designed = Piclst[index];
    if (!sizedToPicture)
        return designed;
    return QRect(designed.x(), designed.y() - (active ? 15 : 0), pictureTwips.width(), pictureTwips.height());
}

} // namespace FrmTrainLayout
