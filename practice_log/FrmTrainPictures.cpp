// Simple gradients and strokes: any pictures of the right sizes serve the window. Each picture
// is drawn once per process, on first use, and kept until the application object goes.
#include "practice_log/FrmTrainPictures.h"

#include "platform/ui/VerticalGradient.h"

#include <QCoreApplication>
#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

// The pictures drawn so far, by name and size. Pixmaps must not outlive the application
// object, so the store empties when it goes.
QHash<QString, QPixmap>& drawnPictures()
{
    // The store is built on the heap once, on the first call, and never deleted. The post routine
    // registered here runs when the application object is destroyed and empties the store there,
    // so no pixmap outlives it.
    static QHash<QString, QPixmap>* pictures = [] {
        qAddPostRoutine([] { drawnPictures().clear(); });
        return new QHash<QString, QPixmap>;
    }();
    return *pictures;
}

template<class Draw>
QPixmap drawnOnce(const char* name, QSize size, Draw draw)
{
    // The key joins the name and the size, for example "activeTab 80x24", so each size of a
    // picture is drawn and kept on its own.
    const QString key = QStringLiteral("%1 %2x%3").arg(QLatin1String(name)).arg(size.width()).arg(size.height());
    QHash<QString, QPixmap>& pictures = drawnPictures();
    const auto found = pictures.constFind(key);
    if (found != pictures.cend())
        return *found;
    // On a miss, draw runs just this once and its result is stored under the key before being
    // returned; later calls with the same name and size take the stored picture.
    return pictures.insert(key, draw()).value();
}

// Paints a top-to-bottom gradient, then white strokes at alpha 90 of 255, each rising at 45
// degrees from the bottom edge.
QPixmap banner(QSize size, const QColor& top, const QColor& bottom)
{
    QPixmap picture = verticalGradient(size, top, bottom);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(255, 255, 255, 90), 2));
    // Starting at minus the height lets the first strokes already cross the left edge. For
    // example, with height 60 and width 200, x runs -60, -36, …, 180, and each stroke goes from
    // (x, 60) to (x + 60, 0), 24 px apart.
    for (int x = -size.height(); x < size.width(); x += 24)
        painter.drawLine(x, size.height(), x + size.height(), 0);
    return picture;
}

} // namespace

QPixmap FrmTrainPictures::topBanner(QSize size)
{
    // Each requested size is drawn separately, on its first request.
    return drawnOnce("topBanner", size, [size] { return drawTopBanner(size); });
}

QPixmap FrmTrainPictures::drawTopBanner(QSize size)
{
    QPixmap picture = banner(size, QColor(0x2a, 0x5c, 0xaa), QColor(0x9c, 0xc2, 0xef));
    QPainter painter(&picture);
    QFont font(QStringLiteral("宋体"));
    // The caption is a third of the height, e.g. 20 px for a 60 px banner. It is centred
    // vertically in the top two-thirds (0 to 40) and starts 16 px from the left, within the left
    // half.
    font.setPixelSize(size.height() / 3);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(16, 0, size.width() / 2, size.height() * 2 / 3), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("练习记录"));
    return picture;
}

QPixmap FrmTrainPictures::bottomBanner(QSize size)
{
    return drawnOnce("bottomBanner", size,
                     [size] { return banner(size, QColor(0xdd, 0xe8, 0xf7), QColor(0x6f, 0x9b, 0xd8)); });
}

QPixmap FrmTrainPictures::tab(QSize size, bool active)
{
    // Active and inactive tabs are stored under different names, so both states of one size are
    // kept side by side.
    return drawnOnce(active ? "activeTab" : "inactiveTab", size, [=] { return drawTab(size, active); });
}

QPixmap FrmTrainPictures::drawTab(QSize size, bool active)
{
    QPixmap picture(size);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // The inset of 1 px on the left, right and top keeps the 1 px outline inside the pixmap. The
    // path has no bottom segment, so drawPath strokes only the sides and top, while fillPath still
    // fills the closed shape.
    const QRectF r = QRectF(picture.rect()).adjusted(1, 1, -1, 0);
    shape.moveTo(r.left(), r.bottom());
    shape.lineTo(r.left(), r.top() + 6);
    // Each top corner is rounded by a quadratic curve reaching 6 px along both edges.
    shape.quadTo(r.left(), r.top(), r.left() + 6, r.top());
    shape.lineTo(r.right() - 6, r.top());
    shape.quadTo(r.right(), r.top(), r.right(), r.top() + 6);
    shape.lineTo(r.right(), r.bottom());
    QLinearGradient gradient(0, 0, 0, size.height());
    gradient.setColorAt(0, active ? QColor(0xff, 0xf4, 0xd6) : QColor(0xf2, 0xf2, 0xf2));
    gradient.setColorAt(1, active ? QColor(0xf7, 0xc8, 0x5a) : QColor(0xc8, 0xd0, 0xd4));
    painter.fillPath(shape, gradient);
    painter.setPen(QPen(active ? QColor(0xc0, 0x80, 0x10) : QColor(0x80, 0x80, 0x80), 1));
    painter.drawPath(shape);
    return picture;
}

QPixmap FrmTrainPictures::sortArrow(bool ascending)
{
    // The size is fixed, so there is one stored arrow per direction.
    return drawnOnce(ascending ? "ascending" : "descending", QSize(10, 10), [=] { return drawSortArrow(ascending); });
}

QPixmap FrmTrainPictures::drawSortArrow(bool ascending)
{
    QPixmap picture(10, 10);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0x40, 0x40, 0x40));
    painter.setPen(Qt::NoPen);
    const QPolygonF up({QPointF(5, 1.5), QPointF(9, 8), QPointF(1, 8)});
    const QPolygonF down({QPointF(1, 2), QPointF(9, 2), QPointF(5, 8.5)});
    painter.drawPolygon(ascending ? up : down);
    return picture;
}

QPixmap FrmTrainPictures::practiceIcon(bool passed)
{
    return drawnOnce(passed ? "passed" : "failed", QSize(16, 16), [=] { return drawPracticeIcon(passed); });
}

QPixmap FrmTrainPictures::drawPracticeIcon(bool passed)
{
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(passed ? QColor(0x2e, 0x9e, 0x3e) : QColor(0xd0, 0x21, 0x21));
    // The disc is inset 1 px, so its antialiased edge stays inside the 16 px square.
    painter.drawEllipse(QRectF(1, 1, 14, 14));
    painter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (passed) {
        painter.drawPolyline(QPolygonF({QPointF(4.5, 8.5), QPointF(7, 11), QPointF(11.5, 5)}));
    } else {
        painter.drawLine(QPointF(5, 5), QPointF(11, 11));
        painter.drawLine(QPointF(11, 5), QPointF(5, 11));
    }
    return picture;
}

QIcon FrmTrainPictures::windowIcon()
{
    // The icon holds this single 32 px pixmap.
    return QIcon(drawnOnce("windowIcon", QSize(32, 32), [] { return drawWindowIcon(); }));
}

QPixmap FrmTrainPictures::drawWindowIcon()
{
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0xf7, 0xf7, 0xf0));
    painter.setPen(QPen(QColor(0x2a, 0x5c, 0xaa), 2));
    painter.drawRoundedRect(QRectF(5, 3, 22, 26), 3, 3);
    painter.setPen(QPen(QColor(0x2a, 0x5c, 0xaa), 1.5));
    // Draws four ruled lines, at y = 10, 14, 18 and 22, inside the page outline.
    for (int y = 10; y <= 22; y += 4)
        painter.drawLine(9, y, 23, y);
    return picture;
}
