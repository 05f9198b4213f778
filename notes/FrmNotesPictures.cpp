// FrmNotesPictures: 16 × 16 pictures painted once per call with plain shapes.
#include "notes/FrmNotesPictures.h"

#include <QPainter>
#include <QPixmap>
#include <functional>

namespace {

// Each call paints a new 16 × 16 transparent pixmap with antialiasing on. Nothing is cached, so
// two calls give two separate icons.
QIcon painted(const std::function<void(QPainter&)>& paint)
{
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    paint(painter);
    return QIcon(picture);
}

// A closed book: the cover in `cover`, the page edge in white.
QIcon book(const QColor& cover)
{
    return painted([cover](QPainter& p) {
        p.setPen(cover.darker(150));
        p.setBrush(cover);
        // The .5 coordinates put one-pixel pen strokes on pixel centres, so with antialiasing each
        // edge stays one pixel wide instead of spreading over two.
        p.drawRoundedRect(QRectF(2.5, 1.5, 11, 13), 1.5, 1.5);
        p.setPen(Qt::white);
        p.drawLine(QPointF(4.5, 12.5), QPointF(12.5, 12.5));
        p.drawLine(QPointF(5.5, 4.5), QPointF(10.5, 4.5));
    });
}

// A sheet of paper with ruled lines.
QIcon sheet()
{
    return painted([](QPainter& p) {
        p.setPen(QColor(0x60, 0x70, 0x80));
        p.setBrush(QColor(0xff, 0xfb, 0xe6));
        p.drawRect(QRectF(3.5, 1.5, 9, 13));
        p.setPen(QColor(0x5a, 0x82, 0xd6));
        // The loop runs for y = 5, 8 and 11, giving three rules, each drawn at y + 0.5 on a pixel
        // centre.
        for (int y = 5; y <= 11; y += 3)
            p.drawLine(QPointF(5.5, y + 0.5), QPointF(10.5, y + 0.5));
    });
}

QIcon pencil()
{
    return painted([](QPainter& p) {
        p.setPen(QPen(QColor(0x8a, 0x5a, 0x10), 1));
        p.setBrush(QColor(0xf0, 0xb0, 0x30));
        // Five points, slanting from the lower-left tip to the upper right, close into one filled
        // polygon.
        const QPointF body[] = {{3, 13}, {4, 10}, {12, 2}, {14, 4}, {6, 12}};
        p.drawPolygon(body, 5);
    });
}

QIcon disk()
{
    return painted([](QPainter& p) {
        p.setPen(QColor(0x20, 0x30, 0x60));
        p.setBrush(QColor(0x3a, 0x5a, 0xb0));
        p.drawRect(QRectF(1.5, 1.5, 13, 13));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4.5, 1.5, 7, 5));
    });
}

QIcon cross()
{
    return painted([](QPainter& p) {
        // A 2.5-pixel round-capped pen draws the two diagonals between (4, 4) and (12, 12).
        p.setPen(QPen(QColor(0xc0, 0x20, 0x20), 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(4, 4), QPointF(12, 12));
        p.drawLine(QPointF(12, 4), QPointF(4, 12));
    });
}

} // namespace

QList<QIcon> FrmNotesPictures::tree()
{
    // The order follows the header's 1-based numbering at list indices 0 to 2. The root and bank
    // books differ only in their cover colour.
    return {book(QColor(0xd0, 0x80, 0x20)), book(QColor(0x3a, 0x7a, 0xc8)), sheet()};
}

QList<QIcon> FrmNotesPictures::toolbar()
{
    return {pencil(), disk(), cross()};
}

QIcon FrmNotesPictures::windowIcon()
{
    // The same blue book as the tree's bank image, painted anew on each call.
    return book(QColor(0x3a, 0x7a, 0xc8));
}
