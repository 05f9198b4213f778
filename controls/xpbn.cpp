// The skinned push button: property members, saved settings, the press state machine for
// mouse and keyboard, the access key, and the painter with its seven styles. Every paint
// starts from a cleared image, so a look depends only on the fields at the time of the paint.
#include "controls/xpbn.h"

#include "platform/com/ComError.h"
#include "platform/ui/PropertyBag.h"
#include "platform/ui/SystemColors.h"
#include "platform/vb/VbConvert.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcutEvent>
#include <algorithm>
#include <cmath>

namespace {

constexpr quint8 stateUp = 0;
constexpr quint8 stateDown = 2;

// Style 3's fixed blues.
constexpr qint32 style3Border = 0x733C00;
constexpr qint32 style3Corner = 0x7B4D10;
constexpr qint32 style3Frame = 0xE7AE8C;
constexpr qint32 style3BottomLine = 0xEF826B;
constexpr qint32 style3TopLine = 0xFFE7CE;
constexpr qint32 style3SecondLine = 0xF7D7BD;
constexpr qint32 style3SideLine = 0xF0D1B5;
// Style 5's caption frames.
constexpr qint32 style5FocusUp = 0xCC9999;
constexpr qint32 style5FocusDown = 0x000000;

constexpr unsigned captionFlags = DrawingContext::TextCenter | DrawingContext::TextVCenter
                                  | DrawingContext::TextSingleLine | DrawingContext::TextExpandTabs;

qint32 sysColor(int index)
{
    return qint32(SystemColors::sysColor(index));
}

qint32 roundHalfEven(double value)
{
    return qint32(std::nearbyint(value));
}

// Style 3's shading offset of row i: computed in single precision, rounded half to even.
qint32 shadingOffset(float step, qint32 i)
{
    const float offset = -step * float(i);
    return qint32(std::nearbyint(offset));
}

qint16 buttonCode(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

qint16 buttonsCode(Qt::MouseButtons buttons)
{
    return qint16((buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0)
                  | (buttons & Qt::MiddleButton ? 4 : 0));
}

qint16 shiftCode(Qt::KeyboardModifiers modifiers)
{
    return qint16((modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0)
                  | (modifiers & Qt::AltModifier ? 4 : 0));
}

// The window system's key codes, which the control's events carry.
qint16 virtualKey(int key)
{
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return qint16(key);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return qint16(112 + (key - Qt::Key_F1));
    switch (key) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: case Qt::Key_Backtab: return 9;
    case Qt::Key_Return: case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    default: return 0;
    }
}

// A saved font must be a font object; anything else is a type mismatch.
QFont toFont(const QVariant& value)
{
    if (value.metaType().id() != QMetaType::QFont)
        throw ComError::runtime(13);
    return value.value<QFont>();
}

} // namespace

xpbn::xpbn(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    QFont drawingFont(QStringLiteral("MS Sans Serif"));
    drawingFont.setPointSizeF(8.25);
    mDC.setFont(drawingFont);

    mLastButton = 1;
    mTextRectDown.left = 2;
    mTextRectDown.top = 2;
    SetColors();
}

void xpbn::setBackColor(qint32 theCol)
{
    mBackColor = theCol;
    SetColors();
    Redraw(mLastState, true);
    emit propertyChanged(QStringLiteral("BCOL"));
}

void xpbn::setForeColor(qint32 theCol)
{
    mForeColor = theCol;
    SetColors();
    Redraw(mLastState, true);
    emit propertyChanged(QStringLiteral("FCOL"));
}

void xpbn::setButtonType(qint32 newValue)
{
    mButtonType = newValue;
    handleResize();
    Redraw(stateUp, true);
    emit propertyChanged(QStringLiteral("BTYPE"));
}

void xpbn::setCaption(const QString& newValue)
{
    mCaption = newValue;
    SetAccessKey();
    Redraw(stateUp, true);
    emit propertyChanged(QStringLiteral("TX"));
}

void xpbn::setEnabled(bool newValue)
{
    mEnabled = newValue;
    Redraw(stateUp, true);
    // A widget's enabled state is also what keeps input away from it, so this one call is
    // both the control's own state and its window's disabled style.
    QWidget::setEnabled(newValue);
    emit propertyChanged(QStringLiteral("ENAB"));
}

