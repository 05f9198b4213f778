// The toolbar: a QToolBar of keyed buttons, each with its caption beside its picture,
// enabled or not by key. A click on an enabled button raises ButtonClick with its key.
#pragma once

#include <QHash>
#include <QIcon>
#include <QString>
#include <QToolBar>

class QAction;

class Toolbar : public QToolBar
{
    Q_OBJECT

public:
    explicit Toolbar(QWidget* parent = nullptr);

    // Adds a button at the end; keys are compared without regard to case.
    void addButton(const QString& key, const QString& caption, const QIcon& image = {});
    void addSeparatorButton() { addSeparator(); }
    bool hasButton(const QString& key) const { return mButtons.contains(key.toCaseFolded()); }
    bool buttonEnabled(const QString& key) const;
    void setButtonEnabled(const QString& key, bool enabled);
    // The widget that shows the button (what the mouse presses), or null.
    QWidget* buttonWidget(const QString& key) const;

signals:
    void ButtonClick(const QString& key);

private:
    QHash<QString, QAction*> mButtons;
};
