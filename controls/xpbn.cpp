// The skinned push button: its public members, Qt's notifications handed to the input state
// machine, and the repaint that runs the painter whenever what the control shows changes.
#include "controls/xpbn.h"

#include "controls/XpbnSettings.h"

#include <QKeySequence>
#include <QPainter>
#include <QShortcutEvent>
#include <QSignalBlocker>

xpbn::xpbn(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    QFont drawingFont(QStringLiteral("MS Sans Serif"));
    drawingFont.setPointSizeF(8.25);
    mDC.setFont(drawingFont);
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
    // Qt reports only a real change; the control repaints and notifies on every set.
    mChangeSeen = false;
    QWidget::setEnabled(newValue);
    if (!mChangeSeen)
        enabledChanged();
}

void xpbn::setFont(const QFont& newFont)
{
    mChangeSeen = false;
    QWidget::setFont(newFont);
    if (!mChangeSeen)
        fontChanged();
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

void xpbn::initProperties()
{
    applySettings(XpbnSettings::initial(mDC.font()));
}

void xpbn::readProperties(const PropertyBag& bag)
{
    applySettings(XpbnSettings::read(bag, mDC.font()));
    SetAccessKey();
    Redraw(stateUp, true);
}

void xpbn::writeProperties(PropertyBag& bag) const
{
    XpbnSettings settings;
    settings.buttonType = mButtonType;
    settings.caption = mCaption;
    settings.enabled = Enabled();
    settings.font = font();
    settings.colorScheme = mColorScheme;
    settings.showFocusRect = mShowFocusRect;
    settings.backColor = mBackColor;
    settings.foreColor = mForeColor;
    settings.write(bag);
}

void xpbn::applySettings(const XpbnSettings& settings)
{
    // Loading is not a change the container has to save again.
    const QSignalBlocker quiet(this);
    mButtonType = settings.buttonType;
    mCaption = settings.caption;
    mColorScheme = settings.colorScheme;
    mShowFocusRect = settings.showFocusRect;
    mBackColor = settings.backColor;
    mForeColor = settings.foreColor;
    QWidget::setEnabled(settings.enabled);
    QWidget::setFont(settings.font);
    mDC.setFont(settings.font);
    SetColors();
}

void xpbn::setDisplayAsDefault(bool isDefault)
{
    mDisplayAsDefault = isDefault;
    ambientChanged();
}

// ---- Qt's notifications ----

bool xpbn::event(QEvent* e)
{
    if (mShortcutId != 0 && e->type() == QEvent::Shortcut
        && static_cast<QShortcutEvent*>(e)->shortcutId() == mShortcutId) {
        mInput.accessKeyPressed();
        return true;
    }
    return QWidget::event(e);
}

void xpbn::changeEvent(QEvent* e)
{
    // However the state was changed (also through a QWidget pointer, or by the window's own
    // state for Enabled), the control shows it.
    if (e->type() == QEvent::EnabledChange)
        enabledChanged();
    else if (e->type() == QEvent::FontChange)
        fontChanged();
    QWidget::changeEvent(e);
}

void xpbn::enabledChanged()
{
    mChangeSeen = true;
    Redraw(stateUp, true);
    emit propertyChanged(QStringLiteral("ENAB"));
}

void xpbn::fontChanged()
{
    mChangeSeen = true;
    // Until a font is set the control draws in its own, not in one its window passes on.
    if (!testAttribute(Qt::WA_SetFont))
        return;
    mDC.setFont(font());
    Redraw(stateUp, true);
    emit propertyChanged(QStringLiteral("FONT"));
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
    if (!mInput.mousePress(e))
        QWidget::mousePressEvent(e);
}

void xpbn::mouseMoveEvent(QMouseEvent* e)
{
    mInput.mouseMove(e);
}

void xpbn::mouseReleaseEvent(QMouseEvent* e)
{
    if (!mInput.mouseRelease(e))
        QWidget::mouseReleaseEvent(e);
}

void xpbn::mouseDoubleClickEvent(QMouseEvent*)
{
    mInput.mouseDoubleClick();
}

void xpbn::keyPressEvent(QKeyEvent* e)
{
    mInput.keyPress(e);
}

void xpbn::keyReleaseEvent(QKeyEvent* e)
{
    mInput.keyRelease(e);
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

void xpbn::ambientChanged()
{
    Redraw(mLastState, true);
}

void xpbn::handleResize()
{
    mHeight = height();
    mWidth = width();
    if (mImage.size() != QSize(mWidth, mHeight))
        mImage = QImage(mWidth, mHeight, QImage::Format_RGB32);
    mRegion = XpbnPainter::region(mButtonType, mWidth, mHeight);
    setMask(mRegion);
    Redraw(stateUp, true);
}

// ---- Painting ----

void xpbn::Redraw(quint8 state, bool force)
{
    if (!force && mCaption == mLastCaption && state == mLastState)
        return;
    if (mHeight == 0)
        return;
    mLastState = state;
    mLastCaption = mCaption;
    XpbnPainter::Face face;
    face.style = mButtonType;
    face.width = mWidth;
    face.height = mHeight;
    face.colors = mColors;
    face.caption = mCaption;
    face.enabled = isEnabled();
    face.focusShown = mHasFocus && mShowFocusRect;
    face.showFocusRect = mShowFocusRect;
    face.displayAsDefault = mDisplayAsDefault;
    face.bold = font().bold();
    XpbnPainter painter(mDC, face);
    painter.paintBackground();
    if (!face.enabled)
        painter.paintStyle(XpbnPainter::Look::Disabled);
    else if (state == stateUp || state == stateDown)
        painter.paintStyle(state == stateUp ? XpbnPainter::Look::Up : XpbnPainter::Look::Down);
    update();
}

void xpbn::SetColors()
{
    mColors = XpbnPainter::colorsOf(mColorScheme, mBackColor, mForeColor);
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
