// What the host does to a library window it drives: find a control by its name, use it as a
// person would, with the mouse, and read what it shows. Only Qt's own widget types are used, never the library's
// classes; a control that is missing is an error naming it.
#pragma once

#include <QString>

class QWidget;

namespace WindowControls {

// The control of `window` named `name`, or a runtime_error naming both.
QWidget& control(QWidget& window, const QString& name);
// A left click in the middle of the control named `name`.
void press(QWidget& window, const QString& name);
// A left click on the row of a list or tree named `name` whose first column reads `text`.
void clickItem(QWidget& window, const QString& name, const QString& text);
// A left click on the cell at `row`, `column` of the list, tree or grid named `name` (or of the
// one such view inside it). A cell that does not show, or a click that leaves another row
// current, is an error.
void clickCell(QWidget& window, const QString& name, int row, int column);

// The rows the list, tree or grid named `name` (or the one such view inside it) shows.
int rowCount(QWidget& window, const QString& name);
// The plain text the text box named `name` shows.
QString text(QWidget& window, const QString& name);

} // namespace WindowControls
