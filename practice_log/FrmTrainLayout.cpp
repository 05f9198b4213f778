// The practice-log window's one moving place: a tab in the look of the older build.
#include "practice_log/FrmTrainLayout.h"

namespace FrmTrainLayout {

QRect tab(int index, bool active, QSize pictureTwips, bool sizedToPicture)
{
    const QRect designed = Piclst[index];
    if (!sizedToPicture)
        return designed;
    return QRect(designed.x(), designed.y() - (active ? 15 : 0), pictureTwips.width(), pictureTwips.height());
}

} // namespace FrmTrainLayout
