// The skinned window frame: its parts, the layout pass, the caption-bar move loop, the resize by
// strips and grips, the glyph's hot state and the activation polling. Handlers that the window
// system calls run through the windows' event boundary; a step of a pass that fails is skipped.
#include "controls/xp_canvas.h"

#include "controls/CanvasGeometry.h"
#include "platform/com/ApartmentLock.h"
#include "platform/com/ComError.h"
#include "platform/ui/InputCodes.h"
#include "platform/ui/PropertyBag.h"
#include "platform/ui/SystemColors.h"
#include "platform/ui/VbWindowing.h"
#include "platform/vb/ResumeNext.h"
#include "platform/vb/VbConvert.h"

#include <QApplication>
#include <QCursor>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace {

constexpr int captionHeight = CanvasGeometry::captionHeight;
// Kept in 0xBBGGRR form and turned into RGB through SystemColors::toRgb at each use: the strips'
// background and the caption image's fill.
constexpr quint32 frameBlue = 0xC00000;

// The parent takes ownership of the part. The constructor turns the fill off again for pictop,
// which paints its own image.
QWidget* strip(QWidget* parent, const QString& name)
{
    auto* part = new QWidget(parent);
    part->setObjectName(name);
    part->setAutoFillBackground(true);
    QPalette palette = part->palette();
    palette.setColor(QPalette::Window, QColor(SystemColors::toRgb(frameBlue)));
    part->setPalette(palette);
    return part;
}

// A grip is an image without a picture: it draws nothing and takes the mouse.
QWidget* grip(QWidget* parent, int index, QRect designed)
{
    auto* part = new QWidget(parent);
    // The name carries the slot index, and eventFilter runs the part's handler under that name.
    part->setObjectName(QStringLiteral("imgresize(%1)").arg(index));
    part->setGeometry(designed);
    return part;
}

// Code 0 and any unlisted code give the arrow, which is how setPointers turns every resize cursor
// off when the frame is not sizable.
Qt::CursorShape pointerShape(int code)
{
    switch (code) {
    case 6: return Qt::SizeBDiagCursor;
    case 7: return Qt::SizeVerCursor;
    case 8: return Qt::SizeFDiagCursor;
    case 9: return Qt::SizeHorCursor;
    default: return Qt::ArrowCursor;
    }
}

} // namespace

xp_canvas::xp_canvas(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(SystemColors::toRgb(SystemColors::sysColor(15))));
    setPalette(palette);
    // These are the designed size that the grips' rectangles below assume. layoutPass later moves
    // only grips 2, 4 and 6, so grips 5 and 7 stay at their designed place.
    resize(410, 332);

    mPictop = strip(this, QStringLiteral("pictop"));
    mPictop->setAutoFillBackground(false);
    // filterPart paints the whole caption image on each paint event, so Qt need not clear the bar
    // first.
    mPictop->setAttribute(Qt::WA_OpaquePaintEvent);
    // Tracking lets the bar receive moves with no button held, which is what drives the glyph's
    // hot state through captionMove.
    mPictop->setMouseTracking(true);
    mPicLeft = strip(this, QStringLiteral("PicLeft"));
    mPicRight = strip(this, QStringLiteral("PicRight"));
    mPicBottom = strip(this, QStringLiteral("PicBottom"));

    mImgIcon = new QLabel(mPictop);
    mImgIcon->setObjectName(QStringLiteral("imgicon"));
    mImgIcon->setGeometry(2, 8, 16, 16);
    mImgIcon->setScaledContents(true);

    mLblCaption = new QLabel(QStringLiteral("Windows XP Controls"), mPictop);
    mLblCaption->setObjectName(QStringLiteral("lblcaption"));
    QFont font(QStringLiteral("宋体"));
    font.setPointSizeF(9.75);
    mLblCaption->setFont(font);
    QPalette labelPalette = mLblCaption->palette();
    labelPalette.setColor(QPalette::WindowText, Qt::white);
    mLblCaption->setPalette(labelPalette);
    mLblCaption->move(22, 8);
    mLblCaption->adjustSize();

    // Slots 0, 1 and 3 stay null, because edgeOf gives those codes to the left, right and bottom
    // strips. Each edge code therefore names either a strip or a grip.
    mGrips[7] = grip(mPictop, 7, {0, 0, 9, 9});
    mGrips[2] = grip(mPictop, 2, {8, 0, 393, 9});
    mGrips[6] = grip(mPictop, 6, {400, 0, 9, 9});
    mGrips[5] = grip(mPicBottom, 5, {1, 0, 9, 9});
    mGrips[4] = grip(mPicBottom, 4, {398, 0, 13, 11});

    // Every part's input and the bar's painting go through filterPart.
    for (QObject* part :
         std::initializer_list<QObject*>{mPictop, mLblCaption, mImgIcon, mPicLeft, mPicRight, mPicBottom})
        part->installEventFilter(this);
    for (QWidget* g : mGrips)
        if (g)
            g->installEventFilter(this);

    // Both timers run from construction. Each one stops itself only after it has switched the
    // images.
    mTimer1.setInterval(10);
    mTimer2.setInterval(10);
    connect(&mTimer1, &QTimer::timeout, this, &xp_canvas::timer1Tick);
    connect(&mTimer2, &QTimer::timeout, this, &xp_canvas::timer2Tick);
    connect(qApp, &QApplication::focusChanged, this, &xp_canvas::focusChanged);
    mTimer1.start();
    mTimer2.start();

    mSkin.SetActiveImages();
    // This must come after all the parts and grips exist, because layoutPass uses every strip and
    // grips 2, 4 and 6.
    layoutPass();
}

