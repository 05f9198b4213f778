// The fixture of the skinned-button tests: a shown container window holding buttons set up
// through their saved settings as a window would, pixel reads as 0xBBGGRR, real mouse input
// through the window system, and a log of the events a button raises.
#pragma once

#include "controls/xpbn.h"
#include "platform/ui/PropertyBag.h"
#include "platform/ui/SystemColors.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

inline void PrintTo(const QSize& size, std::ostream* os)
{
    *os << size.width() << " x " << size.height();
}

struct ButtonSetup
{
    int style = 1;
    int scheme = 1;
    QSize size{73, 29};
    QString caption = QStringLiteral("Go");
    bool showFocusRect = true;
    qint32 backColor = 0xC8D0D4;
    qint32 foreColor = 0x0000C0;
    QPoint position{10, 10};
};

class XpbnTest : public testing::Test
{
protected:
    XpbnTest()
    {
        host = std::make_unique<QWidget>();
        host->resize(220, 140);
        host->setAutoFillBackground(true);
        QPalette palette = host->palette();
        palette.setColor(QPalette::Window, Qt::white);
        host->setPalette(palette);
    }

    ~XpbnTest() override
    {
        // Leave no button held for the next test's simulated mouse.
        for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
            if (mHeld & b)
                QTest::mouseRelease(window(), b, {}, QPoint(1, 1));
    }

    // A button loaded from saved settings, as a window places one.
    xpbn* addButton(const ButtonSetup& setup = {})
    {
        PropertyBag bag;
        bag.writeProperty("BTYPE", setup.style);
        bag.writeProperty("TX", setup.caption);
        bag.writeProperty("COLTYPE", setup.scheme);
        bag.writeProperty("FOCUSR", setup.showFocusRect);
        bag.writeProperty("BCOL", setup.backColor);
        bag.writeProperty("FCOL", setup.foreColor);
        auto* button = new xpbn(host.get());
        button->readProperties(bag);
        button->setGeometry(QRect(setup.position, setup.size));
        // A child added to a window already on screen is not shown with it.
        if (host->isVisible())
            button->show();
        return button;
    }

    void showHost()
    {
        host->show();
        QApplication::setActiveWindow(host.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
    }

    QWindow* window() const { return host->windowHandle(); }

    // A point of `button` in the window's coordinates.
    QPoint inWindow(const xpbn* button, QPoint local) const { return button->mapTo(host.get(), local); }

    void press(xpbn* button, Qt::MouseButton b, QPoint local = {5, 5})
    {
        mHeld |= b;
        QTest::mousePress(window(), b, {}, inWindow(button, local));
    }
    void release(xpbn* button, Qt::MouseButton b, QPoint local = {5, 5})
    {
        mHeld &= ~Qt::MouseButtons(b);
        QTest::mouseRelease(window(), b, {}, inWindow(button, local));
    }
    void click(xpbn* button, Qt::MouseButton b, QPoint local = {5, 5})
    {
        QTest::mouseClick(window(), b, {}, inWindow(button, local));
    }
    void moveTo(xpbn* button, QPoint local) { QTest::mouseMove(window(), inWindow(button, local)); }

    static quint32 at(const xpbn* button, int x, int y) { return SystemColors::fromRgb(button->image().pixel(x, y)); }

    std::unique_ptr<QWidget> host;

private:
    Qt::MouseButtons mHeld;
};

// Records what a button raises, in order, as readable lines ("MouseDown 1 1 1 1").
class EventLog
{
public:
    explicit EventLog(xpbn* button)
    {
        auto mouse = [this](const char* name) {
            return [this, name](qint16& b, qint16& s, float& x, float& y) {
                lines << QStringLiteral("%1 %2 %3 %4 %5").arg(name).arg(b).arg(s).arg(x).arg(y);
            };
        };
        QObject::connect(button, &xpbn::Click, [this] { lines << QStringLiteral("Click"); });
        QObject::connect(button, &xpbn::MouseDown, mouse("MouseDown"));
        QObject::connect(button, &xpbn::MouseUp, mouse("MouseUp"));
        QObject::connect(button, &xpbn::KeyDown,
                         [this](qint16& k, qint16& s) { lines << QStringLiteral("KeyDown %1 %2").arg(k).arg(s); });
        QObject::connect(button, &xpbn::KeyUp,
                         [this](qint16& k, qint16& s) { lines << QStringLiteral("KeyUp %1 %2").arg(k).arg(s); });
        QObject::connect(button, &xpbn::KeyPress, [this](qint16& a) { lines << QStringLiteral("KeyPress %1").arg(a); });
    }

    // The lines whose event name is `name`.
    QStringList of(const QString& name) const
    {
        QStringList result;
        for (const QString& line : lines)
            if (line.section(' ', 0, 0) == name)
                result << line;
        return result;
    }

    QStringList lines;
};
