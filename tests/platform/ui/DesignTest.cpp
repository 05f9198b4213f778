// The design table's helpers: one rounding rule for every rectangle (a control placed from the
// design table, a pane of a layout, a rectangle converted directly), names, colours and fonts.
#include "platform/ui/Design.h"

#include "platform/ui/SystemColors.h"
#include "platform/ui/TwipsPane.h"
#include "platform/ui/VbWindowing.h"

#include <QFontInfo>
#include <QLabel>
#include <gtest/gtest.h>

TEST(Design, EveryRectangleRoundsItsEdges)
{
    struct Case
    {
        QRect twips;
        QRect pixels;
    };
    const Case cases[] = {
        {QRect(22, 22, 22, 22), QRect(1, 1, 2, 2)}, // edges 1.47 and 2.93: 1 and 3
        {QRect(0, 0, 22, 15), QRect(0, 0, 1, 1)},
        {QRect(22, 0, 22, 15), QRect(1, 0, 2, 1)}, // starts where the one before ends
        {QRect(4410, 0, 72, 5000), QRect(294, 0, 5, 333)},
        {QRect(-90, -105, 4410, 435), QRect(-6, -7, 294, 29)},
        {QRect(7, 8, 7, 7), QRect(0, 1, 1, 0)}, // 7.5 twips round up
        {QRect(2580, 720, 2565, 390), QRect(172, 48, 171, 26)},
    };
    QWidget parent;
    auto* control = new QWidget(&parent);
    for (const Case& c : cases) {
        EXPECT_EQ(twipsToWholePixels(c.twips), c.pixels) << c.twips.x() << "," << c.twips.y();
        EXPECT_EQ(TwipsPane(c.twips.x(), c.twips.y(), c.twips.width(), c.twips.height()).pixelRect(), c.pixels);
        Design::place(control, c.twips);
        EXPECT_EQ(control->geometry(), c.pixels) << c.twips.x() << "," << c.twips.y();
    }
}

TEST(Design, PlacedControlsAreNamedAndFilledControlsKeepTheirColour)
{
    QWidget parent;
    QLabel* label = Design::placed(new QLabel(&parent), "LblTitle", QRect(150, 165, 705, 180));
    EXPECT_EQ(label->objectName(), QStringLiteral("LblTitle"));
    EXPECT_EQ(label->geometry(), QRect(10, 11, 47, 12));

    Design::fill(label, 0xD6825A);
    EXPECT_TRUE(label->autoFillBackground());
    EXPECT_EQ(label->palette().color(QPalette::Window), QColor(0x5A, 0x82, 0xD6));
    Design::fill(label, SystemColors::systemFlag | 5);
    EXPECT_EQ(label->palette().color(QPalette::Window),
              QColor::fromRgb(SystemColors::toRgb(SystemColors::systemFlag | 5)));
}

// Bold captions come from a face with a bold of its own (installed by scripts/install-deps.sh),
// not from the toolkit's thickened regular face; regular text keeps the design family's fallbacks.
TEST(Design, BoldCaptionsAreDrawnInAFaceWithABoldOfItsOwn)
{
    for (const QString& family : {QStringLiteral("宋体"), QStringLiteral("MS Sans Serif")}) {
        const QFontInfo bold(Design::font(family, 9, true));
        EXPECT_EQ(bold.family(), Design::boldFace) << family.toStdString();
        EXPECT_EQ(bold.styleName(), QStringLiteral("Bold")) << family.toStdString();
    }
    EXPECT_NE(QFontInfo(Design::songti(9)).family(), Design::boldFace);
}