xp_canvas::~xp_canvas()
{
    // A drag still in progress is inside the nested loop of moveParentUntilRelease, so quitting it
    // lets that exec return.
    if (mMoveLoop)
        mMoveLoop->quit();
}

QWidget* xp_canvas::imgresize(int index) const
{
    // Out-of-range indexes and the empty slots 0, 1 and 3 give null.
    return index >= 0 && index < int(mGrips.size()) ? mGrips[index] : nullptr;
}

// ---- Members ----

QString xp_canvas::Caption() const
{
    return mLblCaption->text();
}

void xp_canvas::setCaption(const QString& vNewCaption)
{
    // The label is changed before the parent check. Without a parent form the label already shows
    // the new text when the error is thrown, and no layout or notification follows.
    mLblCaption->setText(vNewCaption);
    mLblCaption->adjustSize();
    QWidget* form = parentForm();
    if (!form)
        throw ComError::runtime(91);
    form->setWindowTitle(vNewCaption);
    layoutPass();
    emit propertyChanged(QStringLiteral("Caption"));
}

void xp_canvas::setIcon(PicturePtr New_Icon)
{
    m_Icon = std::move(New_Icon);
    // A null picture clears the icon.
    mImgIcon->setPixmap(m_Icon ? QPixmap::fromImage(m_Icon->image()) : QPixmap());
    emit propertyChanged(QStringLiteral("Icon"));
}

void xp_canvas::SetFocus()
{
    // Both timers are stopped first so that a pending tick cannot switch back to the inactive
    // images.
    mTimer1.stop();
    mTimer2.stop();
    becomeActive();
}

void xp_canvas::setFixed_Single(bool vNewValue)
{
    m_blnFixedSingle = vNewValue;
    // The pass re-runs setPointers, so the resize cursors follow the new setting.
    layoutPass();
}

void xp_canvas::AlwaysOnTop(QWidget* FrmID, bool& OnTop)
{
    // A null widget or a widget that is not a window reports false through OnTop.
    if (!FrmID || !FrmID->isWindow()) {
        OnTop = false;
        return;
    }
    const bool wasVisible = FrmID->isVisible();
    FrmID->setWindowFlag(Qt::WindowStaysOnTopHint, OnTop);
    // Changing a window's flags hides it; the request leaves position, size and visibility alone.
    if (wasVisible)
        FrmID->show();
    OnTop = true;
}