void xpbn::setFont(const QFont& newFont)
{
    mFont = newFont;
    mDC.setFont(mFont);
    Redraw(stateUp, true);
    emit propertyChanged(QStringLiteral("FONT"));
}

void xpbn::setColorScheme(qint32 newValue)
{
    mColorScheme = newValue;
    SetColors();
    Redraw(stateUp, true);
    emit propertyChanged(QStringLiteral("COLTYPE"));
}

void xpbn::setShowFocusRect(bool newValue)
{
    mShowFocusRect = newValue;
    Redraw(mLastState, true);
    emit propertyChanged(QStringLiteral("FOCUSR"));
}

int xpbn::AnsiLen(const QString& text)
{
    return int(text.toLocal8Bit().size());
}

qint32 xpbn::AdjustColor(qint32 color, qint32 offset, bool proportional)
{
    // Truncating division with the dividend's sign, so a negative value (a system colour
    // reference) splits the way the channel arithmetic always has.
    const qint64 r = color & 255;
    const qint64 g = (color / 256) % 256;
    const qint64 b = (color / 65536) % 256;
    const qint64 red = std::clamp<qint64>(r + offset, 0, 255);
    const qint64 green = std::clamp<qint64>(g + offset, 0, 255);
    const qint64 blue = std::clamp<qint64>(proportional ? b + (b * offset) / 192 : b + offset, 0, 255);
    return qint32(red + 256 * green + 65536 * blue);
}

void xpbn::initProperties()
{
    mEnabled = true;
    mShowFocusRect = true;
    mFont = mDC.font();
    mButtonType = 2;
    mColorScheme = 1;
    mBackColor = sysColor(15);
    mForeColor = sysColor(18);
}

void xpbn::readProperties(const PropertyBag& bag)
{
    mButtonType = CLng(bag.readProperty(QStringLiteral("BTYPE"), 3));
    mCaption = CStr(bag.readProperty(QStringLiteral("TX"), QStringLiteral("Button")));
    mEnabled = CBool(bag.readProperty(QStringLiteral("ENAB"), true));
    mFont = toFont(bag.readProperty(QStringLiteral("FONT"), mDC.font()));
    mColorScheme = CLng(bag.readProperty(QStringLiteral("COLTYPE"), 1));
    mShowFocusRect = CBool(bag.readProperty(QStringLiteral("FOCUSR"), true));
    mBackColor = CLng(bag.readProperty(QStringLiteral("BCOL"), sysColor(15)));
    mForeColor = CLng(bag.readProperty(QStringLiteral("FCOL"), sysColor(18)));

    QWidget::setEnabled(mEnabled);
    mDC.setFont(mFont);
    SetColors();
    SetAccessKey();
    Redraw(stateUp, true);
}

void xpbn::writeProperties(PropertyBag& bag) const
{
    bag.writeProperty(QStringLiteral("BTYPE"), mButtonType);
    bag.writeProperty(QStringLiteral("TX"), mCaption);
    bag.writeProperty(QStringLiteral("ENAB"), mEnabled);
    bag.writeProperty(QStringLiteral("FONT"), mFont);
    bag.writeProperty(QStringLiteral("COLTYPE"), mColorScheme);
    bag.writeProperty(QStringLiteral("FOCUSR"), mShowFocusRect);
    bag.writeProperty(QStringLiteral("BCOL"), mBackColor);
    bag.writeProperty(QStringLiteral("FCOL"), mForeColor);
}

void xpbn::setDisplayAsDefault(bool isDefault)
{
    mDisplayAsDefault = isDefault;
    ambientChanged();
}

// ---- Qt's notifications, turned into the control's handlers ----

bool xpbn::event(QEvent* e)
{
    if (mShortcutId != 0 && e->type() == QEvent::Shortcut
        && static_cast<QShortcutEvent*>(e)->shortcutId() == mShortcutId) {
        accessKeyPressed();
        return true;
    }
    return QWidget::event(e);
}

void xpbn::paintEvent(QPaintEvent*)
{
    if (mImage.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, mImage);
}

void xpbn::resizeEvent(QResizeEvent*)
{
    handleResize();
}

void xpbn::mousePressEvent(QMouseEvent* e)
{
    const qint16 button = buttonCode(e->button());
    if (button == 0)
        return QWidget::mousePressEvent(e);
    mPressed = e->button();
    mouseDown(button, shiftCode(e->modifiers()), float(e->position().x()), float(e->position().y()));
}

