// FormDialog: Enter and Escape as a window without default and cancel buttons takes them.
#include "platform/ui/FormDialog.h"

#include <QKeyEvent>
#include <QPushButton>

FormDialog::FormDialog(QWidget* parent) : QDialog(parent)
{}

void FormDialog::setVisible(bool visible)
{
    // A push button in a dialog makes itself the dialog's default as it is shown or first
    // focused, and then takes every Enter; no button here may, whenever it was made.
    if (visible) {
        for (QPushButton* button : findChildren<QPushButton*>())
            button->setAutoDefault(false);
    }
    QDialog::setVisible(visible);
}

void FormDialog::keyPressEvent(QKeyEvent* event)
{
    const bool enter = (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
                       && !(event->modifiers() & ~Qt::KeypadModifier);
    auto* focused = qobject_cast<QPushButton*>(focusWidget());
    if (enter && focused && focused->isEnabled() && focused->isVisible()) {
        focused->click();
        return;
    }
    // Escape, and Enter anywhere else, are keys the window has no use for.
    event->ignore();
}
