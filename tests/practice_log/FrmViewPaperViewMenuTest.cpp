// The view menu as the user meets it: three checked items, each click hiding or showing its
// pane, and a click on the last checked item refused with its mark kept.
#include "practice_log/FrmViewPaperViewMenu.h"

#include <QMenu>
#include <gtest/gtest.h>

TEST(FrmViewPaperViewMenu, ItemsToggleTheirPanesAndTheLastViewKeepsItsMark)
{
    FrmViewPaperLayout layout;
    layout.Form.resize(12000, 9000);
    QMenu mnuView;
    const std::array<QAction*, 3> items{mnuView.addAction("显示试题列表"), mnuView.addAction("显示题面"),
                                        mnuView.addAction("显示选择项")};
    new FrmViewPaperViewMenu(&layout, items, &mnuView);
    for (QAction* item : items)
        EXPECT_TRUE(item->isChecked());

    struct Step
    {
        int item;
        std::array<bool, 3> checks;
        bool listShown, textShown, choicesShown;
    };
    const Step steps[] = {
        {0, {false, true, true}, false, true, true},   {1, {false, false, true}, false, false, true},
        {2, {false, false, true}, false, false, true}, // the last view: refused
        {0, {true, false, true}, true, false, true},   {2, {true, false, false}, true, false, false},
        {1, {true, true, false}, true, true, false},   {2, {true, true, true}, true, true, true},
    };
    for (const Step& s : steps) {
        items[s.item]->trigger();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(items[i]->isChecked(), s.checks[i]) << "after item " << s.item << ", item " << i;
        EXPECT_EQ(layout.FrameLeft.visible(), s.listShown);
        EXPECT_EQ(layout.PicRight.visible() && layout.PicTitle.visible(), s.textShown);
        EXPECT_EQ(layout.PicRight.visible() && layout.PicChoice.visible(), s.choicesShown);
    }
}
