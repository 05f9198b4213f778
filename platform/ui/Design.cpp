// The design table's helpers: places by the rounding rule of VbWindowing, colours through the
// system colour table.
#include "platform/ui/Design.h"

#include "platform/ui/SystemColors.h"
#include "platform/ui/VbWindowing.h"

#include <QPalette>

void Design::place(QWidget* control, const QRect& twips)
{
    control->setGeometry(twipsToWholePixels(twips));
}

void Design::fill(QWidget* control, quint32 colour)
{
    QPalette palette = control->palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(SystemColors::toRgb(colour)));
    control->setPalette(palette);
    control->setAutoFillBackground(true);
}

QFont Design::font(const QString& family, double points, bool bold)
{
    QFont result(family);
    result.setPointSizeF(points);
    result.setBold(bold);
    if (bold)
        result.setFamilies({family, boldFace});
    return result;
}

QFont Design::songti(double points, bool bold)
{
    return font(QStringLiteral("宋体"), points, bold);
}