void xpbn::mouseMoveEvent(QMouseEvent* e)
{
    mouseMove(buttonsCode(e->buttons()), shiftCode(e->modifiers()), float(e->position().x()),
              float(e->position().y()));
}

void xpbn::mouseReleaseEvent(QMouseEvent* e)
{
    const qint16 button = buttonCode(e->button());
    if (button == 0)
        return QWidget::mouseReleaseEvent(e);
    mouseUp(button, shiftCode(e->modifiers()), float(e->position().x()), float(e->position().y()));
    // A press and release of one button over the control is a click.
    if (e->button() != mPressed)
        return;
    mPressed = Qt::NoButton;
    if (rect().contains(e->position().toPoint()))
        clickRoutine();
}

void xpbn::mouseDoubleClickEvent(QMouseEvent*)
{
    // Qt reports the second press of a double click only as this event; as no press was
    // recorded for it, its release makes no click.
    doubleClick();
}

void xpbn::keyPressEvent(QKeyEvent* e)
{
    keyDown(virtualKey(e->key()), shiftCode(e->modifiers()));
    if (!e->text().isEmpty() && !(e->modifiers() & Qt::AltModifier)) {
        qint16 keyAscii = qint16(e->text().at(0).unicode());
        emit KeyPress(keyAscii);
    }
    // Keys the control has no use for go on to the window (Escape, Enter for a dialog).
    const int key = e->key();
    const bool used = key == Qt::Key_Space || key == Qt::Key_Left || key == Qt::Key_Right
                      || key == Qt::Key_Up || key == Qt::Key_Down;
    e->setAccepted(used);
}

void xpbn::keyReleaseEvent(QKeyEvent* e)
{
    // A held key repeats its key-down alone; the releases Qt reports between repeats are not
    // real ones.
    if (e->isAutoRepeat())
        return;
    keyUp(virtualKey(e->key()), shiftCode(e->modifiers()));
}

void xpbn::focusInEvent(QFocusEvent* e)
{
    mHasFocus = true;
    Redraw(mLastState, true);
    QWidget::focusInEvent(e);
}

void xpbn::focusOutEvent(QFocusEvent* e)
{
    mHasFocus = false;
    Redraw(mLastState, true);
    QWidget::focusOutEvent(e);
}

// ---- The control's handlers ----

void xpbn::accessKeyPressed()
{
    mLastButton = 1;
    clickRoutine();
}

void xpbn::ambientChanged()
{
    Redraw(mLastState, true);
}

void xpbn::clickRoutine()
{
    if (mLastButton != 1 || !mEnabled)
        return;
    Redraw(stateUp, true);
    // The released look must be on the screen before the container's handler runs.
    repaint();
    emit Click();
}

void xpbn::doubleClick()
{
    if (mLastButton == 1)
        mouseDown(1, 1, 1, 1);
}

void xpbn::keyDown(qint16 keyCode, qint16 shift)
{
    emit KeyDown(keyCode, shift);
    // The handler may have changed the key: what follows uses its value. A code that does
    // not fit the one-byte key store is kept as no key rather than raising an overflow
    // inside a key handler.
    mLastKey = keyCode >= 0 && keyCode <= 255 ? quint8(keyCode) : 0;
    if (keyCode == 32)
        mouseDown(1, 1, 1, 1);
    else if (keyCode == 39 || keyCode == 40)
        focusNextPrevChild(true);
    else if (keyCode == 37 || keyCode == 38)
        focusNextPrevChild(false);
}

void xpbn::keyUp(qint16 keyCode, qint16 shift)
{
    emit KeyUp(keyCode, shift);
    if (mLastKey == 32 && keyCode == 32) {
        mouseUp(1, 1, 1, 1);
        mLastButton = 1;
        clickRoutine();
    }
}

void xpbn::mouseDown(qint16 button, qint16 shift, float x, float y)
{
    mLastButton = quint8(button);
    if (button != 2)
        Redraw(stateDown, false);
    emit MouseDown(button, shift, x, y);
}

void xpbn::mouseMove(qint16 button, qint16 shift, float x, float y)
{
    if (button < 2) {
        const bool inside = x >= 0 && x <= mWidth && y >= 0 && y <= mHeight;
        if (!inside)
            Redraw(stateUp, false);
        else if (button == 1)
            Redraw(stateDown, false);
    }
    emit MouseMove(button, shift, x, y);
}

