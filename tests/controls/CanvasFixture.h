// The fixture of the window-frame tests: a shown test window carrying one frame over its whole
// client area, pictures painted from a colour rule, pixel reads as 0xBBGGRR, and mouse input
// through the window system (with the press of a move loop answered from a timer).
#pragma once

#include "controls/xp_canvas.h"
#include "platform/ui/SystemColors.h"

#include <QApplication>
#include <QCursor>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// A picture whose pixel (x, y) has the colour `rule` gives, as 0xBBGGRR.
inline PicturePtr paintedPicture(int width, int height, const std::function<quint32(int, int)>& rule)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, SystemColors::toRgb(rule(x, y)));
    return std::make_shared<StdPicture>(image);
}

inline PicturePtr plainPicture(int width, int height, quint32 colour)
{
    return paintedPicture(width, height, [colour](int, int) { return colour; });
}

class CanvasTest : public testing::Test
{
protected:
    static constexpr quint32 frameBlue = 0xC00000;

    CanvasTest()
    {
        host = std::make_unique<QWidget>();
        host->setWindowFlag(Qt::FramelessWindowHint);
        host->setGeometry(100, 80, 410, 332);
        canvas = new xp_canvas(host.get());
        canvas->setGeometry(0, 0, 410, 332);
    }

    void showHost()
    {
        host->show();
        QApplication::setActiveWindow(host.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
    }

    QWindow* window() const { return host->windowHandle(); }
    QPoint inWindow(const QWidget* part, QPoint local) const { return part->mapTo(host.get(), local); }

    quint32 captionPixel(int x, int y) const { return SystemColors::fromRgb(canvas->captionImage().pixel(x, y)); }

    void press(const QWidget* part, QPoint local, Qt::MouseButton b = Qt::LeftButton)
    {
        QTest::mousePress(window(), b, {}, inWindow(part, local));
    }
    void release(const QWidget* part, QPoint local, Qt::MouseButton b = Qt::LeftButton)
    {
        QTest::mouseRelease(window(), b, {}, inWindow(part, local));
    }

    // A press that starts the window's move loop returns only after the release, so the moves
    // and the release are sent from a timer that fires inside that loop. `during` runs first,
    // while the button is still down.
    void dragCaption(QWidget* part, QPoint from, QPoint by, const std::function<void()>& during = {})
    {
        // The cursor's travel is on the screen: as the window follows it, the same screen
        // point lies elsewhere in the window.
        const QPoint target = part->mapToGlobal(from + by);
        QTimer::singleShot(0, host.get(), [this, target, during] {
            if (during)
                during();
            QTest::mouseMove(window(), host->mapFromGlobal(target));
            QTest::mouseRelease(window(), Qt::LeftButton, {}, host->mapFromGlobal(target));
        });
        press(part, from);
    }

    std::unique_ptr<QWidget> host;
    xp_canvas* canvas = nullptr;
};
