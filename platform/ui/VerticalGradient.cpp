// The gradient is painted into an opaque pixmap, so what a window draws over it blends with the
// colours shown, never with a transparent background.
#include "platform/ui/VerticalGradient.h"

#include <QLinearGradient>
#include <QPainter>

QPixmap verticalGradient(QSize size, const QColor& top, const QColor& bottom)
{
    QPixmap picture(size);
    QPainter painter(&picture);
    QLinearGradient fill(0, 0, 0, size.height());
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    painter.fillRect(picture.rect(), fill);
    return picture;
}