void xp_canvas::ChangeCloseBtn(float X, float Y, QWidget* hWndSource)
{
    const QPoint point(twipsToWholePixels(X), twipsToWholePixels(Y));
    const bool inside = hitsGlyph(point, hWndSource);
    // Tag "1" is the normal glyph and "0" is the hot glyph. For example, a pointer entering the
    // glyph while the tag is "1" gives inside true and normal true, so the tag becomes "0" and the
    // glyph is redrawn. A change is drawn only on crossing the glyph's edge.
    const bool normal = mSkin.closeTag() == QLatin1String("1");
    if (inside == !normal)
        return;
    mSkin.setCloseTag(inside ? QStringLiteral("0") : QStringLiteral("1"));
    redrawGlyph();
    // The repaint is immediate, so the hot state shows without waiting for the event loop.
    mPictop->repaint();
}

// ---- Saved settings ----

void xp_canvas::initProperties(const QString& displayName)
{
    // setCaption throws when there is no parent form, so this needs the control to be placed on a
    // window already.
    setCaption(displayName);
    setFixed_Single(false);
}

void xp_canvas::readProperties(const PropertyBag& bag, const QString& displayName)
{
    // The display name is also the default for a missing caption.
    setCaption(CStr(bag.readProperty(QStringLiteral("Caption"), displayName)));
    setFixed_Single(CBool(bag.readProperty(QStringLiteral("Fixed_Single"), false)));
}

void xp_canvas::writeProperties(PropertyBag& bag, const QString&) const
{
    // The caption is taken from the label's text, under the same key that readProperties reads.
    bag.writeProperty(QStringLiteral("Caption"), Caption());
    bag.writeProperty(QStringLiteral("Fixed_Single"), m_blnFixedSingle);
}

// ---- The layout pass ----

QWidget* xp_canvas::parentForm() const
{
    // The result is the top-level window, which can be several levels up, and it is null only when
    // the control has no parent widget.
    return parentWidget() ? window() : nullptr;
}

bool xp_canvas::parentIsNormal() const
{
    const QWidget* form = parentForm();
    // With no form this counts as normal, so layoutPass still paints the caption.
    return !form || !(form->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized));
}

bool xp_canvas::parentIsMaximised() const
{
    const QWidget* form = parentForm();
    return form && (form->windowState() & Qt::WindowMaximized) && !(form->windowState() & Qt::WindowMinimized);
}

void xp_canvas::layoutPass()
{
    // Every rectangle of the pass is derived from the control's size and the glyph's size.
    const CanvasGeometry g = CanvasGeometry::forSize(size(), mSkin.glyphRect().size());
    resumeNext([&] {
        mPictop->setGeometry(g.pictop);
        mPicBottom->setGeometry(g.PicBottom);
        mPicLeft->setGeometry(g.PicLeft);
        mPicRight->setGeometry(g.PicRight);
        // The strips are placed before the image is sized, because the image takes pictop's new
        // width.
        sizeCaptionImage(g.pictop.width());
    });
    DrawingContext dc(&mCaptionImage);
    resumeNext([&] {
        // A minimised or maximised form leaves the caption unpainted, so the image keeps its old
        // pixels.
        if (parentIsNormal())
            mSkin.paintCaption(dc, g.pictop.width(), g.pictop.height());
    });
    // The glyph is moved before it is drawn, and it is drawn after the caption so that it sits on
    // top of it.
    resumeNext([&] { mSkin.moveGlyph(g.glyph.left(), g.glyph.top()); });
    resumeNext([&] { mSkin.drawGlyph(dc); });
    resumeNext([&] {
        // Only the right-hand and top grips follow the size. Grips 5 and 7 sit at the left
        // corners, which do not move.
        mGrips[6]->setGeometry(g.imgresize6);
        mGrips[2]->setGeometry(g.imgresize2);
        mGrips[4]->setGeometry(g.imgresize4);
    });
    resumeNext([&] { setPointers(); });
    resumeNext([&] {
        mPictop->raise();
        mPictop->update();
    });
    // Pending events are processed before Resize is raised. Resize is raised by every pass: from
    // the timers, setCaption, focus changes and resizes.
    DoEvents();
    emit Resize();
}