void xpbn::mouseUp(qint16 button, qint16 shift, float x, float y)
{
    if (button != 2)
        Redraw(stateUp, false);
    emit MouseUp(button, shift, x, y);
}

void xpbn::handleResize()
{
    mHeight = height();
    mWidth = width();
    mTextRect.right = mWidth;
    mTextRect.bottom = mHeight;
    mTextRectDown.right = mWidth;
    mTextRectDown.bottom = mHeight;
    mFocusRect = {4, 4, mWidth - 4, mHeight - 4};
    if (mImage.size() != QSize(mWidth, mHeight))
        mImage = QImage(mWidth, mHeight, QImage::Format_RGB32);
    mRegion = MakeRegion();
    setMask(mRegion);
    Redraw(stateUp, true);
}

// ---- Painter ----

void xpbn::Redraw(quint8 state, bool force)
{
    if (!force && mCaption == mLastCaption && state == mLastState)
        return;
    if (mHeight == 0)
        return;
    mLastState = state;
    mLastCaption = mCaption;
    const bool focusShown = mHasFocus && ShowFocusRect();

    mDC.clear(SystemColors::systemFlag | 15);
    DrawRect(0, 0, mWidth, mHeight, mColors.face, false);
    Look look = Look::Disabled;
    if (mEnabled) {
        mDC.setTextColor(mColors.text);
        if (state != stateUp && state != stateDown) {
            update();
            return;
        }
        look = state == stateUp ? Look::Up : Look::Down;
    }
    switch (mButtonType) {
    case 1: paintStyle1(look, focusShown); break;
    case 2: paintStyle2(look, focusShown); break;
    case 3: paintStyle3(look); break;
    case 4: paintStyle4(look); break;
    case 5: paintStyle5(look, focusShown); break;
    case 6: paintStyle6(look, focusShown); break;
    case 7: paintStyle7(look, focusShown); break;
    default: break;
    }
    update();
}

void xpbn::DrawRect(qint32 x, qint32 y, qint32 width, qint32 height, qint32 colour, bool frameOnly)
{
    if (frameOnly)
        mDC.frameRect(x, y, x + width, y + height, quint32(colour));
    else
        mDC.fillRect(x, y, x + width, y + height, quint32(colour));
}

void xpbn::DrawLine(qint32 x1, qint32 y1, qint32 x2, qint32 y2, qint32 colour)
{
    mDC.setForeColor(quint32(colour));
    mDC.moveTo(x1, y1);
    mDC.lineTo(x2, y2);
}

void xpbn::DrawPixel(qint32 x, qint32 y, qint32 colour)
{
    mDC.setPixel(x, y, quint32(colour));
}

void xpbn::DrawFocus()
{
    mDC.setTextColor(quint32(mColors.text));
    mDC.drawFocusRect(mFocusRect.left, mFocusRect.top, mFocusRect.right, mFocusRect.bottom);
}

void xpbn::SetColors()
{
    switch (mColorScheme) {
    case 2:
        mColors = {mBackColor,
                   AdjustColor(mBackColor, 31, false),
                   AdjustColor(mBackColor, 47, false),
                   AdjustColor(mBackColor, -64, false),
                   AdjustColor(mBackColor, -192, false),
                   mForeColor};
        break;
    case 3:
        mColors = {0xC0C0C0, 0xDFDFDF, 0xFFFFFF, 0x808080, 0x000000, 0x000000};
        break;
    default:
        mColors = {sysColor(15), sysColor(22), sysColor(20), sysColor(16), sysColor(21), sysColor(18)};
        break;
    }
}

QRegion xpbn::MakeRegion() const
{
    const qint32 W = mWidth;
    const qint32 H = mHeight;
    QRegion region(0, 0, W, H);
    auto cut = [&region](int x, int y, int length) { region -= QRegion(x, y, length, 1); };
    switch (mButtonType) {
    case 1:
        cut(0, 0, 1);
        cut(0, H - 1, 1);
        cut(W - 1, 0, 1);
        cut(W - 1, H - 1, 1);
        break;
    case 3:
    case 4:
        cut(0, 0, 2);
        cut(0, H - 1, 2);
        cut(W - 2, 0, 2);
        cut(W - 2, H - 1, 2);
        cut(0, 1, 1);
        cut(0, H - 2, 1);
        cut(W - 1, 1, 1);
        cut(W - 1, H - 2, 1);
        break;
    case 5:
        cut(0, H - 1, 1);
        cut(W - 1, 0, 1);
        break;
    default:
        break;
    }
    return region;
}

