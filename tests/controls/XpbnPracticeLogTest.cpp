// The five buttons of the practice-log window, placed and set up as that window does
// (style 3, scheme 1, 73 x 29 pixels on a white panel). Set PEVROLOG_SCREENSHOT_DIR to also
// save the panel as "xpbn-practice-log.png" there for a person to look at.
#include "XpbnFixture.h"

#include <QDir>

namespace {

struct PlacedButton
{
    const char* name;
    const char* caption;
    const char* family;
    double points;
    bool bold;
    int topTwips;
};

const PlacedButton practiceLogButtons[] = {
    {"BtnReDo", "试卷重做", "MS Sans Serif", 8.25, true, 120},
    {"BtnView", "查看试卷", "MS Sans Serif", 8.25, false, 720},
    {"cmdPrintPaper", "打印试卷", "MS Sans Serif", 8.25, false, 1320},
    {"BtnReDoWr", "错题重做", "宋体", 9, false, 1920},
    {"BtnDoMarkQuestion", "标记练习", "宋体", 9, false, 2520},
};

constexpr int twipsPerPixel = 15;

TEST_F(XpbnTest, PracticeLogButtonsLookRightOnTheirPanel)
{
    host->resize(8385 / twipsPerPixel, 3915 / twipsPerPixel);
    std::vector<xpbn*> buttons;
    for (const PlacedButton& placed : practiceLogButtons) {
        QFont font(QString::fromUtf8(placed.family));
        font.setPointSizeF(placed.points);
        font.setBold(placed.bold);
        PropertyBag bag;
        bag.writeProperty("BTYPE", 3);
        bag.writeProperty("TX", QString::fromUtf8(placed.caption));
        bag.writeProperty("ENAB", true);
        bag.writeProperty("FONT", font);
        bag.writeProperty("COLTYPE", 1);
        bag.writeProperty("FOCUSR", true);
        bag.writeProperty("BCOL", 0xC8D0D4);
        bag.writeProperty("FCOL", 0);
        auto* button = new xpbn(host.get());
        button->setObjectName(placed.name);
        button->readProperties(bag);
        button->setGeometry(7140 / twipsPerPixel, placed.topTwips / twipsPerPixel, 1095 / twipsPerPixel,
                            435 / twipsPerPixel);
        buttons.push_back(button);
    }
    showHost();
    buttons.front()->clearFocus();
    const QImage shot = host->grab().toImage();
    if (const QByteArray folder = qgetenv("PEVROLOG_SCREENSHOT_DIR"); !folder.isEmpty())
        shot.save(QDir(QString::fromLocal8Bit(folder)).filePath("xpbn-practice-log.png"));

    for (const xpbn* button : buttons) {
        SCOPED_TRACE(button->objectName().toStdString());
        ASSERT_EQ(button->size(), QSize(73, 29));
        const QPoint o = button->pos();
        auto colourAt = [&](int x, int y) { return SystemColors::fromRgb(shot.pixel(o + QPoint(x, y))); };
        EXPECT_EQ(colourAt(0, 0), 0xFFFFFFu); // rounded corners show the panel
        EXPECT_EQ(colourAt(72, 28), 0xFFFFFFu);
        EXPECT_EQ(colourAt(36, 0), 0x733C00u); // blue border
        EXPECT_EQ(colourAt(1, 1), 0x7B4D10u);
        EXPECT_EQ(colourAt(1, 14), 0xE7AE8Cu); // inner frame of the focus-rectangle look
        EXPECT_EQ(colourAt(36, 1), 0xFFE7CEu);
        // The caption: four characters in black, within the face.
        QRect ink;
        for (int y = 3; y < 26; ++y)
            for (int x = 3; x < 70; ++x)
                if (colourAt(x, y) == 0)
                    ink |= QRect(x, y, 1, 1);
        EXPECT_GT(ink.width(), 30);
        EXPECT_GT(ink.height(), 8);
        EXPECT_LE(std::abs(ink.center().x() - 36), 2);
        EXPECT_LE(std::abs(ink.center().y() - 14), 2);
    }
}

} // namespace