void xp_canvas::sizeCaptionImage(int width)
{
    // The bar keeps what was drawn on it; a wider bar shows its background where it grew.
    if (mCaptionImage.width() == width && mCaptionImage.height() == captionHeight)
        return;
    // For example, widening from 400 to 420 gives a 420-pixel image filled with frameBlue with the
    // old 400 columns copied at 0,0, so columns 400–419 show the fill. Shrinking crops the image,
    // and a negative width gives a null image, which the check below skips.
    QImage grown(std::max(width, 0), captionHeight, QImage::Format_RGB32);
    grown.fill(SystemColors::toRgb(frameBlue));
    if (!mCaptionImage.isNull() && !grown.isNull()) {
        QPainter painter(&grown);
        painter.drawImage(0, 0, mCaptionImage);
    }
    mCaptionImage = grown;
}

void xp_canvas::setPointers()
{
    const bool minimised = parentForm() && (parentForm()->windowState() & Qt::WindowMinimized);
    // A minimised sizable frame keeps whatever cursors it had.
    if (!m_blnFixedSingle && minimised)
        return;
    // A fixed frame or a maximised form sets every part to code 0, the arrow.
    const bool sizable = !m_blnFixedSingle && !parentIsMaximised();
    auto set = [&](QWidget* part, int code) { part->setCursor(pointerShape(sizable ? code : 0)); };
    set(mPicLeft, 9);
    set(mPicRight, 9);
    set(mPicBottom, 7);
    set(mGrips[2], 7);
    set(mGrips[4], 8);
    set(mGrips[7], 8);
    set(mGrips[5], 6);
    set(mGrips[6], 6);
}

// ---- The close glyph ----

bool xp_canvas::hitsGlyph(QPoint point, const QWidget* source) const
{
    const QRect glyph = mSkin.glyphRect();
    const QPoint topLeft = mPictop->mapToGlobal(glyph.topLeft());
    // The glyph's right and bottom edges are excluded, as in the image's own coordinates.
    const QPoint bottomRight = mPictop->mapToGlobal(QPoint(glyph.left() + glyph.width(), glyph.top() + glyph.height()));
    // Without a source widget, the point is taken to be in screen coordinates already.
    const QPoint screen = source ? source->mapToGlobal(point) : point;
    return screen.x() >= topLeft.x() && screen.x() < bottomRight.x() && screen.y() >= topLeft.y()
           && screen.y() < bottomRight.y();
}

void xp_canvas::redrawGlyph()
{
    // Only the glyph is redrawn over the existing image, and the caption is not repainted.
    DrawingContext dc(&mCaptionImage);
    mSkin.drawGlyph(dc);
}

// ---- Input on the parts ----

bool xp_canvas::eventFilter(QObject* watched, QEvent* e)
{
    // If the run ends without filterPart returning, handled stays true and the event is consumed.
    bool handled = true;
    // Logged under the part's name: "xp_canvas.pictop", "xp_canvas.imgresize(6)".
    mHandlers.run(watched->objectName(), [&] { handled = filterPart(watched, e); });
    return handled;
}

bool xp_canvas::filterPart(QObject* watched, QEvent* e)
{
    const QEvent::Type type = e->type();
    if (watched == mPictop && type == QEvent::Paint) {
        QPainter painter(mPictop);
        painter.drawImage(0, 0, mCaptionImage);
        return true;
    }
    const bool mouse = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease
                       || type == QEvent::MouseMove || type == QEvent::MouseButtonDblClick;
    if (!mouse)
        return false;
    // Mouse input on the icon is swallowed, so pressing it neither moves the window nor reaches
    // the bar.
    if (watched == mImgIcon)
        return true;
    auto* me = static_cast<QMouseEvent*>(e);
    if (watched == mPictop || watched == mLblCaption) {
        // While a drag runs, the window goes to its origin plus the cursor's travel. For example,
        // a press at (500,300) with the window at (100,100) and the cursor now at (530,310) moves
        // the window to (130,110). A release quits the loop.
        if (mMoveLoop) {
            if (type == QEvent::MouseMove)
                parentForm()->move(mMoveOrigin + me->globalPosition().toPoint() - mMovePress);
            else if (type == QEvent::MouseButtonRelease)
                mMoveLoop->quit();
            return true;
        }
        if (type == QEvent::MouseButtonPress) {
            // A press on the bar also tests the glyph. A press on the label only starts a move,
            // and only when the form is normal.
            if (watched == mPictop)
                captionPress(me);
            else if (parentIsNormal())
                moveParentUntilRelease(me);
        } else if (type == QEvent::MouseMove && watched == mPictop) {
            captionMove(me);
        }
        return true;
    }
    const qint16 edge = edgeOf(watched);
    if (edge < 0)
        return false;
    // A resize happens only on release, from the cursor's travel between press and release.
    // Nothing follows the cursor during the drag.
    if (type == QEvent::MouseButtonPress)
        edgePress();
    else if (type == QEvent::MouseButtonRelease)
        edgeRelease(edge);
    return true;
}

