// xpbn: the library's skinned push button. It paints itself into a persistent image in one of
// seven styles and three colour schemes, keeps its settings in its container's property bag,
// and turns mouse and keyboard input into a pressed and a released look and a Click event.
#pragma once

#include "platform/ui/DrawingContext.h"

#include <QFont>
#include <QImage>
#include <QRegion>
#include <QString>
#include <QWidget>

class PropertyBag;

class xpbn : public QWidget
{
    Q_OBJECT

public:
    // The colour table of the current scheme, as 0xBBGGRR values or system colour references.
    struct Colors
    {
        qint32 face = 0;
        qint32 light = 0;
        qint32 highlight = 0;
        qint32 shadow = 0;
        qint32 darkShadow = 0;
        qint32 text = 0;
    };

    explicit xpbn(QWidget* parent = nullptr);

    // Public members. Every setter repaints at once (when the control has a size) and tells the
    // container that the saved setting changed.
    qint32 BackColor() const { return mBackColor; }
    void setBackColor(qint32 theCol);
    qint32 ForeColor() const { return mForeColor; }
    void setForeColor(qint32 theCol);
    qint32 ButtonType() const { return mButtonType; }
    void setButtonType(qint32 newValue);
    QString Caption() const { return mCaption; }
    void setCaption(const QString& newValue);
    bool Enabled() const { return mEnabled; }
    void setEnabled(bool newValue);
    QFont Font() const { return mFont; }
    void setFont(const QFont& newFont);
    qint32 ColorScheme() const { return mColorScheme; }
    void setColorScheme(qint32 newValue);
    bool ShowFocusRect() const { return mShowFocusRect; }
    void setShowFocusRect(bool newValue);
    WId hwnd() { return winId(); }

    // Length of `text` in bytes in the system's 8-bit code page.
    static int AnsiLen(const QString& text);

    // Channel arithmetic on 0xBBGGRR colours: red and green move by `offset`; blue moves by
    // `offset`, or in proportional mode by its own share of it (blue * offset / 192); each
    // channel is then clamped to 0..255.
    static qint32 AdjustColor(qint32 color, qint32 offset, bool proportional);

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
    // A rectangle as left, top, right, bottom; right and bottom excluded.
    struct Rect
    {
        qint32 left = 0;
        qint32 top = 0;
        qint32 right = 0;
        qint32 bottom = 0;
    };
    enum class Look { Up, Down, Disabled };

    // Notification handlers.
    void accessKeyPressed();
    void ambientChanged();
    void clickRoutine();
    void doubleClick();
    void keyDown(qint16 keyCode, qint16 shift);
    void keyUp(qint16 keyCode, qint16 shift);
    void mouseDown(qint16 button, qint16 shift, float x, float y);
    void mouseMove(qint16 button, qint16 shift, float x, float y);
    void mouseUp(qint16 button, qint16 shift, float x, float y);
    void handleResize();

    // Painter and drawing helpers.
    void Redraw(quint8 state, bool force);
    void DrawRect(qint32 x, qint32 y, qint32 width, qint32 height, qint32 colour, bool frameOnly);
    void DrawLine(qint32 x1, qint32 y1, qint32 x2, qint32 y2, qint32 colour);
    void DrawPixel(qint32 x, qint32 y, qint32 colour);
    void DrawFocus();
    void SetColors();
    QRegion MakeRegion() const;
    void SetAccessKey();

    void drawCaption(const Rect& r);
    void drawEmbossedCaption();
    void paintStyle1(Look look, bool focusShown);
    void paintStyle2(Look look, bool focusShown);
    void paintStyle3(Look look);
    void paintStyle4(Look look);
    void paintStyle5(Look look, bool focusShown);
    void paintStyle6(Look look, bool focusShown);
    void paintStyle7(Look look, bool focusShown);
    void paintStyle3Edges(qint32 border, qint32 corner);
    void paintStyle4Edges();
    void frameStyle5Caption(qint32 colour);

    qint32 mButtonType = 0;
    qint32 mColorScheme = 0;
    qint32 mHeight = 0;
    qint32 mWidth = 0;
    qint32 mBackColor = 0;
    qint32 mForeColor = 0;
    QString mCaption;
    QFont mFont;
    Rect mTextRect;
    Rect mTextRectDown;
    Rect mFocusRect;
    QRegion mRegion;
    quint8 mLastButton = 0;
    quint8 mLastKey = 0;
    bool mEnabled = false;
    bool mHasFocus = false;
    bool mShowFocusRect = false;
    Colors mColors;
    quint8 mLastState = 0;
    QString mLastCaption;

    QImage mImage;
    DrawingContext mDC{&mImage};
    QString mAccessKey;
    int mShortcutId = 0;
    bool mDisplayAsDefault = false;
    // The button of a press still waiting for its release; the second press of a double
    // click is not one, so its release makes no click.
    Qt::MouseButton mPressed = Qt::NoButton;
};
