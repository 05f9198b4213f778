// Clicking a row of a tree or list as a person does: scrolled into view, then clicked where it
// shows (a row wider than the view is clicked inside the view).
#pragma once

#include <QTest>
#include <QTreeWidget>

inline void clickItem(QTreeWidget* view, QTreeWidgetItem* item)
{
    view->scrollToItem(item);
    const QRect shown = view->visualItemRect(item).intersected(view->viewport()->rect());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, shown.center());
}
