// Mouse input is sent as press and release events, so the control's own handlers run just as
// they do for a person's click (a skinned button reacts to its mouse events, not to a signal).
#include "host/WindowControls.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QTextEdit>
#include <QTreeWidget>
#include <stdexcept>

namespace WindowControls {

namespace {

// Every failure is a runtime_error that names the window by its object name and title, then says
// what went wrong.
[[noreturn]] void fail(const QWidget& window, const QString& what)
{
    throw std::runtime_error(
        QStringLiteral("window %1 (%2): %3").arg(window.objectName(), window.windowTitle(), what).toStdString());
}

// The item view that is the control named `name` or lies inside it.
QAbstractItemView& itemView(QWidget& window, const QString& name)
{
    // When the named control is not an item view itself, such as a container, the first item view
    // among its descendants is used.
    QWidget& target = control(window, name);
    auto* view = qobject_cast<QAbstractItemView*>(&target);
    if (!view)
        view = target.findChild<QAbstractItemView*>();
    if (!view)
        fail(window, QStringLiteral("%1 is not a list, tree or grid").arg(name));
    return *view;
}

// Press, then release, at the same point, both sent synchronously to `target`. `at` is in target's
// coordinates, and the global position is derived for handlers that read it. processEvents then
// runs anything the handlers posted before the caller goes on.
void click(QWidget& target, const QPoint& at)
{
    const QPointF local(at);
    const QPointF global(target.mapToGlobal(at));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &release);
    QApplication::processEvents();
}

} // namespace

QWidget& control(QWidget& window, const QString& name)
{
    if (auto* found = window.findChild<QWidget*>(name))
        return *found;
    fail(window, QStringLiteral("no control named %1").arg(name));
}

void press(QWidget& window, const QString& name)
{
    QWidget& target = control(window, name);
    // A hidden or disabled control is an error, not a click that does nothing.
    if (!target.isVisible() || !target.isEnabled())
        fail(window, QStringLiteral("%1 cannot be pressed now").arg(name));
    click(target, target.rect().center());
}

void clickItem(QWidget& window, const QString& name, const QString& text)
{
    QWidget& target = control(window, name);
    if (auto* tree = qobject_cast<QTreeWidget*>(&target)) {
        // The search is recursive, so rows nested under other rows are found. Matching is on the
        // first column, and the first match is clicked.
        const QList<QTreeWidgetItem*> items = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        if (!items.isEmpty()) {
            // Scrolled first so that the row lies inside the viewport. Item views receive mouse
            // events on their viewport, not on the view itself.
            tree->scrollToItem(items.first());
            // A row wider than the tree is clicked where it shows.
            click(*tree->viewport(),
                  tree->visualItemRect(items.first()).intersected(tree->viewport()->rect()).center());
            return;
        }
    } else if (auto* list = qobject_cast<QListWidget*>(&target)) {
        const QList<QListWidgetItem*> items = list->findItems(text, Qt::MatchExactly);
        if (!items.isEmpty()) {
            list->scrollToItem(items.first());
            click(*list->viewport(), list->visualItemRect(items.first()).center());
            return;
        }
    }
    // Also reached when the control is neither a tree widget nor a list widget, with the same
    // message.
    fail(window, QStringLiteral("%1 has no row %2").arg(name, text));
}

void clickCell(QWidget& window, const QString& name, int row, int column)
{
    QAbstractItemView& view = itemView(window, name);
    // index() gives an invalid index for a row or column out of range, and that is reported
    // instead of clicking.
    const QModelIndex index = view.model()->index(row, column);
    if (!index.isValid())
        fail(window, QStringLiteral("%1 has no cell %2, %3").arg(name).arg(row).arg(column));
    view.scrollTo(index);
    // Clipped to the viewport, so a cell partly scrolled out of view is clicked in its visible
    // part. A cell still wholly out of view gives an empty rect.
    const QRect cell = view.visualRect(index).intersected(view.viewport()->rect());
    if (cell.isEmpty())
        fail(window, QStringLiteral("the cell %2, %3 of %1 is hidden").arg(name).arg(row).arg(column));
    click(*view.viewport(), cell.center());
    // Only the row is checked, so a view that makes another column of that row current still
    // passes.
    if (view.currentIndex().row() != row)
        fail(window,
             QStringLiteral("a click on the cell %2, %3 of %1 did not select its row").arg(name).arg(row).arg(column));
}

int rowCount(QWidget& window, const QString& name)
{
    // Counts the model's top-level rows only; children of tree rows are not counted.
    return itemView(window, name).model()->rowCount();
}

QString text(QWidget& window, const QString& name)
{
    // Only QTextEdit and its subclasses count as text boxes, so a QLineEdit with that name fails
    // here.
    auto* box = qobject_cast<QTextEdit*>(&control(window, name));
    if (!box)
        fail(window, QStringLiteral("%1 is not a text box").arg(name));
    return box->toPlainText();
}

} // namespace WindowControls
