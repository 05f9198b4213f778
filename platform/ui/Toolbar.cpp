// Toolbar: keyed buttons as actions of a QToolBar.
#include "platform/ui/Toolbar.h"

#include <QAction>

Toolbar::Toolbar(QWidget* parent) : QToolBar(parent)
{
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setIconSize(QSize(16, 16));
}

void Toolbar::addButton(const QString& key, const QString& caption, const QIcon& image)
{
    QAction* button = addAction(image, caption);
    button->setObjectName(key);
    mButtons.insert(key.toCaseFolded(), button);
    connect(button, &QAction::triggered, this, [this, key] { emit ButtonClick(key); });
}

bool Toolbar::buttonEnabled(const QString& key) const
{
    const QAction* button = mButtons.value(key.toCaseFolded());
    return button && button->isEnabled();
}

void Toolbar::setButtonEnabled(const QString& key, bool enabled)
{
    if (QAction* button = mButtons.value(key.toCaseFolded()))
        button->setEnabled(enabled);
}

QWidget* Toolbar::buttonWidget(const QString& key) const
{
    QAction* button = mButtons.value(key.toCaseFolded());
    return button ? widgetForAction(button) : nullptr;
}