qint16 xp_canvas::edgeOf(QObject* part) const
{
    if (part == mPicLeft)
        return 0;
    if (part == mPicRight)
        return 1;
    if (part == mPicBottom)
        return 3;
    for (int i = 0; i < int(mGrips.size()); ++i)
        if (mGrips[i] && part == mGrips[i])
            return qint16(i);
    return -1;
}

void xp_canvas::captionPress(QMouseEvent* e)
{
    const float x = float(e->position().x());
    const float y = float(e->position().y());
    // The glyph is tested at the press position before the move loop runs. The signal is emitted
    // only after the release, and it carries pixel coordinates, not twips as relayMouse sends.
    const bool onGlyph = hitsGlyph(QPoint(int(std::nearbyint(x)), int(std::nearbyint(y))), mPictop);
    const qint16 button = buttonCode(e->button());
    const qint16 shift = shiftCode(e->modifiers());
    if (parentIsNormal())
        moveParentUntilRelease(e);
    DoEvents();
    if (onGlyph)
        emit CloseMouseDown(button, shift, x, y);
}

void xp_canvas::captionMove(QMouseEvent* e)
{
    // The position goes out in twips, and ChangeCloseBtn converts it back to whole pixels.
    ChangeCloseBtn(float(pixelsToTwips(e->position().x())), float(pixelsToTwips(e->position().y())), mPictop);
}

void xp_canvas::moveParentUntilRelease(QMouseEvent* press)
{
    // The window follows the cursor until the button is released, as the window system's own
    // move loop does; the press handler goes on only after the release.
    QWidget* form = parentForm();
    if (!form)
        return;
    // filterPart moves the window from these two points while the loop runs.
    mMovePress = press->globalPosition().toPoint();
    mMoveOrigin = form->pos();
    QEventLoop loop;
    // The pointer refers to this local loop only during exec. filterPart and the destructor test
    // it, so it is cleared right after.
    mMoveLoop = &loop;
    // Other threads' calls run while the candidate drags; the move handlers lock for themselves.
    const ApartmentLock::Released whileMoving;
    loop.exec();
    mMoveLoop = nullptr;
}

void xp_canvas::edgePress()
{
    // A fixed frame records no start, and edgeRelease ignores the release.
    if (!m_blnFixedSingle)
        m_ptStart = QCursor::pos();
}

void xp_canvas::edgeRelease(qint16 edge)
{
    if (m_blnFixedSingle)
        return;
    m_ptEnd = QCursor::pos();
    ResizeParentForm(parentForm(), m_ptStart, m_ptEnd, edge);
}

void xp_canvas::ResizeParentForm(QWidget* frm, const QPoint& ptStart, const QPoint& ptEnd, qint16 nEdge)
{
    // A minimised or maximised window refuses to be moved, and so does a negative size.
    if (!frm || (frm->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)))
        return;
    // When resized gives no rectangle, for example for a negative size, the window keeps its
    // geometry.
    if (const std::optional<QRect> outer = CanvasGeometry::resized(frm->geometry(), ptEnd - ptStart, nEdge))
        frm->setGeometry(*outer);
}

// ---- Activation ----

void xp_canvas::timer1Tick()
{
    // The layout pass raises the container's Resize: a tick is a handler like any other.
    mHandlers.run("Timer1_Timer", [&] {
        // While the form stays active, the tick returns and the timer keeps running. The first
        // tick after the form has lost activation switches to the inactive images, runs the pass
        // and stops the timer.
        if (QApplication::activeWindow() && QApplication::activeWindow() == parentForm())
            return;
        resumeNext([&] { mSkin.SetInactiveImages(); });
        resumeNext([&] { layoutPass(); });
        mTimer1.stop();
    });
}