void xpbn::SetAccessKey()
{
    // "&&" draws one "&", so a doubled pair is skipped once, and only once.
    QString key;
    const qsizetype n = mCaption.size();
    const qsizetype first = mCaption.indexOf(u'&');
    if (first >= 0 && first + 1 < n) {
        if (mCaption.at(first + 1) != u'&') {
            key = mCaption.at(first + 1);
        } else {
            const qsizetype next = mCaption.indexOf(u'&', first + 2);
            if (next >= 0 && next + 1 < n && mCaption.at(next + 1) != u'&')
                key = mCaption.at(next + 1);
        }
    }
    mAccessKey = key.toLower();

    if (mShortcutId != 0)
        releaseShortcut(mShortcutId);
    mShortcutId = 0;
    if (!mAccessKey.isEmpty()) {
        const auto qtKey = Qt::Key(mAccessKey.toUpper().at(0).unicode());
        mShortcutId = grabShortcut(QKeySequence(QKeyCombination(Qt::AltModifier, qtKey)));
    }
}

// ---- The looks of the seven styles ----

void xpbn::drawCaption(const Rect& r)
{
    mDC.drawText(mCaption, r.left, r.top, r.right, r.bottom, captionFlags);
}

void xpbn::drawEmbossedCaption()
{
    mDC.setTextColor(quint32(mColors.highlight));
    drawCaption(mTextRectDown);
    mDC.setTextColor(quint32(mColors.shadow));
    drawCaption(mTextRect);
}

void xpbn::paintStyle1(Look look, bool focusShown)
{
    const qint32 W = mWidth;
    const qint32 H = mHeight;
    const Colors& c = mColors;
    if (look == Look::Disabled)
        drawEmbossedCaption();
    else
        drawCaption(look == Look::Up ? mTextRect : mTextRectDown);
    DrawLine(1, 0, W - 1, 0, c.darkShadow);
    DrawLine(1, H - 1, W - 1, H - 1, c.darkShadow);
    DrawLine(0, 1, 0, H - 1, c.darkShadow);
    DrawLine(W - 1, 1, W - 1, H - 1, c.darkShadow);
    const qint32 lit = look == Look::Down ? c.shadow : c.highlight;
    const qint32 dim = look == Look::Down ? c.highlight : c.shadow;
    DrawRect(1, 1, W - 2, H - 2, lit, true);
    DrawRect(2, 2, W - 4, H - 4, lit, true);
    DrawLine(W - 2, 1, W - 2, H - 1, dim);
    DrawLine(W - 3, 2, W - 3, H - 1, dim);
    DrawLine(1, H - 2, W - 1, H - 2, dim);
    DrawLine(2, H - 3, W - 2, H - 3, dim);
    if (look != Look::Disabled && focusShown)
        DrawFocus();
}

void xpbn::paintStyle2(Look look, bool focusShown)
{
    const qint32 W = mWidth;
    const qint32 H = mHeight;
    const Colors& c = mColors;
    auto raised = [&] {
        DrawRect(0, 0, W - 1, H - 1, c.highlight, true);
        DrawRect(1, 1, W - 2, H - 2, c.light, true);
        DrawLine(W - 1, 0, W - 1, H, c.darkShadow);
        DrawLine(W - 2, 1, W - 2, H - 1, c.shadow);
        DrawLine(0, H - 1, W - 1, H - 1, c.darkShadow);
        DrawLine(1, H - 2, W - 2, H - 2, c.shadow);
    };

    if (look == Look::Disabled) {
        drawEmbossedCaption();
        raised();
    } else if (look == Look::Up) {
        drawCaption(mTextRect);
        if (!(ShowFocusRect() && mDisplayAsDefault)) {
            raised();
            return;
        }
        DrawRect(1, 1, W - 2, H - 2, c.highlight, true);
        DrawRect(2, 2, W - 4, H - 4, c.light, true);
        DrawLine(W - 2, 1, W - 2, H - 1, c.darkShadow);
        DrawLine(W - 3, 2, W - 3, H - 1, c.shadow);
        DrawLine(1, H - 2, W - 1, H - 2, c.darkShadow);
        DrawLine(2, H - 3, W - 2, H - 3, c.shadow);
        if (focusShown)
            DrawFocus();
        DrawRect(0, 0, W, H, c.darkShadow, true);
    } else if (ShowFocusRect()) {
        drawCaption(mTextRectDown);
        DrawRect(0, 0, W, H, c.darkShadow, true);
        DrawRect(1, 1, W - 2, H - 2, c.shadow, true);
        if (focusShown)
            DrawFocus();
    } else {
        drawCaption(mTextRectDown);
        DrawRect(0, 0, W - 1, H - 1, c.darkShadow, true);
        DrawRect(1, 1, W - 2, H - 2, c.shadow, true);
        DrawLine(W - 1, 0, W - 1, H, c.highlight);
        DrawLine(W - 2, 1, W - 2, H - 1, c.light);
        DrawLine(0, H - 1, W - 1, H - 1, c.highlight);
        DrawLine(1, H - 2, W - 2, H - 2, c.light);
    }
}

