// View menu actions over the layout's view state.
#include "practice_log/FrmViewPaperViewMenu.h"

#include "platform/vb/ResumeNext.h"

FrmViewPaperViewMenu::FrmViewPaperViewMenu(FrmViewPaperLayout* layout, const std::array<QAction*, 3>& items,
                                           QObject* parent)
    : QObject(parent), mLayout(layout), mItems(items)
{
    for (int i = 0; i < int(mItems.size()); ++i) {
        mItems[i]->setCheckable(true);
        connect(mItems[i], &QAction::triggered, this, [this, i] { click(i); });
    }
    showChecks();
}

void FrmViewPaperViewMenu::click(int index)
{
    mHandlers.run("mnuViewArr_Click", [&] {
        // A layout step that fails is skipped like a refused one; the window goes on.
        resumeNext([&] { mLayout->mnuViewArr_Click(index); });
        showChecks();
    });
}

void FrmViewPaperViewMenu::showChecks()
{
    for (int i = 0; i < int(mItems.size()); ++i)
        mItems[i]->setChecked(mLayout->mnuViewArr[i].Checked);
}