void xp_canvas::timer2Tick()
{
    mHandlers.run("Timer2_Timer", [&] {
        // This mirrors timer 1. For example, when focus moves from the canvas to a sibling on the
        // same form, this tick finds the form active, reapplies the active images and stops, while
        // timer 1 keeps waiting for the form to lose activation.
        if (!QApplication::activeWindow() || QApplication::activeWindow() != parentForm())
            return;
        resumeNext([&] { mSkin.SetActiveImages(); });
        resumeNext([&] { layoutPass(); });
        mTimer2.stop();
    });
}

void xp_canvas::focusChanged(QWidget* old, QWidget* now)
{
    // Focus counts as inside when it is on the control itself or on any of its descendants.
    auto inside = [this](QWidget* w) { return w && (w == this || isAncestorOf(w)); };
    mHandlers.run("UserControl_Focus", [&] {
        if (!inside(old) && inside(now)) {
            mTimer1.stop();
            becomeActive();
        } else if (inside(old) && !inside(now)) {
            mTimer1.start();
            mTimer2.start();
        }
    });
}

void xp_canvas::becomeActive()
{
    mSkin.SetActiveImages();
    layoutPass();
}

// ---- The control's own surface ----

void xp_canvas::resizeEvent(QResizeEvent*)
{
    mHandlers.run("UserControl_Resize", [&] { layoutPass(); });
}

void xp_canvas::focusInEvent(QFocusEvent* e)
{
    // The base handler still runs after the timers have been stopped and the active images
    // applied.
    mHandlers.run("UserControl_GotFocus", [&] { SetFocus(); });
    QWidget::focusInEvent(e);
}

void xp_canvas::relayMouse(MouseEvent event, QMouseEvent* e, qint16 button)
{
    qint16 shift = shiftCode(e->modifiers());
    float x = float(pixelsToTwips(e->position().x()));
    float y = float(pixelsToTwips(e->position().y()));
    // The signal is called through a member pointer, so one helper serves MouseDown, MouseMove and
    // MouseUp, each with coordinates in twips.
    emit(this->*event)(button, shift, x, y);
}

void xp_canvas::mousePressEvent(QMouseEvent* e)
{
    mHandlers.run("UserControl_MouseDown", [&] {
        // The press is remembered for Click, and only a left button counts.
        mSurfacePressed = e->button() == Qt::LeftButton;
        relayMouse(&xp_canvas::MouseDown, e, buttonCode(e->button()));
    });
}

void xp_canvas::mouseMoveEvent(QMouseEvent* e)
{
    // A move has no single button, so the held buttons are combined.
    mHandlers.run("UserControl_MouseMove", [&] { relayMouse(&xp_canvas::MouseMove, e, buttonsCode(e->buttons())); });
}

void xp_canvas::mouseReleaseEvent(QMouseEvent* e)
{
    mHandlers.run("UserControl_MouseUp", [&] {
        relayMouse(&xp_canvas::MouseUp, e, buttonCode(e->button()));
        // MouseUp is raised first. Click needs a left press on the surface and a left release
        // inside its rectangle, and the flag is reset either way.
        const bool click = mSurfacePressed && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
        mSurfacePressed = false;
        if (click)
            emit Click();
    });
}

void xp_canvas::mouseDoubleClickEvent(QMouseEvent*)
{
    mHandlers.run("UserControl_DblClick", [&] { emit DblClick(); });
}

void xp_canvas::keyPressEvent(QKeyEvent* e)
{
    mHandlers.run("UserControl_KeyDown", [&] {
        qint16 keyCode = virtualKey(e->key());
        qint16 shift = shiftCode(e->modifiers());
        emit KeyDown(keyCode, shift);
        if (!e->text().isEmpty()) {
            // Only keys that produce text raise KeyPress, with the first UTF-16 unit of the text
            // narrowed to qint16.
            qint16 keyAscii = qint16(e->text().at(0).unicode());
            emit KeyPress(keyAscii);
        }
    });
}

void xp_canvas::keyReleaseEvent(QKeyEvent* e)
{
    mHandlers.run("UserControl_KeyUp", [&] {
        qint16 keyCode = virtualKey(e->key());
        qint16 shift = shiftCode(e->modifiers());
        emit KeyUp(keyCode, shift);
    });
}