void xpbn::paintStyle3Edges(qint32 border, qint32 corner)
{
    const qint32 W = mWidth;
    const qint32 H = mHeight;
    DrawLine(2, 0, W - 2, 0, border);
    DrawLine(2, H - 1, W - 2, H - 1, border);
    DrawLine(0, 2, 0, H - 2, border);
    DrawLine(W - 1, 2, W - 1, H - 2, border);
    DrawPixel(1, 1, corner);
    DrawPixel(1, H - 2, corner);
    DrawPixel(W - 2, 1, corner);
    DrawPixel(W - 2, H - 2, corner);
}

void xpbn::paintStyle3(Look look)
{
    const qint32 W = mWidth;
    const qint32 H = mHeight;
    const qint32 X = AdjustColor(mColors.face, 48, true);
    auto adjusted = [](qint32 colour, qint32 offset) { return AdjustColor(colour, offset, true); };

    if (look == Look::Disabled) {
        DrawRect(0, 0, W, H, adjusted(X, -24), false);
        mDC.setTextColor(quint32(adjusted(X, -104)));
        drawCaption(mTextRect);
        paintStyle3Edges(adjusted(X, -84), adjusted(X, -72));
        return;
    }

    if (look == Look::Up) {
        // Row 0 keeps the face; the last row drawn lies just outside the image.
        const float step = float(25.0 / H);
        for (qint32 i = 1; i <= H; ++i)
            DrawLine(0, i, W, i, adjusted(X, shadingOffset(step, i)));
        mDC.setTextColor(quint32(mColors.text));
        drawCaption(mTextRect);
        paintStyle3Edges(style3Border, style3Corner);
        if (ShowFocusRect()) {
            DrawRect(1, 2, W - 2, H - 4, style3Frame, true);
            DrawLine(2, H - 2, W - 2, H - 2, style3BottomLine);
            DrawLine(2, 1, W - 2, 1, style3TopLine);
            DrawLine(1, 2, W - 1, 2, style3SecondLine);
            DrawLine(2, 3, 2, H - 3, style3SideLine);
            DrawLine(W - 3, 3, W - 3, H - 3, style3SideLine);
        } else {
            DrawLine(2, H - 2, W - 2, H - 2, adjusted(X, -48));
            DrawLine(1, H - 3, W - 2, H - 3, adjusted(X, -32));
            DrawLine(W - 2, 2, W - 2, H - 2, adjusted(X, -36));
            DrawLine(W - 3, 3, W - 3, H - 3, adjusted(X, -24));
            DrawLine(2, 1, W - 2, 1, adjusted(X, 16));
            DrawLine(1, 2, W - 2, 2, adjusted(X, 10));
            DrawLine(1, 2, 1, H - 2, adjusted(X, -5));
            DrawLine(2, 3, 2, H - 3, adjusted(X, -10));
        }
        return;
    }

    // Down: shaded from the bottom row up, darker toward the top.
    const qint32 Y = adjusted(X, -32);
    const float step = float(15.0 / H);
    for (qint32 i = 1; i <= H; ++i)
        DrawLine(0, H - i, W, H - i, adjusted(Y, shadingOffset(step, i)));
    mDC.setTextColor(quint32(mColors.text));
    drawCaption(mTextRectDown);
    paintStyle3Edges(style3Border, style3Corner);
    DrawLine(2, H - 2, W - 2, H - 2, adjusted(Y, 16));
    DrawLine(1, H - 3, W - 2, H - 3, adjusted(Y, 10));
    DrawLine(W - 2, 2, W - 2, H - 2, adjusted(Y, 5));
    DrawLine(W - 3, 3, W - 3, H - 3, Y);
    DrawLine(2, 1, W - 2, 1, adjusted(Y, -32));
    DrawLine(1, 2, W - 2, 2, adjusted(Y, -24));
    DrawLine(1, 2, 1, H - 2, adjusted(Y, -32));
    DrawLine(2, 2, 2, H - 2, adjusted(Y, -22));
}

