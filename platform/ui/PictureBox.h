// The picture box: a panel with a persistent surface (its background colour, its picture at the
// top left, then whatever is drawn on it), a Tag text, a border, and drawing in twips or through
// a drawing context in pixels. With AutoRedraw off the surface is rebuilt at each repaint and
// the Paint signal lets the owner draw on it again, so such drawing does not persist.
#pragma once

#include "platform/ui/DrawingContext.h"

#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QWidget>

class PictureBox : public QWidget
{
    Q_OBJECT

public:
    explicit PictureBox(QWidget* parent = nullptr);

    QString Tag() const { return mTag; }
    void setTag(const QString& tag) { mTag = tag; }

    // Setting a picture (or a null one, to clear it) rebuilds the surface: what was drawn before
    // is wiped.
    const QPixmap& Picture() const { return mPicture; }
    void setPicture(const QPixmap& picture);

    // Colours are 0xBBGGRR values or system colour references. A new background rebuilds the
    // surface; the foreground colour is that of lines and text drawn from then on.
    quint32 BackColor() const { return mBackColor; }
    void setBackColor(quint32 colour);
    quint32 ForeColor() const { return mForeColor; }
    void setForeColor(quint32 colour);
    QFont Font() const { return mDC.font(); }
    void setFont(const QFont& font) { mDC.setFont(font); }

    bool AutoRedraw() const { return mAutoRedraw; }
    void setAutoRedraw(bool on);

    // 0 none, 1 a sunken single border around the client area.
    int BorderStyle() const { return mBorderStyle; }
    void setBorderStyle(int style);

    // The client area in twips.
    int ScaleWidth() const;
    int ScaleHeight() const;

    // Rebuilds the surface: background and picture, nothing drawn.
    void Cls();
    // A line in the foreground colour between points given in twips; the end point is excluded.
    void Line(int x1, int y1, int x2, int y2);
    // Draws `text` into the client area as the drawing context places it (DrawingContext flags).
    void DrawText(const QString& text, unsigned flags);
    // Direct pixel drawing on the surface; call update() (or let Paint's caller repaint) after.
    DrawingContext& dc();

    // 0 brings the box in front of its siblings, 1 sends it behind them.
    void ZOrder(int position = 0);

    // The surface as it is now (client area only, without the border).
    const QImage& image() const;

signals:
    void Click();
    // Emitted while a box without AutoRedraw repaints, after its surface has been rebuilt.
    void Paint();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int borderWidth() const { return mBorderStyle == 1 ? 2 : 0; }
    QSize clientSize() const;
    void rebuildSurface() const;
    // A hidden box gets no resize events: the surface follows the size whenever it is used.
    void followSize() const;

    QString mTag;
    QPixmap mPicture;
    quint32 mBackColor = 0x8000000Fu; // button face
    quint32 mForeColor = 0x80000012u; // button text
    bool mAutoRedraw = true;
    int mBorderStyle = 0;
    mutable QImage mSurface;
    mutable DrawingContext mDC{&mSurface};
};
