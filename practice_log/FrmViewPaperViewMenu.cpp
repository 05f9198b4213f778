// View menu widgets over the layout's view state.
#include "practice_log/FrmViewPaperViewMenu.h"

FrmViewPaperViewMenu::FrmViewPaperViewMenu(FrmViewPaperLayout* layout, QMenuBar* menuBar)
    : QObject(menuBar), mLayout(layout)
{
    mMenu = menuBar->addMenu(FrmViewPaperLayout::viewMenuCaption);
    mMenu->setObjectName(QStringLiteral("mnuView"));
    for (int i = 0; i < int(mItems.size()); ++i) {
        QAction* item = mMenu->addAction(layout->mnuViewArr[i].Caption);
        item->setObjectName(QStringLiteral("mnuViewArr(%1)").arg(i));
        item->setCheckable(true);
        connect(item, &QAction::triggered, this, [this, i] { click(i); });
        mItems[i] = item;
    }
    showChecks();
}

void FrmViewPaperViewMenu::click(int index)
{
    try {
        mLayout->mnuViewArr_Click(index);
    } catch (...) {
        // A layout step that fails is skipped like a refused one; the window goes on.
    }
    showChecks();
}

void FrmViewPaperViewMenu::showChecks()
{
    for (int i = 0; i < int(mItems.size()); ++i)
        mItems[i]->setChecked(mLayout->mnuViewArr[i].Checked);
}
