// The picture box's surface: rebuilt from background and picture, drawn on in place, and shown
// at each repaint inside the optional sunken border.
#include "platform/ui/PictureBox.h"

#include "platform/ui/SystemColors.h"
#include "platform/ui/VbWindowing.h"
#include "platform/vb/ResumeNext.h"

#include <QMouseEvent>
#include <QPainter>

PictureBox::PictureBox(QWidget* parent) : QWidget(parent)
{
    rebuildSurface();
}

void PictureBox::setPicture(const QPixmap& picture)
{
    mPicture = picture;
    rebuildSurface();
    update();
}

void PictureBox::setBackColor(quint32 colour)
{
    mBackColor = colour;
    rebuildSurface();
    update();
}

void PictureBox::setForeColor(quint32 colour)
{
    mForeColor = colour;
    mDC.setForeColor(colour);
}

void PictureBox::setAutoRedraw(bool on)
{
    mAutoRedraw = on;
    update();
}

void PictureBox::setBorderStyle(int style)
{
    mBorderStyle = style;
    rebuildSurface();
    update();
}

QSize PictureBox::clientSize() const
{
    return QSize(std::max(0, width() - 2 * borderWidth()), std::max(0, height() - 2 * borderWidth()));
}

int PictureBox::ScaleWidth() const
{
    return int(pixelsToTwips(clientSize().width()));
}

int PictureBox::ScaleHeight() const
{
    return int(pixelsToTwips(clientSize().height()));
}

void PictureBox::Cls()
{
    rebuildSurface();
    update();
}

DrawingContext& PictureBox::dc()
{
    followSize();
    return mDC;
}

const QImage& PictureBox::image() const
{
    followSize();
    return mSurface;
}

void PictureBox::Line(int x1, int y1, int x2, int y2)
{
    followSize();
    mDC.setForeColor(mForeColor);
    mDC.moveTo(twipsToWholePixels(x1), twipsToWholePixels(y1));
    mDC.lineTo(twipsToWholePixels(x2), twipsToWholePixels(y2));
    update();
}

void PictureBox::DrawText(const QString& text, unsigned flags)
{
    followSize();
    mDC.setTextColor(mForeColor);
    mDC.drawText(text, 0, 0, mSurface.width(), mSurface.height(), flags);
    update();
}

void PictureBox::ZOrder(int position)
{
    if (position == 0)
        raise();
    else
        lower();
}

void PictureBox::rebuildSurface() const
{
    const QSize size = clientSize();
    mSurface = QImage(size.isEmpty() ? QSize(1, 1) : size, QImage::Format_RGB32);
    mDC.clear(mBackColor);
    if (!mPicture.isNull()) {
        QPainter painter(&mSurface);
        painter.drawPixmap(0, 0, mPicture);
    }
    mDC.setForeColor(mForeColor);
}

void PictureBox::paintEvent(QPaintEvent*)
{
    // A repaint is a boundary of the window system: nothing may escape it, and a step that
    // fails leaves what the box showed.
    resumeNext([&] {
        followSize();
        if (!mAutoRedraw) {
            rebuildSurface();
            emit Paint();
        }
        QPainter painter(this);
        const int border = borderWidth();
        if (border > 0) {
            const QRect r = rect();
            painter.setPen(QColor(SystemColors::toRgb(0x80000010u)));
            painter.drawLine(r.left(), r.top(), r.right(), r.top());
            painter.drawLine(r.left(), r.top(), r.left(), r.bottom());
            painter.setPen(QColor(SystemColors::toRgb(0x80000014u)));
            painter.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
            painter.drawLine(r.right(), r.top(), r.right(), r.bottom());
            painter.setPen(QColor(SystemColors::toRgb(0x80000015u)));
            painter.drawLine(r.left() + 1, r.top() + 1, r.right() - 1, r.top() + 1);
            painter.drawLine(r.left() + 1, r.top() + 1, r.left() + 1, r.bottom() - 1);
        }
        painter.drawImage(border, border, mSurface);
    });
}

void PictureBox::followSize() const
{
    QSize size = clientSize();
    if (size.isEmpty())
        size = QSize(1, 1);
    if (mSurface.size() == size)
        return;
    // What was drawn stays where it was; the area the box gained takes the background.
    const QImage old = mSurface;
    rebuildSurface();
    QPainter painter(&mSurface);
    painter.drawImage(0, 0, old);
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Click();
}
