// The review window's icon at the two sizes a window shows.
#include "practice_log/FrmViewPaperPictures.h"

#include <QPainter>
#include <QPixmap>

namespace {

// Draws on a 16-unit grid scaled to `size`, so both icon sizes share one drawing; at size 32 a
// unit is 2 pixels and the sheet is a 20 by 26 pixel rectangle from (5, 3).
QPixmap sheet(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal unit = size / 16.0;
    painter.setPen(QPen(QColor(0x40, 0x40, 0x40), unit * 0.75));
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(2.5 * unit, 1.5 * unit, 10 * unit, 13 * unit));
    painter.setPen(QPen(QColor(0x80, 0x80, 0x80), unit * 0.75));
    for (int line = 0; line < 4; ++line)
        painter.drawLine(QPointF(4.5 * unit, (4 + 2.5 * line) * unit), QPointF(10.5 * unit, (4 + 2.5 * line) * unit));
    // The tick comes last so it lies over the sheet and its lines.
    painter.setPen(QPen(QColor(0x00, 0x40, 0xD0), unit * 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(
        QPolygonF{QPointF(8 * unit, 11 * unit), QPointF(10 * unit, 13.5 * unit), QPointF(14.5 * unit, 8 * unit)});
    return pixmap;
}

} // namespace

QIcon FrmViewPaperPictures::windowIcon()
{
    QIcon icon;
    // Both sizes go into one icon, and Qt picks the nearer one.
    icon.addPixmap(sheet(16));
    icon.addPixmap(sheet(32));
    return icon;
}
