// xp_canvas: the library's skinned window frame. It draws its own caption bar (icon, caption,
// close glyph) and border strips, moves its window by the caption bar, resizes it by the strips
// and grips, and switches between an active and an inactive look as its window gains and loses
// activation. Lengths of the caption bar are pixels; window positions are twips.
#pragma once

#include "controls/CanvasSkin.h"
#include "platform/ui/WindowHandlers.h"

#include <QImage>
#include <QPoint>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <array>

class PropertyBag;
class QEventLoop;
class QLabel;
class QMouseEvent;

class xp_canvas : public QWidget
{
    Q_OBJECT

public:
    explicit xp_canvas(QWidget* parent = nullptr);
    ~xp_canvas() override;

    // Public members. The setters let failures reach the caller (setting the caption of a
    // control without a window throws).
    QString Caption() const;
    void setCaption(const QString& vNewCaption);
    PicturePtr Icon() const { return m_Icon; }
    void setIcon(PicturePtr New_Icon);
    // Shows the active look without moving the keyboard focus.
    void SetFocus();
    bool Fixed_Single() const { return m_blnFixedSingle; }
    void setFixed_Single(bool vNewValue);
    // Makes FrmID topmost or not; OnTop becomes whether the window took the request.
    void AlwaysOnTop(QWidget* FrmID, bool& OnTop);
    // Turns the glyph hot or normal for a point in twips of hWndSource's client area.
    void ChangeCloseBtn(float X, float Y, QWidget* hWndSource);

    // The container's side: a new instance gets initProperties, a saved one readProperties;
    // `displayName` is the name the container gives the instance.
    void initProperties(const QString& displayName);
    void readProperties(const PropertyBag& bag, const QString& displayName);
    void writeProperties(PropertyBag& bag, const QString& displayName) const;

    // The skin pictures; a build supplies its own (the frame ships none). The look in force
    // shows after the next layout pass.
    CanvasSkin& skin() { return mSkin; }
    const CanvasSkin& skin() const { return mSkin; }
    // The caption bar's persistent surface, what the bar shows.
    const QImage& captionImage() const { return mCaptionImage; }

    // The layout pass: sizes and aligns the strips, paints the caption bar and places the glyph
    // and grips. Runs on every resize; every step that fails is skipped.
    void layoutPass();

    // The resize of the window by an edge (codes 0 left, 1 right, 2 top, 3 bottom, 4..7 the
    // corners) by the cursor's travel from ptStart to ptEnd in screen pixels.
    void ResizeParentForm(QWidget* frm, const QPoint& ptStart, const QPoint& ptEnd, qint16 nEdge);

    // The parts, for the container and for tests.
    QWidget* pictop() const { return mPictop; }
    QWidget* PicLeft() const { return mPicLeft; }
    QWidget* PicRight() const { return mPicRight; }
    QWidget* PicBottom() const { return mPicBottom; }
    QLabel* lblcaption() const { return mLblCaption; }
    QLabel* imgicon() const { return mImgIcon; }
    // Grips 2, 4, 5, 6 and 7; nullptr for the other indexes.
    QWidget* imgresize(int index) const;
    const QTimer& Timer1() const { return mTimer1; }
    const QTimer& Timer2() const { return mTimer2; }

signals:
    void Resize();
    void CloseMouseDown(qint16 Button, qint16 Shift, float X, float Y);
    // Relayed from the control's own surface; mouse positions in the control's twips.
    void Click();
    void DblClick();
    void KeyDown(qint16& KeyCode, qint16& Shift);
    void KeyPress(qint16& KeyAscii);
    void KeyUp(qint16& KeyCode, qint16& Shift);
    void MouseDown(qint16& Button, qint16& Shift, float& X, float& Y);
    void MouseMove(qint16& Button, qint16& Shift, float& X, float& Y);
    void MouseUp(qint16& Button, qint16& Shift, float& X, float& Y);
    // The saved setting `key` changed, so the container should save the settings again.
    void propertyChanged(const QString& key);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    // The window that carries the control, or nullptr while it has none.
    QWidget* parentForm() const;
    bool parentIsNormal() const;
    bool parentIsMaximised() const;

    void sizeCaptionImage(int width);
    void setPointers();
    // Whether `point` of `source` lies on the glyph (its right and bottom edges outside).
    bool hitsGlyph(QPoint point, const QWidget* source) const;
    void redrawGlyph();

    // Handlers of the parts.
    void captionPress(QMouseEvent* e);
    void captionMove(QMouseEvent* e);
    void moveParentUntilRelease(QMouseEvent* press);
    void edgePress();
    void edgeRelease(qint16 edge);
    void timer1Tick();
    void timer2Tick();
    void focusChanged(QWidget* old, QWidget* now);
    void becomeActive();

    bool filterPart(QObject* watched, QEvent* e);
    using MouseEvent = void (xp_canvas::*)(qint16&, qint16&, float&, float&);
    void relayMouse(MouseEvent event, QMouseEvent* e, qint16 button);
    qint16 edgeOf(QObject* part) const;

    // The handlers the window system calls, logged as "xp_canvas.<handler>".
    const WindowHandlers mHandlers{QStringLiteral("xp_canvas")};

    QPoint m_ptStart;
    QPoint m_ptEnd;
    PicturePtr m_Icon;
    bool m_blnFixedSingle = false;

    CanvasSkin mSkin;
    QImage mCaptionImage;
    QWidget* mPictop;
    QWidget* mPicLeft;
    QWidget* mPicRight;
    QWidget* mPicBottom;
    QLabel* mImgIcon;
    QLabel* mLblCaption;
    std::array<QWidget*, 8> mGrips{};
    QTimer mTimer1;
    QTimer mTimer2;

    // The move loop of a caption-bar press: where the press was and where the window was.
    QEventLoop* mMoveLoop = nullptr;
    QPoint mMovePress;
    QPoint mMoveOrigin;
    // A press on the control's own surface still waiting for its release, which is a click.
    bool mSurfacePressed = false;
};