void xpbn::paintStyle4Edges()
{
    const qint32 W = mWidth;
    const qint32 H = mHeight;
    const qint32 dark = mColors.darkShadow;
    DrawLine(2, 0, W - 2, 0, dark);
    DrawLine(2, H - 1, W - 2, H - 1, dark);
    DrawLine(0, 2, 0, H - 2, dark);
    DrawLine(W - 1, 2, W - 1, H - 2, dark);
}

void xpbn::paintStyle4(Look look)
{
    const qint32 W = mWidth;
    const qint32 H = mHeight;
    const Colors& c = mColors;

    if (look == Look::Down) {
        const qint32 shadow16 = AdjustColor(c.shadow, -16, false);
        const qint32 shadow32 = AdjustColor(c.shadow, -32, false);
        const qint32 shadow64 = AdjustColor(c.shadow, -64, false);
        DrawRect(1, 1, W - 2, H - 2, shadow16, false);
        mDC.setTextColor(quint32(c.light));
        drawCaption(mTextRectDown);
        paintStyle4Edges();
        DrawRect(1, 1, W - 2, H - 2, shadow64, true);
        DrawRect(2, 2, W - 4, H - 4, shadow32, true);
        DrawPixel(2, 2, shadow64);
        DrawPixel(3, 3, shadow32);
        DrawPixel(1, 1, c.darkShadow);
        DrawPixel(1, H - 2, c.darkShadow);
        DrawPixel(W - 2, 1, c.darkShadow);
        DrawPixel(W - 2, H - 2, c.darkShadow);
        DrawLine(W - 3, 1, W - 3, H - 3, c.shadow);
        DrawLine(1, H - 3, W - 2, H - 3, c.shadow);
        DrawPixel(W - 4, H - 4, c.shadow);
        DrawLine(W - 2, 3, W - 2, H - 2, shadow16);
        DrawLine(3, H - 2, W - 2, H - 2, shadow16);
        DrawPixel(W - 2, H - 3, shadow32);
        DrawPixel(W - 3, H - 2, shadow32);
        DrawPixel(2, H - 2, shadow32);
        DrawPixel(2, H - 3, shadow16);
        DrawPixel(1, H - 3, shadow16);
        DrawPixel(W - 2, 2, shadow32);
        DrawPixel(W - 3, 2, shadow16);
        DrawPixel(W - 3, 1, shadow16);
        return;
    }

    // Up and disabled differ only in the caption.
    DrawRect(1, 1, W - 2, H - 2, c.light, false);
    if (look == Look::Disabled)
        drawEmbossedCaption();
    else
        drawCaption(mTextRect);
    paintStyle4Edges();
    DrawPixel(1, 1, c.darkShadow);
    DrawPixel(1, H - 2, c.darkShadow);
    DrawPixel(W - 2, 1, c.darkShadow);
    DrawPixel(W - 2, H - 2, c.darkShadow);
    DrawPixel(1, 2, c.face);
    DrawPixel(2, 1, c.face);
    DrawLine(3, 2, W - 3, 2, c.highlight);
    DrawLine(2, 2, 2, H - 3, c.highlight);
    DrawPixel(3, 3, c.highlight);
    DrawLine(W - 3, 1, W - 3, H - 3, c.face);
    DrawLine(1, H - 3, W - 3, H - 3, c.face);
    DrawPixel(W - 4, H - 4, c.face);
    DrawLine(W - 2, 3, W - 2, H - 2, c.shadow);
    DrawLine(3, H - 2, W - 2, H - 2, c.shadow);
    DrawPixel(W - 3, H - 3, c.shadow);
    DrawPixel(2, H - 2, c.face);
    DrawPixel(2, H - 3, c.light);
    DrawPixel(W - 2, 2, c.face);
    DrawPixel(W - 3, 2, c.light);
}

