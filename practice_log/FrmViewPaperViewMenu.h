// The review window's view menu as widgets: "视图(&V)" with its three checkable items. A click
// goes to the layout, and the check marks then show the layout's view state, so a refused
// click (the last view) leaves its mark standing.
#pragma once

#include "practice_log/FrmViewPaperLayout.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QObject>

#include <array>

class FrmViewPaperViewMenu : public QObject
{
public:
    // The layout must outlive the menu; the menu bar owns the menu.
    FrmViewPaperViewMenu(FrmViewPaperLayout* layout, QMenuBar* menuBar);

    QMenu* mnuView() const { return mMenu; }
    QAction* mnuViewArr(int index) const { return mItems.at(index); }

private:
    void click(int index);
    void showChecks();

    FrmViewPaperLayout* mLayout;
    QMenu* mMenu;
    std::array<QAction*, 3> mItems{};
};
