// The picture box: its surface (background, picture, drawing) across picture changes, repaints
// and resizes, drawing in twips, the border's share of the client area, clicks and z-order.
#include "platform/ui/PictureBox.h"
#include "platform/ui/SystemColors.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr quint32 white = 0xFFFFFF;
constexpr quint32 red = 0x0000FF;
constexpr quint32 blue = 0xFF0000;

quint32 at(const QImage& image, int x, int y)
{
    return SystemColors::fromRgb(image.pixel(x, y));
}

QPixmap solid(int width, int height, quint32 colour)
{
    QPixmap picture(width, height);
    picture.fill(QColor(SystemColors::toRgb(colour)));
    return picture;
}

class PictureBoxTest : public testing::Test
{
protected:
    PictureBoxTest()
    {
        box.resize(40, 20);
        box.setBackColor(white);
        box.setForeColor(red);
    }

    PictureBox box;
};

TEST_F(PictureBoxTest, APictureSitsTopLeftOverTheBackgroundAndWipesEarlierDrawing)
{
    box.Line(0, 15 * 10, 15 * 40, 15 * 10);
    ASSERT_EQ(at(box.image(), 20, 10), red);
    box.setPicture(solid(8, 6, blue));
    EXPECT_EQ(at(box.image(), 0, 0), blue);
    EXPECT_EQ(at(box.image(), 7, 5), blue);
    EXPECT_EQ(at(box.image(), 8, 5), white);
    EXPECT_EQ(at(box.image(), 20, 10), white);

    box.setPicture(QPixmap());
    EXPECT_EQ(at(box.image(), 0, 0), white);
}

TEST_F(PictureBoxTest, LinesAreGivenInTwipsAndLeaveOutTheirEndPoint)
{
    // Twips to pixels at 15 a pixel: (0, 1) lies in pixel row 0, and 600 twips is pixel 40.
    struct Case
    {
        int x1, y1, x2, y2;
        QPoint drawn;
        QPoint notDrawn;
    };
    const Case cases[] = {
        {0, 1, 600, 1, QPoint(39, 0), QPoint(0, 1)},
        {150, 0, 150, 150, QPoint(10, 9), QPoint(10, 10)},
        {0, 30, 300, 30, QPoint(19, 2), QPoint(20, 2)},
    };
    for (const Case& c : cases) {
        box.Cls();
        box.Line(c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(at(box.image(), c.drawn.x(), c.drawn.y()), red) << c.x1 << "," << c.y1;
        EXPECT_EQ(at(box.image(), c.notDrawn.x(), c.notDrawn.y()), white) << c.x2 << "," << c.y2;
    }
}

TEST_F(PictureBoxTest, DrawingPersistsAcrossRepaintsOnlyWithAutoRedraw)
{
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    box.Line(0, 15, 600, 15);
    box.repaint();
    EXPECT_EQ(at(box.grab().toImage(), 5, 1), red);

    // Without AutoRedraw the owner redraws in Paint; nothing else survives a repaint.
    box.setAutoRedraw(false);
    int paints = 0;
    QObject::connect(&box, &PictureBox::Paint, [&] {
        ++paints;
        box.dc().setPixel(3, 3, blue);
    });
    box.Line(0, 15, 600, 15);
    const QImage shot = box.grab().toImage();
    EXPECT_GT(paints, 0);
    EXPECT_EQ(at(shot, 5, 1), white);
    EXPECT_EQ(at(shot, 3, 3), blue);
}

TEST_F(PictureBoxTest, ResizingKeepsWhatWasDrawnAndFillsTheNewAreaWithTheBackground)
{
    box.Line(0, 15, 600, 15);
    box.resize(60, 30);
    EXPECT_EQ(box.image().size(), QSize(60, 30));
    EXPECT_EQ(at(box.image(), 39, 1), red);
    EXPECT_EQ(at(box.image(), 50, 1), white);
    EXPECT_EQ(at(box.image(), 50, 25), white);
}

TEST_F(PictureBoxTest, TheBorderTakesItsShareOfTheClientArea)
{
    EXPECT_EQ(box.ScaleWidth(), 600);
    EXPECT_EQ(box.ScaleHeight(), 300);
    box.setBorderStyle(1);
    EXPECT_EQ(box.ScaleWidth(), 15 * 36);
    EXPECT_EQ(box.ScaleHeight(), 15 * 16);
    EXPECT_EQ(box.image().size(), QSize(36, 16));
    box.setBorderStyle(0);
    EXPECT_EQ(box.ScaleWidth(), 600);
}

TEST_F(PictureBoxTest, CentredTextLiesInTheMiddleOfTheClientArea)
{
    box.resize(120, 30);
    box.DrawText(QStringLiteral("列表显示"),
                 DrawingContext::TextCenter | DrawingContext::TextVCenter | DrawingContext::TextSingleLine);
    QRect ink;
    const QImage& image = box.image();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (at(image, x, y) == red)
                ink |= QRect(x, y, 1, 1);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_LE(std::abs(ink.center().x() - 60), 2);
    EXPECT_LE(std::abs(ink.center().y() - 15), 2);
}

TEST_F(PictureBoxTest, AClickIsAPressAndReleaseInsideTheBox)
{
    QSignalSpy clicks(&box, &PictureBox::Click);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicks.size(), 1);
    QTest::mouseClick(&box, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicks.size(), 1);
}

TEST_F(PictureBoxTest, ZOrderBringsABoxInFrontOfItsSiblings)
{
    QWidget parent;
    auto* first = new PictureBox(&parent);
    auto* second = new PictureBox(&parent);
    ASSERT_EQ(parent.children().last(), second);
    first->ZOrder(0);
    EXPECT_EQ(parent.children().last(), first);
    first->ZOrder(1);
    EXPECT_EQ(parent.children().first(), first);
}

} // namespace