void xpbn::frameStyle5Caption(qint32 colour)
{
    // Measured in the bold font: the frame sits 3 pixels beside and 1 pixel above and below
    // the centred caption.
    const float textWidth = mDC.textWidth(mCaption);
    const float textHeight = mDC.lineHeight();
    const qint32 x = roundHalfEven(mWidth - textWidth) / 2 - 3;
    const qint32 y = roundHalfEven(mHeight - textHeight) / 2 - 1;
    const qint32 w = roundHalfEven(textWidth + 6);
    const qint32 h = roundHalfEven(textHeight + 2);
    DrawRect(x, y, w, h, colour, true);
}

void xpbn::paintStyle5(Look look, bool focusShown)
{
    const qint32 W = mWidth;
    const qint32 H = mHeight;
    const Colors& c = mColors;
    mDC.setBold(true);
    if (look == Look::Up) {
        DrawRect(1, 1, W - 1, H - 1, AdjustColor(c.face, 0, false), false);
        drawCaption(mTextRect);
        DrawRect(1, 1, W - 1, H - 1, c.highlight, true);
        DrawRect(0, 0, W - 1, H - 1, AdjustColor(c.shadow, -26, false), true);
        DrawPixel(1, H - 2, AdjustColor(c.shadow, 0, false));
        DrawPixel(W - 2, 1, AdjustColor(c.shadow, 0, false));
        if (focusShown)
            frameStyle5Caption(style5FocusUp);
    } else if (look == Look::Down) {
        const qint32 shadow = AdjustColor(c.shadow, 0, false);
        DrawRect(1, 1, W - 2, H - 2, shadow, false);
        DrawRect(0, 0, W - 1, H - 1, shadow, true);
        DrawLine(W - 1, 1, W - 1, H, c.highlight);
        DrawLine(1, H - 1, W - 1, H - 1, c.highlight);
        // The lines above left the text colour at `highlight`, which is the caption's colour.
        drawCaption(mTextRect);
        if (focusShown)
            frameStyle5Caption(style5FocusDown);
    } else {
        mDC.setTextColor(0x000000);
        drawCaption(mTextRect);
        DrawRect(0, 0, W, H, c.shadow, true);
    }
    mDC.setBold(mFont.bold());
}

void xpbn::paintStyle6(Look look, bool focusShown)
{
    const qint32 W = mWidth;
    const qint32 H = mHeight;
    const Colors& c = mColors;
    if (look == Look::Disabled) {
        mDC.setTextColor(quint32(c.shadow));
        drawCaption(mTextRect);
    } else {
        drawCaption(look == Look::Up ? mTextRect : mTextRectDown);
    }
    const qint32 soft = AdjustColor(c.light, 8, false);
    const qint32 lit = look == Look::Down ? c.shadow : soft;
    const qint32 dim = look == Look::Down ? soft : c.shadow;
    DrawRect(0, 0, W, H, lit, true);
    DrawRect(1, 1, W - 2, H - 2, lit, true);
    DrawLine(W - 1, 0, W - 1, H, dim);
    DrawLine(W - 2, 1, W - 2, H - 1, dim);
    DrawLine(0, H - 1, W, H - 1, dim);
    DrawLine(1, H - 2, W - 1, H - 2, dim);
    if (look != Look::Disabled && focusShown)
        DrawFocus();
}

void xpbn::paintStyle7(Look look, bool focusShown)
{
    const qint32 W = mWidth;
    const qint32 H = mHeight;
    const Colors& c = mColors;
    if (look == Look::Disabled)
        drawEmbossedCaption();
    else
        drawCaption(look == Look::Up ? mTextRect : mTextRectDown);
    const qint32 lit = look == Look::Down ? c.shadow : c.highlight;
    const qint32 dim = look == Look::Down ? c.highlight : c.shadow;
    DrawRect(0, 0, W, H, lit, true);
    DrawLine(W - 1, 0, W - 1, H, dim);
    DrawLine(0, H - 1, look == Look::Up ? W : W - 1, H - 1, dim);
    if (look != Look::Disabled && focusShown)
        DrawFocus();
}
