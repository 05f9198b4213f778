// Gradients in the blues of the library's windows. The pictures are small and made when a
// window is built, so none outlives the application object.
#include "practice_log/frmknowDotPictures.h"

#include "platform/ui/VerticalGradient.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

// The white fill shows only outside the rounded outline, at the corners.
QPixmap tab(QColor top, QColor bottom, QColor edge)
{
    QPixmap picture(172, 26);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // The outline runs from y 0.5 to 30.5 on a picture 26 high, so its lower edge and corners are
    // cut off: only the top corners are rounded and the tab looks open at the bottom. The 0.5
    // offset puts the one-pixel pen on pixel centres.
    shape.addRoundedRect(QRectF(0.5, 0.5, 171, 30), 6, 6);
    // The gradient spans the picture's 26 rows, not the outline's 30, so the bottom colour is
    // reached at the visible lower edge.
    QLinearGradient fill(0, 0, 0, 26);
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    painter.setPen(edge);
    painter.setBrush(fill);
    painter.drawPath(shape);
    painter.end();
    return picture;
}

} // namespace

QPixmap frmknowDotPictures::topBanner()
{
    QPixmap banner = verticalGradient({568, 79}, QColor(0x1F, 0x4E, 0xA8), QColor(0x0A, 0x24, 0x6A));
    QPainter painter(&banner);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // A column chart, the sign of statistics.
    const int heights[] = {18, 30, 24, 38};
    // Worked bars: for i = 3, x = 18 + 39 = 57 and top = 58 − 38 = 20, and the alpha falls 200,
    // 175, 150, 125. Every bar ends at y 58, and the line at y 59 runs beneath all of them, from x
    // 18 to 67.
    for (int i = 0; i < 4; ++i) {
        painter.setBrush(QColor(0xFF, 0xC8, 0x3C, 200 - 25 * i));
        painter.drawRect(QRect(18 + 13 * i, 58 - heights[i], 10, heights[i]));
    }
    painter.setPen(QColor(0xFF, 0xFF, 0xFF, 120));
    painter.drawLine(14, 59, 72, 59);
    painter.end();
    return banner;
}

QPixmap frmknowDotPictures::bottomBanner()
{
    return verticalGradient({560, 55}, QColor(0xE4, 0xEC, 0xF8), QColor(0xB4, 0xC8, 0xE8));
}

QPixmap frmknowDotPictures::activeTab()
{
    return tab(QColor(0xFF, 0xFF, 0xFF), QColor(0xDC, 0xE6, 0xF5), QColor(0x7F, 0x9D, 0xB9));
}

QPixmap frmknowDotPictures::inactiveTab()
{
    return tab(QColor(0x5A, 0x82, 0xC8), QColor(0x24, 0x4C, 0x9C), QColor(0x1A, 0x3A, 0x80));
}

QPixmap frmknowDotPictures::closeButton()
{
    QPixmap button(101, 29);
    button.fill(Qt::white);
    QPainter painter(&button);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, 29);
    fill.setColorAt(0, QColor(0xF4, 0xF8, 0xFF));
    fill.setColorAt(1, QColor(0xC4, 0xD4, 0xEE));
    painter.setPen(QColor(0x3C, 0x5A, 0x96));
    painter.setBrush(fill);
    // The rectangle from 0.5 to 100.5 keeps the one-pixel pen inside the 101 × 29 picture.
    painter.drawRoundedRect(QRectF(0.5, 0.5, 100, 28), 5, 5);
    QFont font(QStringLiteral("宋体"));
    font.setPixelSize(13);
    painter.setFont(font);
    painter.setPen(QColor(0x10, 0x28, 0x5A));
    painter.drawText(button.rect(), Qt::AlignCenter, QStringLiteral("关  闭"));
    painter.end();
    return button;
}

QPixmap frmknowDotPictures::windowIcon()
{
    QPixmap icon = verticalGradient({32, 32}, QColor(0x1F, 0x4E, 0xA8), QColor(0x0A, 0x24, 0x6A));
    QPainter painter(&icon);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xFF, 0xC8, 0x3C));
    const int heights[] = {10, 18, 14, 24};
    // The same chart as the top banner, at icon scale: bars 4 wide at x 4, 10, 16 and 22, all
    // ending at y 28.
    for (int i = 0; i < 4; ++i)
        painter.drawRect(QRect(4 + 6 * i, 28 - heights[i], 4, heights[i]));
    painter.end();
    return icon;
}
