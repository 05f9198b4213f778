// Binds the review window's three view items ("显示试题列表", "显示题面", "显示选择项" under
// "视图(&V)") to its layout: a click goes to the layout, and the check marks then show the
// layout's view state, so a refused click (on the last view) leaves its mark standing.
#pragma once

#include "platform/ui/WindowHandlers.h"
#include "practice_log/FrmViewPaperLayout.h"

#include <QAction>
#include <QObject>

#include <array>

class FrmViewPaperViewMenu : public QObject
{
public:
    // The layout and the actions must outlive the binding, which `parent` owns.
    FrmViewPaperViewMenu(FrmViewPaperLayout* layout, const std::array<QAction*, 3>& items, QObject* parent);

private:
    void click(int index);
    void showChecks();

    FrmViewPaperLayout* mLayout;
    std::array<QAction*, 3> mItems;
    // The items' clicks are the review window's handlers.
    const WindowHandlers mHandlers{QStringLiteral("FrmViewPaper")};
};
