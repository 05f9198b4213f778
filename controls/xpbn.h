// xpbn: the library's skinned push button. It paints itself into a persistent image in one of
// seven styles and three colour schemes (XpbnPainter), keeps its settings in its container's
// property bag (XpbnSettings), and turns mouse and keyboard input into a pressed and a
// released look and a Click event (XpbnInput). Enabled and Font are the widget's own Qt
// state: however they are changed, the control repaints from Qt's change events.
#pragma once

#include "controls/XpbnInput.h"
#include "controls/XpbnPainter.h"
#include "platform/ui/DrawingContext.h"

#include <QFont>
#include <QImage>
#include <QRegion>
#include <QString>
#include <QWidget>

class PropertyBag;
class XpbnSettings;

class xpbn : public QWidget
{
    Q_OBJECT

public:
    using Colors = XpbnPainter::Colors;

    explicit xpbn(QWidget* parent = nullptr);

    // Public members. Every setter repaints at once (when the control has a size) and tells the
    // container that the saved setting changed, also when the value stays the same.
    qint32 BackColor() const { return mBackColor; }
    void setBackColor(qint32 theCol);
    qint32 ForeColor() const { return mForeColor; }
    void setForeColor(qint32 theCol);
    qint32 ButtonType() const { return mButtonType; }
    void setButtonType(qint32 newValue);
    QString Caption() const { return mCaption; }
    void setCaption(const QString& newValue);
    // The control's own setting; it also looks disabled while its window is.
    bool Enabled() const { return !testAttribute(Qt::WA_ForceDisabled); }
    void setEnabled(bool newValue);
    QFont Font() const { return font(); }
    void setFont(const QFont& newFont);
    qint32 ColorScheme() const { return mColorScheme; }
    void setColorScheme(qint32 newValue);
    bool ShowFocusRect() const { return mShowFocusRect; }
    void setShowFocusRect(bool newValue);
    WId hwnd() { return winId(); }

    // Length of `text` in bytes in the system's 8-bit code page.
    static int AnsiLen(const QString& text);

    static qint32 AdjustColor(qint32 color, qint32 offset, bool proportional)
    {
        return XpbnPainter::adjustColor(color, offset, proportional);
    }

    // The container's side. A new control gets initProperties, a saved one readProperties
    // (which throws ComError when a saved value has the wrong type); both come before the
    // first resize. writeProperties writes all eight settings every time.
    void initProperties();
    void readProperties(const PropertyBag& bag);
    void writeProperties(PropertyBag& bag) const;
    // The container's ambient "default button" flag, which style 2 shows as an outer frame.
    bool displayAsDefault() const { return mDisplayAsDefault; }
    void setDisplayAsDefault(bool isDefault);

    // The character that, with Alt, clicks the control ("" for none), lower-cased.
    QString AccessKeys() const { return mAccessKey; }
    const Colors& colors() const { return mColors; }
    // The persistent surface the window shows; it is redrawn whole on every paint.
    const QImage& image() const { return mImage; }

signals:
    // Events to the container. The arguments are the control's own: a change made by a
    // handler (connected directly) is seen by the control's code that runs after the event.
    void Click();
    void MouseDown(qint16& Button, qint16& Shift, float& X, float& Y);
    void MouseMove(qint16& Button, qint16& Shift, float& X, float& Y);
    void MouseUp(qint16& Button, qint16& Shift, float& X, float& Y);
    void KeyPress(qint16& KeyAscii);
    void KeyDown(qint16& KeyCode, qint16& Shift);
    void KeyUp(qint16& KeyCode, qint16& Shift);
    // The saved setting `key` changed, so the container should save the settings again.
    void propertyChanged(const QString& key);

protected:
    bool event(QEvent* e) override;
    void changeEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    friend class XpbnInput;

    static constexpr quint8 stateUp = 0;
    static constexpr quint8 stateDown = 2;

    void applySettings(const XpbnSettings& settings);
    void enabledChanged();
    void fontChanged();
    void ambientChanged();
    void handleResize();
    void Redraw(quint8 state, bool force);
    void SetColors();
    void SetAccessKey();

    qint32 mButtonType = 0;
    qint32 mColorScheme = 0;
    qint32 mHeight = 0;
    qint32 mWidth = 0;
    qint32 mBackColor = 0;
    qint32 mForeColor = 0;
    QString mCaption;
    QRegion mRegion;
    bool mHasFocus = false;
    bool mShowFocusRect = false;
    Colors mColors;
    quint8 mLastState = 0;
    QString mLastCaption;
    // Set by the change events, so a setter can tell whether Qt saw a change.
    bool mChangeSeen = false;

    QImage mImage;
    DrawingContext mDC{&mImage};
    QString mAccessKey;
    int mShortcutId = 0;
    bool mDisplayAsDefault = false;
    XpbnInput mInput{*this};
};
