// Conversions of the practice-log window's layout.
#include "practice_log/FrmTrainLayout.h"

#include "platform/ui/VbWindowing.h"

namespace FrmTrainLayout {

QRect pixels(const QRect& twips)
{
    return twipsToWholePixels(twips);
}

QSize pixels(const QSize& twips)
{
    return twipsToWholePixels(twips);
}

QRect tab(int index, bool active, QSize pictureTwips, bool sizedToPicture)
{
    const QRect designed = Piclst[index];
    if (!sizedToPicture)
        return designed;
    return QRect(designed.x(), designed.y() - (active ? 15 : 0), pictureTwips.width(), pictureTwips.height());
}

} // namespace FrmTrainLayout
