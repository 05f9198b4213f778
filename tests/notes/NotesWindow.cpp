// Driving the notes window through its named controls.
#include "tests/notes/NotesWindow.h"

#include "notes/FrmNotes.h"
#include "platform/ui/MultiLineTextBox.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/TreeView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTreeWidgetItemIterator>
#include <gtest/gtest.h>

namespace noteswindow {

namespace {
constexpr int keyRole = Qt::UserRole + 1;

TreeView* tree(FrmNotes& window)
{
    return window.findChild<TreeView*>(QStringLiteral("TvNotes"));
}

Toolbar* toolbar(FrmNotes& window)
{
    return window.findChild<Toolbar*>(QStringLiteral("ToolbarNotes"));
}
} // namespace

QWidget* control(FrmNotes& window, const char* name)
{
    return window.findChild<QWidget*>(QString::fromLatin1(name));
}

QLabel* label(FrmNotes& window, const char* name)
{
    return window.findChild<QLabel*>(QString::fromLatin1(name));
}

QString text(FrmNotes& window, const char* name)
{
    if (QLabel* shown = label(window, name))
        return shown->text();
    if (auto* line = window.findChild<QLineEdit*>(QString::fromLatin1(name)))
        return line->text();
    return {};
}

QStringList treeLines(FrmNotes& window)
{
    QStringList lines;
    for (QTreeWidgetItemIterator it(tree(window)); *it; ++it) {
        int depth = 0;
        for (QTreeWidgetItem* up = (*it)->parent(); up; up = up->parent())
            ++depth;
        lines.append(QString(2 * depth, u' ') + (*it)->data(0, keyRole).toString() + u' ' + (*it)->text(0));
    }
    return lines;
}

QStringList listLines(FrmNotes& window)
{
    QStringList lines;
    auto* list = window.findChild<QListWidget*>(QStringLiteral("LvNotes"));
    for (int i = 0; i < list->count(); ++i)
        lines.append(list->item(i)->data(keyRole).toString() + u' ' + list->item(i)->text());
    return lines;
}

QString selectedKey(FrmNotes& window)
{
    return tree(window)->selectedKey();
}

void clickNode(FrmNotes& window, const QString& key)
{
    TreeView* view = tree(window);
    QTreeWidgetItem* item = view->nodeItem(key);
    ASSERT_NE(item, nullptr) << key.toStdString();
    view->scrollToItem(item);
    // A row wider than the tree is clicked where it shows.
    const QRect shown = view->visualItemRect(item).intersected(view->viewport()->rect());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, shown.center());
}

void doubleClickListItem(FrmNotes& window, const QString& key)
{
    auto* list = window.findChild<QListWidget*>(QStringLiteral("LvNotes"));
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem* item = list->item(i);
        if (item->data(keyRole).toString() != key)
            continue;
        const QPoint centre = list->visualItemRect(item).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centre);
        return;
    }
    ADD_FAILURE() << "no list item " << key.toStdString();
}

void pressButton(FrmNotes& window, const QString& key)
{
    QWidget* button = toolbar(window)->buttonWidget(key);
    ASSERT_NE(button, nullptr) << key.toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
}

bool buttonEnabled(FrmNotes& window, const QString& key)
{
    return toolbar(window)->buttonEnabled(key);
}

void typeInto(FrmNotes& window, const char* name, const QString& text)
{
    QWidget* box = control(window, name);
    ASSERT_NE(box, nullptr) << name;
    box->setFocus();
    if (auto* lines = qobject_cast<QPlainTextEdit*>(box))
        lines->moveCursor(QTextCursor::End);
    // A line break is the Enter key; every other character is a key that types it (QTest's
    // own typing knows Latin-1 keys only).
    for (const QChar ch : text) {
        if (ch == u'\n') {
            QTest::keyClick(box, Qt::Key_Return);
            continue;
        }
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(box, &press);
        QApplication::sendEvent(box, &release);
    }
}

QString noteText(FrmNotes& window)
{
    return window.findChild<MultiLineTextBox*>(QStringLiteral("TxtNote"))->Text();
}

} // namespace noteswindow
