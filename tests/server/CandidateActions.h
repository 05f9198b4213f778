// What a candidate does with the mouse in the windows shown through the built library: clicks a
// control, a row of a list, a note in the notes tree, a toolbar button. Each fails the test when
// what it clicks is not there.
#pragma once

#include "tests/support/ItemClick.h"

#include <QAction>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <gtest/gtest.h>

inline void clickControl(QWidget* window, const char* name)
{
    QWidget* control = window->findChild<QWidget*>(QString::fromLatin1(name));
    ASSERT_TRUE(control) << name;
    QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
}

inline void clickRow(QWidget* window, const char* listName, int row)
{
    auto* list = window->findChild<QTreeWidget*>(QString::fromLatin1(listName));
    ASSERT_TRUE(list);
    ASSERT_GT(list->topLevelItemCount(), row);
    clickItem(list, list->topLevelItem(row));
}

// Selects the note named `name` in the notes window's tree.
inline void clickNote(QWidget* window, const QString& name)
{
    auto* tree = window->findChild<QTreeWidget*>(QStringLiteral("TvNotes"));
    ASSERT_TRUE(tree);
    const QList<QTreeWidgetItem*> found = tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(found.size(), 1) << name.toStdString();
    clickItem(tree, found.first());
}

// Presses the button captioned `caption` on the toolbar named `name`.
inline void clickToolbarButton(QWidget* window, const char* name, const QString& caption)
{
    auto* toolbar = window->findChild<QToolBar*>(QString::fromLatin1(name));
    ASSERT_TRUE(toolbar) << name;
    for (QAction* action : toolbar->actions()) {
        if (action->text() == caption)
            return QTest::mouseClick(toolbar->widgetForAction(action), Qt::LeftButton);
    }
    FAIL() << "no button " << caption.toStdString();
}
