// Driving the shown notes window as a person does: its controls found by their names, nodes
// clicked with the mouse, toolbar buttons pressed, text typed.
#pragma once

#include <QString>
#include <QStringList>

class FrmNotes;
class QLabel;
class QWidget;

namespace noteswindow {

// The control named `name` of the window (null when there is none).
QWidget* control(FrmNotes& window, const char* name);
QLabel* label(FrmNotes& window, const char* name);
QString text(FrmNotes& window, const char* name);

// The tree as "key text" lines, depth shown by two blanks per level, in tree order.
QStringList treeLines(FrmNotes& window);
// The list's items as "key text" lines.
QStringList listLines(FrmNotes& window);
QString selectedKey(FrmNotes& window);

void clickNode(FrmNotes& window, const QString& key);
void doubleClickListItem(FrmNotes& window, const QString& key);
void pressButton(FrmNotes& window, const QString& key);
bool buttonEnabled(FrmNotes& window, const QString& key);
void typeInto(FrmNotes& window, const char* name, const QString& text);
// The note text box's text with its CR LF line ends.
QString noteText(FrmNotes& window);

} // namespace noteswindow
